// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/quiz/rules.h"

#include <QLineF>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <vector>

namespace engine {

// A name's box holds its text and a halo this wide round it. Halos may overlap each other
// (all halos are drawn before any text), but never a text or a marker.
inline constexpr int NAME_HALO = 1;

// Where a name goes: its box and which of its layouts (one line, two lines, ...) fits.
struct Label {
    QRect box;
    std::size_t layout = 0;
    // A name set away from its point is tied to it by a line from the edge of the point's
    // marker to the box.
    std::optional<QLineF> leader;
};

// Every name unmistakable: a name beside its point is nearer to it than to any other point
// by this many pixels at least; a name set off with a leader keeps this many pixels off
// every other point's marker. Either way no name touches another place's marker.
inline constexpr int NAME_CLEARANCE = 2;

// The distance from a point to the nearest pixel of a box (0 inside it).
double distance(const QRect& box, QPoint p);

// Whether a name's box for the point own, with a leader or without, keeps the rule above
// against the point other. A point shared by two names is no other point.
bool unmistakable(const QRect& box, bool led, QPoint own, QPoint other);

// A name the teacher put where it has to stay: the top-left corner of its box and which of
// its layouts it is set in.
struct PinnedLabel {
    QPoint at;
    std::size_t layout = 0;
    bool operator==(const PinnedLabel&) const = default;
};

// Whether the segment passes through the pixels of the rectangle.
bool crosses(const QLineF& segment, const QRect& rect);

// Places one box per point next to its point so that no box overlaps another box or any
// point's marker square, and every box lies inside the picture. Each point offers the
// sizes of its name's layouts, the first preferred. The places: the sides, above, below and
// the diagonals at growing distances, then farther off; every box not right beside its
// marker has a leader line to it. No place breaks the rule of unmistakable names. Earlier
// points win room first: in list order each name takes the free place that costs least, and
// a name left out costs the more the earlier it stands; a seeded annealing then moves names
// to lower the total cost. The result depends on the input alone. A point whose box fits
// nowhere gets nothing.
// A pinned name keeps its box wherever it is (with a leader when away from its point), and
// the others keep off it; pinned names on each other stay so. A stop requested on the way
// ends it soon with PlacementStopped: a newer list came.
std::vector<std::optional<Label>>
placeLabels(const std::vector<QPoint>& points, const std::vector<std::vector<QSize>>& layouts,
            QSize picture, const std::vector<std::optional<PinnedLabel>>& pinned = {},
            std::stop_token stop = {});

struct PlacementStopped : std::runtime_error {
    PlacementStopped() : std::runtime_error("label placement stopped") {}
};

} // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/picture/labels.h"
#include "engine/picture/map_context.h"
#include "engine/quiz/rules.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace engine {

// A dot over each point's click zone, pixel by pixel: the dot is exactly the zone a click
// accepts. Points near the edge get the part inside the picture.
void drawDots(QImage& image, const std::vector<QPoint>& points);

// The font of the names: DejaVu Sans, which has every Slovak letter, with hinting and
// antialiasing fixed so that the pictures come out the same on every run. Throws
// std::runtime_error when the family is not installed.
QFont nameFont();

// The colour of the names' text; every pixel wholly inside a letter has it.
inline constexpr QRgb NAME_COLOUR = 0xFF1E1E1E;

struct FullMap {
    QImage image;
    std::vector<std::size_t> unplaced;        // indexes of names that fit nowhere
    std::vector<std::optional<Label>> labels; // where each name went
    ContextDrawn context;
};

// The blank map with every name that can be placed next to its point; pinned names where
// the teacher put them. A stop requested on the way ends it with PlacementStopped. Each name
// in the weight of its place's rank, and the context round them where the map maker has it.
FullMap drawFullMap(const QImage& blank, const std::vector<QPoint>& points,
                    const std::vector<std::string>& names,
                    const std::vector<std::optional<PinnedLabel>>& pinned = {},
                    std::stop_token stop = {}, const MapContext& context = {});

} // namespace engine

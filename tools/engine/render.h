// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/geodata.h"
#include "engine/labels.h"
#include "engine/projection.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a map shows, all as (longitude, latitude). Areas are closed rings, rivers lines.
struct MapLayers {
    std::vector<Segment> country;    // the area of the quiz, drawn strongest
    std::vector<Segment> home;       // its whole country when the area is one region of it
    std::vector<Segment> neighbours; // foreign countries round it
    std::vector<Segment> regions;    // only their borders are drawn, thinner than the outline
    std::vector<Segment> lakes;      // areas
    std::vector<Segment> rivers;     // lines
};

// The colours of the layers, for tests that tell them apart.
inline constexpr QRgb AREA_FILL = 0xFFF6F0D2;
inline constexpr QRgb HOME_FILL = 0xFFFBF9EE;
inline constexpr QRgb NEIGHBOUR_FILL = 0xFFE2DFD8;
inline constexpr QRgb LAKE_FILL = 0xFFB9D7EE;
// The lines of the area's outline and of the regions' borders.
inline constexpr QRgb OUTLINE = 0xFF6E5C42;
inline constexpr QRgb REGION_EDGE = 0xFFAD9F86;

// The colour of the dot at each place; nothing else on the blank map has it.
inline constexpr QRgb DOT_COLOUR = 0xFF000000;

// A dot over each point's click zone, pixel by pixel: the dot is exactly the zone a click
// accepts. Points near the edge get the part inside the picture.
void drawDots(QImage& image, const std::vector<QPoint>& points);

// The blank map: the layers and a dot over each point's click zone, no names. Both maps have
// at most 256 colours, so that they take an 8-bit palette.
QImage drawBlankMap(const MapFrame& frame, const MapLayers& layers,
                    const std::vector<QPoint>& points, QSize size);

// The font of the names: DejaVu Sans, which has every Slovak letter, with hinting and
// antialiasing fixed so that the pictures come out the same on every run. Throws
// std::runtime_error when the family is not installed.
QFont nameFont();

struct FullMap {
    QImage image;
    std::vector<std::size_t> unplaced;        // indexes of names that fit nowhere
    std::vector<std::optional<Label>> labels; // where each name went
};

// The blank map with every name that can be placed next to its point.
FullMap drawFullMap(const QImage& blank, const std::vector<QPoint>& points,
                    const std::vector<std::string>& names);

} // namespace engine

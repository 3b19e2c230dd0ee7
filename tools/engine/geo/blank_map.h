// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/geo/geodata.h"
#include "engine/geo/projection.h"
#include "engine/picture/map_context.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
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
// The sea, as blue as the lakes and clearly apart from the grey of foreign land.
inline constexpr QRgb SEA_FILL = LAKE_FILL;
// The lines of the area's outline and of the regions' borders.
inline constexpr QRgb OUTLINE = 0xFF6E5C42;
inline constexpr QRgb REGION_EDGE = 0xFFAD9F86;

// A part of the area drawn in a box of the picture at a scale of its own: frame is fitted to
// the box's size, its pixel (0, 0) at the box's top-left corner.
struct InsetPicture {
    QRect box;
    MapFrame frame;
    MapLayers layers;
};

// The blank map: the layers, the insets over them in their frames, and a dot over each
// point's click zone, no names. Both maps have at most 256 colours, so that they take an
// 8-bit palette.
QImage drawBlankMap(const MapFrame& frame, const MapLayers& layers,
                    const std::vector<QPoint>& points, QSize size,
                    const std::vector<InsetPicture>& insets = {});

} // namespace engine

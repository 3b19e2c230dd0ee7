// SPDX-License-Identifier: GPL-3.0-or-later
// The blank map's layers: a region quiz's area, the rest of its country and foreign land
// in three fills; inner borders thinner than the outline; lakes; dots exactly on the zones.
#include "engine/geo/blank_map.h"
#include "engine/geo/projection.h"
#include "engine/picture/full_map.h"
#include "engine/picture/labels.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using engine::Segment;

Segment ring(double west, double south, double east, double north) {
    return {QString(), {{west, south}, {east, south}, {east, north}, {west, north}, {west, south}}};
}

struct Drawn {
    engine::MapFrame frame;
    QImage image;
    QRgb at(double lon, double lat) const { return image.pixel(frame.toPixel({lon, lat})); }
    // The width of a line crossing the row of lat near lon, in pixels: the sum over the row
    // of how far each pixel's green has gone from the fills' towards the line's. The fills
    // round the lines measured have nearly the same green.
    double lineWidth(double lon, double lat, QRgb line, int fillGreen) const {
        const QPoint from = frame.toPixel({lon - 0.1, lat});
        const QPoint to = frame.toPixel({lon + 0.1, lat});
        double width = 0;
        for (int x = from.x(); x <= to.x(); ++x) {
            const int green = qGreen(image.pixel(x, from.y()));
            width += std::max(0.0, double(fillGreen - green) / (fillGreen - qGreen(line)));
        }
        return width;
    }
};

// A country from 16° to 22° east whose eastern half is the area; a neighbour west of it; a
// region inside the area; a lake in the rest of the country.
Drawn regionQuiz(const std::vector<QPoint>& dots = {}) {
    engine::MapLayers layers;
    layers.home = {ring(16, 47, 22, 49.5)};
    layers.country = {ring(19, 47, 21.9, 49.5)};
    layers.neighbours = {ring(10, 47, 16, 49.5)};
    layers.regions = {ring(20, 47.5, 21, 49)};
    layers.lakes = {ring(17, 48.8, 17.6, 49.2)};
    std::vector<Segment> extent = layers.home;
    extent.push_back(layers.neighbours[0]);
    engine::MapFrame frame(extent, 770, 580, 20);
    QImage image = engine::drawBlankMap(frame, layers, dots, {770, 580});
    return {frame, image};
}

TEST(Render, RegionQuizTellsAreaCountryAndAbroadApart) {
    const Drawn map = regionQuiz();
    EXPECT_EQ(map.at(19.5, 48.2), engine::AREA_FILL);
    EXPECT_EQ(map.at(17.5, 48.2), engine::HOME_FILL);
    EXPECT_EQ(map.at(13, 48.2), engine::NEIGHBOUR_FILL);
    EXPECT_EQ(map.at(17.3, 49), engine::LAKE_FILL);
    // The rest of the country is paler than the area and apart from the neighbour.
    EXPECT_GT(qGray(engine::HOME_FILL), qGray(engine::AREA_FILL));
    EXPECT_NE(engine::HOME_FILL, engine::NEIGHBOUR_FILL);
}

TEST(Render, InnerBordersAreThinnerThanTheOutline) {
    const Drawn map = regionQuiz();
    // The region's edge inside the area, and the area's outline against the rest of the
    // country (greens 0xF0 and 0xF9).
    const double inner = map.lineWidth(20, 48.2, engine::REGION_EDGE, qGreen(engine::AREA_FILL));
    const double outline = map.lineWidth(21.9, 48.2, engine::OUTLINE, qGreen(engine::AREA_FILL));
    EXPECT_GT(inner, 0.5);
    EXPECT_LT(inner * 1.5, outline);
}

TEST(Render, FitsAnEightBitPaletteWithTheDotsExact) {
    const std::vector<QPoint> dots = {{300, 300}, {500, 200}};
    const Drawn map = regionQuiz(dots);
    std::set<QRgb> colours;
    for (int y = 0; y < map.image.height(); ++y) {
        for (int x = 0; x < map.image.width(); ++x)
            colours.insert(map.image.pixel(x, y));
    }
    EXPECT_LE(colours.size(), 256u);
    for (int y = 0; y < map.image.height(); ++y) {
        for (int x = 0; x < map.image.width(); ++x) {
            const bool onDot = engine::clickZone(dots[0]).contains(x, y) ||
                               engine::clickZone(dots[1]).contains(x, y);
            ASSERT_EQ(map.image.pixel(x, y) == engine::DOT_COLOUR, onDot) << x << "," << y;
        }
    }
}

} // namespace

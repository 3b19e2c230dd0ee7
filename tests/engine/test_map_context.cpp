// SPDX-License-Identifier: GPL-3.0-or-later
// The full map's context where room is short: the scale bar goes to the next corner or edge,
// or not at all; a neighbour too small for its name stays unnamed, a region's name goes on
// two lines where one is too long; the frame of an enlarged area gives way to names and dots.
#include "engine/picture/full_map.h"
#include "engine/picture/map_context.h"

#include <QFontMetrics>
#include <QPolygonF>
#include <gtest/gtest.h>

namespace {

constexpr QSize PICTURE(770, 580);

QImage ground() {
    QImage blank(PICTURE, QImage::Format_RGB32);
    blank.fill(QColor(0xE2, 0xDF, 0xD8));
    return blank;
}

// Dots in a row along a stretch of the bottom and top edges.
std::vector<QPoint> dotsAlong(int fromX, int toX) {
    std::vector<QPoint> out;
    for (int x = fromX; x <= toX; x += 12) {
        out.emplace_back(x, PICTURE.height() - 14);
        out.emplace_back(x, 14);
    }
    return out;
}

enum class Where { Nowhere, BottomLeft, BottomRight, BottomEdge };

struct ScaleCase {
    const char* what;
    std::vector<QPoint> points;
    Where where;
};

Where whereIs(const QRect& box) {
    const bool bottom = box.bottom() == PICTURE.height() - 9;
    if (bottom && box.left() == 8)
        return Where::BottomLeft;
    if (bottom && box.right() == PICTURE.width() - 9)
        return Where::BottomRight;
    return bottom ? Where::BottomEdge : Where::Nowhere;
}

TEST(MapContextRoom, ScaleBarGoesWhereNoDotIs) {
    std::vector<QPoint> bothEnds = dotsAlong(0, 200);
    for (const QPoint& p : dotsAlong(570, PICTURE.width()))
        bothEnds.push_back(p);
    const std::vector<ScaleCase> cases = {
        {"an empty map", {}, Where::BottomLeft},
        {"the left corners taken", dotsAlong(0, 200), Where::BottomRight},
        {"all corners taken", bothEnds, Where::BottomEdge},
        {"both edges taken", dotsAlong(0, PICTURE.width()), Where::Nowhere},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::MapContext context;
        context.kmPerPixel = 0.6; // 100 km would be 167 pixels, too long: 50 km
        const std::vector<std::string> names(c.points.size(), "");
        const engine::FullMap full =
            engine::drawFullMap(ground(), c.points, names, {}, {}, context);
        ASSERT_EQ(full.context.scaleBox.has_value(), c.where != Where::Nowhere);
        if (!full.context.scaleBox)
            continue;
        EXPECT_EQ(whereIs(*full.context.scaleBox), c.where);
        EXPECT_EQ(full.context.scaleKm, 50);
        EXPECT_EQ(full.context.bar.width(), 83);
        for (const QPoint& p : c.points)
            EXPECT_FALSE(full.context.scaleBox->intersects(engine::markerSquare(p)));
    }
}

// And a name keeps off what lies on its country's ground: a river through its middle.
TEST(MapContextRoom, ANeighboursNameNeedsRoomOnItsOwnGround) {
    QImage blank = ground();
    for (int x = 0; x < PICTURE.width(); ++x)
        blank.setPixel(x, 300, qRgb(0x3D, 0x8B, 0xD8));
    engine::MapContext context;
    const QRgb ground = blank.pixel(0, 0);
    context.neighbours.push_back(
        {QStringLiteral("Lichtenštajnsko"), {QPolygonF(QRectF(100, 100, 30, 20))}, ground});
    context.neighbours.push_back(
        {QStringLiteral("Nemecko"), {QPolygonF(QRectF(300, 200, 300, 200))}, ground});
    const engine::FullMap full = engine::drawFullMap(blank, {}, {}, {}, {}, context);
    ASSERT_EQ(full.context.names.size(), 1u);
    EXPECT_EQ(full.context.names[0].neighbour, 1u);
    const QRect box = full.context.names[0].box;
    EXPECT_TRUE(QRect(303, 203, 294, 194).contains(box));
    EXPECT_TRUE(box.bottom() < 297 || box.top() > 303) << box.top() << ".." << box.bottom();
}

// A region's name in its smaller size, on two lines where the part is too narrow for one;
// in a part too narrow even for that, none.
TEST(MapContextRoom, ARegionsNameTakesTwoLinesOrNone) {
    const QImage blank = ground();
    engine::MapContext context;
    const QRgb fill = blank.pixel(0, 0);
    context.neighbours.push_back(
        {QStringLiteral("Žilinský kraj"), {QPolygonF(QRectF(100, 100, 64, 60))}, fill, true});
    context.neighbours.push_back({QStringLiteral("Banskobystrický kraj"),
                                  {QPolygonF(QRectF(300, 100, 60, 60))},
                                  fill,
                                  true});
    const engine::FullMap full = engine::drawFullMap(blank, {}, {}, {}, {}, context);
    ASSERT_EQ(full.context.names.size(), 1u);
    EXPECT_EQ(full.context.names[0].neighbour, 0u);
    const QRect box = full.context.names[0].box;
    EXPECT_TRUE(QRect(103, 103, 58, 54).contains(box)) << box.x() << "," << box.width();
    // Two lines of the region's larger size, which is the countries' smaller one.
    const QFontMetrics metrics(engine::areaNameFonts(true)[0]);
    EXPECT_EQ(engine::areaNameFonts(true)[0].pixelSize(),
              engine::areaNameFonts(false)[1].pixelSize());
    EXPECT_GE(box.height(), metrics.ascent() + metrics.lineSpacing());
}

// The frame round an enlarged area is left out under a name's box and a marker on its edge,
// drawn everywhere else along it; a neighbour's name keeps off it.
TEST(MapContextRoom, AnEnlargedAreasFrameGivesWayToNamesAndDots) {
    const QImage blank = ground();
    engine::MapContext context;
    const QRect frame(300, 200, 60, 40);
    context.enlarged = {frame};
    context.neighbours.push_back(
        {QStringLiteral("Rakúsko"), {QPolygonF(QRectF(280, 180, 100, 80))}, blank.pixel(0, 0)});
    const std::vector<QPoint> points = {{300, 220}, {330, 240}};
    const std::vector<std::string> names = {"Wels", "Steyr"};
    const engine::FullMap full = engine::drawFullMap(blank, points, names, {}, {}, context);
    ASSERT_TRUE(full.unplaced.empty());
    const auto under = [&](QPoint p) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (engine::markerSquare(points[i]).contains(p) || full.labels[i]->box.contains(p))
                return true;
        }
        return false;
    };
    int gaps = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        for (int x = frame.left(); x <= frame.right(); ++x) {
            const bool edge =
                x == frame.left() || x == frame.right() || y == frame.top() || y == frame.bottom();
            const bool drawn = full.image.pixel(x, y) == engine::ENLARGED_FRAME;
            if (!edge || under({x, y})) {
                EXPECT_FALSE(drawn) << x << "," << y;
                gaps += edge;
            } else {
                EXPECT_TRUE(drawn) << x << "," << y;
            }
        }
    }
    EXPECT_GT(gaps, 10);
    for (const engine::ContextDrawn::Name& name : full.context.names)
        EXPECT_FALSE(name.box.intersects(frame.adjusted(-3, -3, 3, 3)));
}

} // namespace

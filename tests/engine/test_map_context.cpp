// SPDX-License-Identifier: GPL-3.0-or-later
// The full map's context where room is short: the scale bar goes to the next corner or edge,
// or not at all; a neighbour too small for its name stays unnamed.
#include "engine/picture/full_map.h"
#include "engine/picture/map_context.h"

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

} // namespace

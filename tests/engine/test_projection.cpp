// SPDX-License-Identifier: GPL-3.0-or-later
// Where places land: the distances between them on the map follow their distances on the
// earth, as a conformal map of a country or a part of a continent must.
#include "mapmaker/mapmaker_run.h"
#include "support/great_circle.h"

#include "engine/geo/projection.h"

#include "atlas/body_reader.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The spread of map distance over earth distance between every pair at least minPixels
// apart: the largest ratio over the smallest, less one.
double spread(const std::vector<QPointF>& lonLats, const std::vector<QPointF>& pixels,
              double minPixels) {
    double low = INFINITY;
    double high = 0;
    for (std::size_t i = 0; i < lonLats.size(); ++i) {
        for (std::size_t j = i + 1; j < lonLats.size(); ++j) {
            const double onMap =
                std::hypot(pixels[i].x() - pixels[j].x(), pixels[i].y() - pixels[j].y());
            if (onMap < minPixels)
                continue;
            const double ratio = onMap / greatCircle(lonLats[i], lonLats[j]);
            low = std::min(low, ratio);
            high = std::max(high, ratio);
        }
    }
    return high / low - 1;
}

// The bundled district towns through the whole tool, positions rounded to whole pixels as
// body.txt holds them: each end off by up to half a pixel either way moves a distance of
// 300 pixels by up to 0.47 %, and the conic's own scale error over Slovakia's two degrees
// of latitude is far below that.
TEST(Projection, DistancesOnTheMadeMapFollowTheEarth) {
    DataFolder out;
    const QString sources = sourcePath(QStringLiteral("data/sources/"));
    const ToolRun run =
        runMapmaker({"make", "--places", sources + "places.tsv", "--country",
                     sources + "country.txt", "--out", out.path(), "--allow-unplaced"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    TTabulkaMiest table;
    ASSERT_FALSE(
        NACITAJBODY(table, QFile::encodeName(out.path("body.txt")).toStdString(), nullptr));
    QFile list(sources + "places.tsv");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    std::vector<QPointF> lonLats;
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QList<QByteArray> cells = line.split('\t');
        if (line.startsWith('#') || cells.size() != 3)
            continue;
        lonLats.emplace_back(cells[2].toDouble(), cells[1].toDouble());
    }
    ASSERT_EQ(lonLats.size(), table.size());
    std::vector<QPointF> pixels;
    for (const auto& city : table)
        pixels.emplace_back(city->X + 0.5, city->Y + 0.5);
    EXPECT_LT(spread(lonLats, pixels, 300), 2 * std::sqrt(2.0) / 300 + 0.001);
}

// Europe's capitals from Lisbon to Helsinki and from Valletta to Reykjavík: the standard
// parallels a sixth of the way in from either end keep the scale within a few per cent over
// 30 degrees of latitude, where a projection fitted to the middle alone errs by more.
TEST(Projection, ConicKeepsScaleAcrossAContinentsPart) {
    const std::vector<QPointF> capitals = {
        {-9.14, 38.72}, {24.94, 60.17}, {14.51, 35.90}, {-21.90, 64.15}, {2.35, 48.86},
        {13.40, 52.52}, {37.62, 55.76}, {23.73, 37.98}, {17.11, 48.15},  {-3.70, 40.42},
    };
    const engine::MapFrame frame(capitals, 770, 580, 20);
    std::vector<QPointF> pixels;
    for (const QPointF& c : capitals)
        pixels.push_back(frame.toPicture(c));
    const double fitted = spread(capitals, pixels, 50);
    EXPECT_LT(fitted, 0.06);

    // One standard parallel at the middle: the edges of the extent stretch more.
    const engine::ConicProjection middle(50, 50, 50, 8);
    std::vector<QPointF> projected;
    for (const QPointF& c : capitals)
        projected.push_back(middle.project(c) * 1000);
    EXPECT_GT(spread(capitals, projected, 50), fitted);
}

// The picture's frame: the extent centred with its margin, and one place alone still on a
// map round it.
TEST(Projection, FrameCentresTheExtent) {
    const engine::MapFrame frame(std::vector<QPointF>{{18, 48}, {20, 49}}, 770, 580, 20);
    const QPointF west = frame.toPicture({18, 48});
    const QPointF east = frame.toPicture({20, 49});
    EXPECT_NEAR((west.x() + east.x()) / 2, 385, 0.5);
    EXPECT_NEAR((west.y() + east.y()) / 2, 290, 0.5);
    EXPECT_TRUE(std::abs(east.x() - west.x()) > 729 || std::abs(east.y() - west.y()) > 539);

    const engine::MapFrame alone(std::vector<QPointF>{{19, 48.5}}, 770, 580, 20);
    EXPECT_EQ(alone.toPixel({19, 48.5}), QPoint(385, 290));
    EXPECT_TRUE(std::isfinite(alone.scale()));
}

} // namespace

namespace {

// The inverse brings every point back, north and south of the equator alike, and the shown
// extent holds every point the picture's edge shows.
TEST(Projection, InverseAndShownExtent) {
    for (const engine::ConicProjection& conic :
         {engine::ConicProjection(40, 60, 50, 15), engine::ConicProjection(-40, -20, -30, 140)}) {
        for (const QPointF& p : {QPointF(15, 50), QPointF(-5, 35), QPointF(40, 70),
                                 QPointF(140, -30), QPointF(150, -10)}) {
            const QPointF back = conic.unproject(conic.project(p));
            EXPECT_NEAR(back.x(), p.x(), 1e-9);
            EXPECT_NEAR(back.y(), p.y(), 1e-9);
        }
    }
    const engine::MapFrame frame(std::vector<QPointF>{{17, 47.7}, {22.6, 49.6}}, 770, 580, 20);
    const QRectF shown = frame.shownExtent();
    for (const QPointF corner : {QPointF(0, 0), QPointF(770, 0), QPointF(0, 580), QPointF(770, 580),
                                 QPointF(385, 0), QPointF(385, 580)}) {
        const QPointF p = frame.toLonLat(corner);
        EXPECT_TRUE(shown.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(p)) << p.x() << " " << p.y();
    }
    EXPECT_LT(shown.left(), 17);
    EXPECT_GT(shown.bottom(), 49.6);
}

} // namespace

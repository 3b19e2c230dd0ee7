// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/geo/blank_map.h"

#include "engine/picture/colour_reduction.h"
#include "engine/picture/full_map.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace engine {

namespace {

const QColor NEIGHBOUR_EDGE(0xB4, 0xAE, 0xA3);
const QColor RIVER(0x3D, 0x8B, 0xD8);

// Points nearer than this to the last one kept add nothing a pixel can show; an outline of a
// continent at 1:10 million has thousands to a pixel, and drawing them all takes seconds.
constexpr double LEAST_STEP = 0.5;

QPolygonF toPicture(const MapFrame& frame, const Segment& segment) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(segment.points.size()));
    for (std::size_t k = 0; k < segment.points.size(); ++k) {
        const QPointF p = frame.toPicture(segment.points[k]);
        const bool last = k + 1 == segment.points.size();
        if (!polygon.isEmpty() && !last && std::abs(p.x() - polygon.back().x()) < LEAST_STEP &&
            std::abs(p.y() - polygon.back().y()) < LEAST_STEP)
            continue;
        polygon << p;
    }
    return polygon;
}

// Rings as one path, so that a ring inside another (an enclave, a lake) is a hole.
QPainterPath areaPath(const MapFrame& frame, const std::vector<Segment>& rings) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const Segment& s : rings) {
        path.addPolygon(toPicture(frame, s));
        path.closeSubpath();
    }
    return path;
}

} // namespace

QImage drawBlankMap(const MapFrame& frame, const MapLayers& layers,
                    const std::vector<QPoint>& points, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(SEA_FILL));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);

        for (const Segment& s : layers.neighbours) {
            painter.setPen(QPen(NEIGHBOUR_EDGE, 0.8));
            painter.setBrush(QColor(NEIGHBOUR_FILL));
            painter.drawPolygon(toPicture(frame, s));
        }

        // The rest of the country paler than the area, still apart from foreign land.
        const QPainterPath home = areaPath(frame, layers.home);
        painter.fillPath(home, QColor(HOME_FILL));
        const QPainterPath land = areaPath(frame, layers.country);
        painter.fillPath(land, QColor(AREA_FILL));

        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(REGION_EDGE), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const Segment& s : layers.regions)
            painter.drawPolygon(toPicture(frame, s));

        if (!layers.lakes.empty()) {
            painter.setPen(QPen(RIVER, 0.6));
            painter.setBrush(QColor(LAKE_FILL));
            painter.drawPath(areaPath(frame, layers.lakes));
            painter.setBrush(Qt::NoBrush);
        }

        // The outlines thickest: the borders of regions inside stay thinner.
        painter.setPen(QPen(QColor(OUTLINE), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const auto* rings : {&layers.home, &layers.country}) {
            for (const Segment& r : *rings)
                painter.drawPolygon(toPicture(frame, r));
        }

        // The rivers on top: a river that forms the border (Dunaj, Morava, Ipeľ, Odra) stays
        // blue along it, one line with the border where they meet.
        painter.setPen(QPen(RIVER, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const Segment& s : layers.rivers)
            painter.drawPolyline(toPicture(frame, s));
    }
    image = reduceColours(image, {DOT_COLOUR});
    // Last and pixel by pixel: the dot is exactly the zone a click accepts.
    drawDots(image, points);
    return image;
}

} // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/make_inset.h"

#include "engine/geo/even_odd.h"
#include "engine/geo/projection.h"
#include "engine/quiz/rules.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

namespace mapmaker {

namespace {

constexpr std::array CORNERS = {"top-left", "top-right", "bottom-left", "bottom-right"};

// Pixels between a box and the picture's edge or the box before it in its corner.
constexpr int INSET_GAP = 6;
// Pixels round the area inside its box.
constexpr int INSET_MARGIN = 8;
// A place on the border of a coarse outline still lies in the area.
constexpr double INSET_TOLERANCE = 3;

// The least extent an inset shows, in earth radii (about 600 m): a city's centre still fills
// its box, where a map of its own shows 30 km at least.
constexpr double LEAST_INSET_SPAN = 1e-4;

// The least rectangle round the points (a point's is empty, not null).
QRectF extentOf(const std::vector<QPointF>& points) {
    if (points.empty())
        return {};
    double left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return {QPointF(left, top), QPointF(right, bottom)};
}

// The projection suited to the points, their extent filling the box less the margin.
engine::MapFrame fitted(const std::vector<QPointF>& points, QSize box) {
    const engine::ConicProjection conic = engine::conicFor(points);
    std::vector<QPointF> projected;
    for (const QPointF& p : points)
        projected.push_back(conic.project(p));
    const QRectF extent = extentOf(projected);
    const double w = std::max(extent.width(), LEAST_INSET_SPAN);
    const double h = std::max(extent.height(), LEAST_INSET_SPAN);
    const double scale =
        std::min((box.width() - 2.0 * INSET_MARGIN) / w, (box.height() - 2.0 * INSET_MARGIN) / h);
    return engine::MapFrame(engine::FrameParameters{
        conic.standard1(), conic.standard2(), conic.originLatitude(), conic.centralMeridian(),
        scale, extent.center().x(), extent.center().y(), box.width(), box.height()});
}

// The box's size from the shape of the area's outline, the larger side as large as allowed.
QSize shapeOf(const std::vector<QPointF>& points) {
    const engine::MapFrame nominal = fitted(points, QSize(1000, 1000));
    std::vector<QPointF> projected;
    for (const QPointF& p : points)
        projected.push_back(nominal.toPicture(p));
    const QRectF extent = extentOf(projected);
    const double room =
        std::min((INSET_LARGEST.width() - 2 * INSET_MARGIN) / std::max(extent.width(), 1e-9),
                 (INSET_LARGEST.height() - 2 * INSET_MARGIN) / std::max(extent.height(), 1e-9));
    const auto side = [&](double length, int least, int most) {
        return std::clamp(static_cast<int>(std::lround(length * room)) + 2 * INSET_MARGIN, least,
                          most);
    };
    return {side(extent.width(), INSET_SMALLEST.width(), INSET_LARGEST.width()),
            side(extent.height(), INSET_SMALLEST.height(), INSET_LARGEST.height())};
}

QRect placed(Corner corner, QSize size, const std::vector<QRect>& before, QSize picture) {
    const bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
    const bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
    // Beside the boxes already in this corner, towards the middle of the edge.
    int across = INSET_GAP;
    for (const QRect& b : before) {
        const bool same =
            (top ? b.top() == INSET_GAP : b.bottom() == picture.height() - 1 - INSET_GAP) &&
            (left ? b.center().x() < picture.width() / 2 : b.center().x() >= picture.width() / 2);
        if (same)
            across =
                std::max(across, (left ? b.right() + 1 : picture.width() - b.left()) + INSET_GAP);
    }
    const int x = left ? across : picture.width() - across - size.width();
    const int y = top ? INSET_GAP : picture.height() - INSET_GAP - size.height();
    return {QPoint(x, y), size};
}

} // namespace

std::optional<InsetSpec> parseInset(const QString& text, QString& error) {
    static const QRegularExpression shape(
        QStringLiteral("^([^@]*)(?:@([a-z-]+)(?::(\\d+)x(\\d+))?)?$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    const QString why =
        QStringLiteral("--inset „%1“: čakám ÚZEMIE[@ROH[:ŠÍRKAxVÝŠKA]], roh top-left, top-right, "
                       "bottom-left alebo bottom-right, napr. IS@top-left alebo VA@bottom-right:"
                       "120x120")
            .arg(text);
    error.clear();
    if (!m.hasMatch() || m.captured(1).trimmed().isEmpty()) {
        error = why;
        return std::nullopt;
    }
    InsetSpec spec;
    spec.area = m.captured(1).trimmed();
    const QStringList numbers = spec.area.split(QLatin1Char(','));
    std::array<double, 4> corners{};
    bool allNumbers = numbers.size() == 4;
    for (qsizetype k = 0; allNumbers && k < 4; ++k)
        corners[std::size_t(k)] = numbers[k].trimmed().toDouble(&allNumbers);
    if (allNumbers) {
        const QRectF box =
            QRectF(QPointF(corners[1], corners[0]), QPointF(corners[3], corners[2])).normalized();
        if (box.top() < -85 || box.bottom() > 85 || box.left() < -180 || box.right() > 180 ||
            box.width() <= 0 || box.height() <= 0 || box.width() > 90) {
            error = QStringLiteral("--inset „%1“: obdĺžnik sú dva protiľahlé rohy „šírka,dĺžka,"
                                   "šírka,dĺžka“ v stupňoch, rôzne a na zemeguli")
                        .arg(text);
            return std::nullopt;
        }
        spec.degrees = box;
    }
    if (m.hasCaptured(2)) {
        const auto at = std::find_if(CORNERS.begin(), CORNERS.end(), [&](const char* c) {
            return m.captured(2) == QLatin1String(c);
        });
        if (at == CORNERS.end()) {
            error = why;
            return std::nullopt;
        }
        spec.corner = static_cast<Corner>(at - CORNERS.begin());
    }
    if (m.hasCaptured(3)) {
        spec.size = QSize(m.captured(3).toInt(), m.captured(4).toInt());
        if (spec.size.width() < INSET_SMALLEST.width() ||
            spec.size.height() < INSET_SMALLEST.height() ||
            spec.size.width() > INSET_GIVEN_LARGEST.width() ||
            spec.size.height() > INSET_GIVEN_LARGEST.height()) {
            error = QStringLiteral("--inset „%1“: rozmer výrezu je od %2 × %3 do %4 × %5 "
                                   "pixelov")
                        .arg(text)
                        .arg(INSET_SMALLEST.width())
                        .arg(INSET_SMALLEST.height())
                        .arg(INSET_GIVEN_LARGEST.width())
                        .arg(INSET_GIVEN_LARGEST.height());
            return std::nullopt;
        }
    }
    return spec;
}

QString insetText(const InsetSpec& spec) {
    const QString placed = spec.area + QLatin1Char('@') +
                           QLatin1String(CORNERS[static_cast<std::size_t>(spec.corner)]);
    if (spec.size.isEmpty())
        return placed;
    return placed + QStringLiteral(":%1x%2").arg(spec.size.width()).arg(spec.size.height());
}

Inset::Inset(const InsetSpec& spec, const QString& label,
             const std::vector<engine::Segment>& outline, const std::vector<QRect>& before,
             QSize picture)
    : spec_(spec), label_(label),
      box_(placed(spec.corner, spec.size.isEmpty() ? shapeOf(engine::pointsOf(outline)) : spec.size,
                  before, picture)),
      frame_(fitted(engine::pointsOf(outline), box_.size())), outline_(outline) {
    spec_.size = box_.size();
    for (const engine::Segment& s : outline) {
        QPolygonF ring;
        for (const QPointF& p : s.points)
            ring << frame_.toPicture(p);
        ringBox_ |= ring.boundingRect();
        rings_.push_back(ring);
    }
}

bool Inset::holds(QPointF lonLat) const {
    const QPointF p = frame_.toPicture(lonLat);
    // Inside the frame: the dot's own pixel is off the frame line.
    if (!QRectF(1, 1, box_.width() - 2, box_.height() - 2).contains(p))
        return false;
    const double t = INSET_TOLERANCE;
    const QRectF near = ringBox_.adjusted(-t, -t, t, t);
    for (const QPointF d :
         {QPointF(0, 0), QPointF(t, 0), QPointF(-t, 0), QPointF(0, t), QPointF(0, -t),
          QPointF(t, t), QPointF(-t, -t), QPointF(t, -t), QPointF(-t, t)}) {
        if (engine::insideEvenOdd(p + d, near, rings_))
            return true;
    }
    return false;
}

QPoint Inset::pixel(QPointF lonLat) const {
    return frame_.toPixel(lonLat) + box_.topLeft();
}

int insetHolding(const std::vector<Inset>& insets, QPointF lonLat) {
    for (std::size_t k = 0; k < insets.size(); ++k) {
        if (insets[k].holds(lonLat))
            return static_cast<int>(k);
    }
    return -1;
}

const Inset* boxOver(const std::vector<Inset>& insets, QPoint at) {
    for (const Inset& inset : insets) {
        if (inset.box().intersects(engine::markerSquare(at)))
            return &inset;
    }
    return nullptr;
}

QString underBoxMessage(const QString& place, const Inset& inset) {
    return QStringLiteral("%1 leží na mape pod výrezom „%2“; dajte výrez do iného rohu "
                          "(--inset %3@ROH) alebo ho zmenšite")
        .arg(place, inset.label(), inset.spec().area);
}

QRectF Inset::extentOn(const engine::MapFrame& frame) const {
    // Along each side too: a parallel is an arc on a conic map, bowed between its corners.
    constexpr int STEPS = 8;
    std::vector<QPointF> points;
    for (const engine::Segment& s : outline_) {
        for (std::size_t k = 0; k < s.points.size(); ++k) {
            const QPointF a = s.points[k];
            const QPointF b = s.points[(k + 1) % s.points.size()];
            for (int t = 0; t < STEPS; ++t)
                points.push_back(frame.toPicture(a + (b - a) * (double(t) / STEPS)));
        }
    }
    return extentOf(points);
}

} // namespace mapmaker

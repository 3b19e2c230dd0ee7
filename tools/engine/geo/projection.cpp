// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/geo/projection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

double tanHalf(double phi) {
    return std::tan(std::numbers::pi / 4 + phi / 2);
}

struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void add(double v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    double middle() const { return (low + high) / 2; }
};

// The least extent a map shows, in earth radii (about 30 km): one place alone, or places on
// one line, still get a map round them.
constexpr double LEAST_SPAN = 0.005;

} // namespace

ConicProjection conicFor(const std::vector<QPointF>& lonLats) {
    Range lat;
    Range lon;
    for (const QPointF& p : lonLats) {
        lon.add(p.x());
        lat.add(p.y());
    }
    if (lonLats.empty())
        return ConicProjection(30, 60, 45, 0);
    const double span = lat.high - lat.low;
    return ConicProjection(lat.low + span / 6, lat.high - span / 6, lat.middle(), lon.middle());
}

std::vector<QPointF> pointsOf(const std::vector<Segment>& segments) {
    std::vector<QPointF> out;
    for (const Segment& s : segments)
        out.insert(out.end(), s.points.begin(), s.points.end());
    return out;
}

ConicProjection::ConicProjection(double standard1, double standard2, double originLatitude,
                                 double centralMeridian)
    : standard1_(standard1), standard2_(standard2), originLatitude_(originLatitude),
      centralMeridian_(centralMeridian) {
    const double phi1 = standard1 * RADIAN;
    const double phi2 = standard2 * RADIAN;
    if (std::abs(phi1 - phi2) < 1e-9) {
        n_ = std::sin(phi1);
    } else {
        n_ = std::log(std::cos(phi1) / std::cos(phi2)) / std::log(tanHalf(phi2) / tanHalf(phi1));
    }
    // At the equator the cone flattens into a cylinder; a tiny cone is close enough there.
    if (std::abs(n_) < 1e-6)
        n_ = std::copysign(1e-6, n_ == 0 ? 1.0 : n_);
    f_ = std::cos(phi1) * std::pow(tanHalf(phi1), n_) / n_;
    rho0_ = f_ / std::pow(tanHalf(originLatitude * RADIAN), n_);
    lambda0_ = centralMeridian * RADIAN;
}

QPointF ConicProjection::project(QPointF lonLat) const {
    const double rho = f_ / std::pow(tanHalf(lonLat.y() * RADIAN), n_);
    const double theta = n_ * (lonLat.x() * RADIAN - lambda0_);
    return {rho * std::sin(theta), rho0_ - rho * std::cos(theta)};
}

QPointF ConicProjection::unproject(QPointF xy) const {
    const double dy = rho0_ - xy.y();
    const double rho = std::copysign(std::hypot(xy.x(), dy), n_);
    const double theta = n_ > 0 ? std::atan2(xy.x(), dy) : std::atan2(-xy.x(), -dy);
    const double lat = 2 * std::atan(std::pow(f_ / rho, 1 / n_)) - std::numbers::pi / 2;
    return {(lambda0_ + theta / n_) / RADIAN, lat / RADIAN};
}

MapFrame::MapFrame(const std::vector<QPointF>& lonLats, int width, int height, int margin)
    : projection_(conicFor(lonLats)) {
    Range x;
    Range y;
    for (const QPointF& p : lonLats) {
        const QPointF q = projection_.project(p);
        x.add(q.x());
        y.add(q.y());
    }
    if (lonLats.empty()) {
        x.add(0);
        y.add(0);
    }
    const double w = std::max(x.high - x.low, LEAST_SPAN);
    const double h = std::max(y.high - y.low, LEAST_SPAN);
    scale_ = std::min((width - 2.0 * margin) / w, (height - 2.0 * margin) / h);
    centre_ = QPointF(x.middle(), y.middle());
    pictureCentre_ = QPointF(width / 2.0, height / 2.0);
}

MapFrame::MapFrame(const FrameParameters& p)
    : projection_(p.standard1, p.standard2, p.originLatitude, p.centralMeridian), scale_(p.scale),
      centre_(p.centreX, p.centreY), pictureCentre_(p.width / 2.0, p.height / 2.0) {}

FrameParameters MapFrame::parameters() const {
    return {projection_.standard1(),
            projection_.standard2(),
            projection_.originLatitude(),
            projection_.centralMeridian(),
            scale_,
            centre_.x(),
            centre_.y(),
            static_cast<int>(pictureCentre_.x() * 2),
            static_cast<int>(pictureCentre_.y() * 2)};
}

QPointF MapFrame::toPicture(QPointF lonLat) const {
    const QPointF q = projection_.project(lonLat);
    return {pictureCentre_.x() + (q.x() - centre_.x()) * scale_,
            pictureCentre_.y() - (q.y() - centre_.y()) * scale_};
}

QPointF MapFrame::toLonLat(QPointF picture) const {
    return projection_.unproject({centre_.x() + (picture.x() - pictureCentre_.x()) / scale_,
                                  centre_.y() - (picture.y() - pictureCentre_.y()) / scale_});
}

QRectF MapFrame::shownExtent() const {
    // The picture's edge and its centre line: a parallel bulges between the corners.
    Range lon;
    Range lat;
    const double w = pictureCentre_.x() * 2;
    const double h = pictureCentre_.y() * 2;
    constexpr int STEPS = 32;
    for (int k = 0; k <= STEPS; ++k) {
        const double t = static_cast<double>(k) / STEPS;
        for (const QPointF& p : {QPointF(t * w, 0), QPointF(t * w, h), QPointF(0, t * h),
                                 QPointF(w, t * h), QPointF(t * w, h / 2)}) {
            const QPointF q = toLonLat(p);
            lon.add(q.x());
            lat.add(q.y());
        }
    }
    return QRectF(QPointF(lon.low, lat.low), QPointF(lon.high, lat.high));
}

QPoint MapFrame::toPixel(QPointF lonLat) const {
    // Pixel x spans x..x+1, so the pixel holding a position is its floor.
    const QPointF p = toPicture(lonLat);
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

} // namespace engine

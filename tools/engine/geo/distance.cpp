// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/geo/distance.h"

#include <algorithm>
#include <cmath>

namespace engine {

double distanceKm(QPointF a, QPointF b) {
    const double dLat = (b.y() - a.y()) * RADIAN;
    // Longitudes either side of the 180° meridian need no care: a dLon of 358° has the same
    // squared half sine as one of -2°.
    const double dLon = (b.x() - a.x()) * RADIAN;
    const double h = std::pow(std::sin(dLat / 2), 2) + std::cos(a.y() * RADIAN) *
                                                           std::cos(b.y() * RADIAN) *
                                                           std::pow(std::sin(dLon / 2), 2);
    // Rounding can lift h just above 1 for opposite points, where asin would return NaN.
    return 2 * EARTH_RADIUS_KM * std::asin(std::min(1.0, std::sqrt(h)));
}

double kmPerPixelAt(const MapFrame& frame, QPointF picture) {
    // Over a short span either side, where the scale hardly changes.
    constexpr double HALF_SPAN = 10;
    const QPointF west = frame.toLonLat(picture - QPointF(HALF_SPAN, 0));
    const QPointF east = frame.toLonLat(picture + QPointF(HALF_SPAN, 0));
    // Both points are 20 pixels apart, so 5 km gives 0.25.
    return distanceKm(west, east) / (2 * HALF_SPAN);
}

} // namespace engine

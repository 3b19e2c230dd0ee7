// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/geo/projection.h"

#include <QPointF>
#include <cmath>

// The distance between two points (longitude, latitude in degrees) on the sphere, in earth
// radii, by the haversine: what the map's distances are measured against.
inline double greatCircle(QPointF a, QPointF b) {
    using engine::RADIAN;
    const double dLat = (b.y() - a.y()) * RADIAN;
    const double dLon = (b.x() - a.x()) * RADIAN;
    const double h = std::pow(std::sin(dLat / 2), 2) + std::cos(a.y() * RADIAN) *
                                                           std::cos(b.y() * RADIAN) *
                                                           std::pow(std::sin(dLon / 2), 2);
    return 2 * std::asin(std::sqrt(h));
}

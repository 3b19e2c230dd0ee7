// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/geo/projection.h"

#include <QPointF>

namespace engine {

// The earth's mean radius.
inline constexpr double EARTH_RADIUS_KM = 6371.0;

// The distance in kilometres between two points (longitude, latitude in degrees) along
// the sphere, by the haversine.
double distanceKm(QPointF a, QPointF b);

// Kilometres on the ground per pixel of the picture at a position of it. The projection
// is conformal, so the same across as down.
double kmPerPixelAt(const MapFrame& frame, QPointF picture);

} // namespace engine

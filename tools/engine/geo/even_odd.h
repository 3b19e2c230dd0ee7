// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/geo/geodata.h"

#include <QPointF>
#include <QPolygonF>
#include <span>
#include <vector>

namespace engine {

// The points of a ring: an outline's segment, or a polygon on the picture.
inline std::span<const QPointF> pointsOf(const Segment& ring) {
    return ring.points;
}
inline std::span<const QPointF> pointsOf(const QPolygonF& ring) {
    return {ring.constData(), static_cast<std::size_t>(ring.size())};
}

// Whether a ray from p to the right crosses the ring's edges an odd number of times. The
// last point joins the first, so a ring may repeat its first point or not.
bool crossesOddly(QPointF p, std::span<const QPointF> ring);

// Whether p lies inside the rings read even-odd, so that a ring inside another (an enclave,
// a lake) is a hole. box holds every ring (a LonLatBox, a QRectF): a point outside it is
// out without a look at the thousands of points of an outline.
template <typename Box, typename Ring>
bool insideEvenOdd(QPointF p, const Box& box, const std::vector<Ring>& rings) {
    if (!box.contains(p))
        return false;
    bool inside = false;
    for (const Ring& ring : rings)
        inside ^= crossesOddly(p, pointsOf(ring));
    return inside;
}

} // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/geo/even_odd.h"

namespace engine {

bool crossesOddly(QPointF p, std::span<const QPointF> ring) {
    bool odd = false;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const QPointF a = ring[k];
        const QPointF b = ring[k + 1 < ring.size() ? k + 1 : 0];
        // An edge counts when just one end lies above p. That skips horizontal edges, so b.y() -
        // a.y() is not zero in the division.
        if ((a.y() > p.y()) != (b.y() > p.y()) &&
            p.x() < a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y()))
            odd = !odd;
    }
    return odd;
}

} // namespace engine

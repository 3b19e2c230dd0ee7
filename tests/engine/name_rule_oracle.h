// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rule of unmistakable names checked the slow way: every name's box against every dot.
// A name beside its dot is nearer to it than to any other dot by NAME_CLEARANCE; a name
// with a leader has NAME_CLEARANCE pixels free between it and every other marker, and its
// leader passes no other marker; no name touches another marker.

#include "engine/picture/labels.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

inline QStringList brokenNameRule(const std::vector<QPoint>& points,
                                  const std::vector<std::optional<engine::Label>>& placed,
                                  const std::vector<QString>& names = {}) {
    // The nearest pixel of the box, found pixel by pixel.
    const auto nearest = [](const QRect& box, QPoint p) {
        double best = INFINITY;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x)
                best = std::min(best, std::hypot(x - p.x(), y - p.y()));
        }
        return box.contains(p) ? 0.0 : best;
    };
    const auto name = [&](std::size_t i) {
        return i < names.size() ? names[i] : QString::number(i);
    };
    // The pixels between a box and a marker square, 0 where they meet.
    const auto between = [](const QRect& box, const QRect& marker) {
        return std::max({marker.left() - box.right() - 1, box.left() - marker.right() - 1,
                         marker.top() - box.bottom() - 1, box.top() - marker.bottom() - 1, 0});
    };
    QStringList broken;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i])
            continue;
        const QRect box = placed[i]->box;
        const double own = nearest(box, points[i]);
        for (std::size_t j = 0; j < points.size(); ++j) {
            if (points[j] == points[i])
                continue;
            const double other = nearest(box, points[j]);
            const bool led = placed[i]->leader.has_value();
            if (box.intersects(engine::markerSquare(points[j])))
                broken << name(i) + " on the marker of " + name(j);
            else if (!led && other < own + engine::NAME_CLEARANCE)
                broken << name(i) +
                              QString(" %1 px from its dot, %2 px from ").arg(own).arg(other) +
                              name(j);
            else if (led && between(box, engine::markerSquare(points[j])) < engine::NAME_CLEARANCE)
                broken << name(i) + " with a leader beside the marker of " + name(j);
            if (led && engine::crosses(*placed[i]->leader, engine::markerSquare(points[j])))
                broken << "the leader of " + name(i) + " through the marker of " + name(j);
        }
    }
    return broken;
}

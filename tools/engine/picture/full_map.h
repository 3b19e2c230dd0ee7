// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <string>
#include <vector>

namespace engine {

// The colour of the dot at each place; nothing else on the blank map has it.
inline constexpr QRgb DOT_COLOUR = 0xFF000000;

// A dot over each point's click zone, pixel by pixel: the dot is exactly the zone a click
// accepts. Points near the edge get the part inside the picture.
void drawDots(QImage& image, const std::vector<QPoint>& points);

// The font of the names: DejaVu Sans, which has every Slovak letter, with hinting and
// antialiasing fixed so that the pictures come out the same on every run. Throws
// std::runtime_error when the family is not installed.
QFont nameFont();

struct FullMap {
    QImage image;
    std::vector<std::size_t> unplaced; // indexes of names that fit nowhere
};

// The blank map with every name that can be placed next to its point.
FullMap drawFullMap(const QImage& blank, const std::vector<QPoint>& points,
                    const std::vector<std::string>& names);

} // namespace engine

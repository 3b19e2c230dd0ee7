// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the quiz program expects of a quiz folder's pictures, in the atlas's own constants:
// the frame, the marker it draws at a city, the zone where a click finds one, the dot that
// marks a city on the blank map. Header only, so that the drawing of the maps follows the
// same rules without linking the rest of the quiz folder's code.
#include "atlas/mapa.h"
#include "atlas/mesto.h"
#include "atlas/zistibod.h"

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

namespace engine {

// The quiz's picture frame.
inline constexpr QSize QUIZ_FRAME{SIRKA_MAPY, VYSKA_MAPY};

// The square the quiz draws as a city's marker: columns x-5..x+4, rows y-5..y+4.
inline QRect markerSquare(QPoint p) {
    return {p.x() - ZNACKA_MESTA / 2, p.y() - ZNACKA_MESTA / 2, ZNACKA_MESTA, ZNACKA_MESTA};
}

// The square where a click finds the city: x-2..x+2 by y-2..y+2.
inline QRect clickZone(QPoint p) {
    return {p.x() - DOSAH_KLIKU, p.y() - DOSAH_KLIKU, KLIKACIA_ZONA, KLIKACIA_ZONA};
}

// The colour of the dot at each place; nothing else on the blank map has it.
inline constexpr QRgb DOT_COLOUR = 0xFF000000;

} // namespace engine

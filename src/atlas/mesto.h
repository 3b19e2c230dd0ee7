// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/canvas.h"
#include "toolkit/color.h"

#include <QString>
#include <cstdint>
#include <string>

// The side of a city's marker square, in pixels. The point is its lower-right middle pixel:
// the square spans columns X - ZNACKA_MESTA / 2 .. X + ZNACKA_MESTA / 2 - 1, and rows alike.
inline constexpr std::int32_t ZNACKA_MESTA = 10;

// One city: its name and the pixel position of its point on the map picture.
class TMesto {
public:
    TMesto(std::int32_t X, std::int32_t Y, std::string NAZOV, toolkit::Canvas* G);

    // Draws the city's marker: a ZNACKA_MESTA square filled with F and outlined in dark red,
    // whose lower-right middle pixel is the city's point.
    void KRESLIBOD(toolkit::Color F) const;

    std::int32_t X;
    std::int32_t Y;
    std::string NAZOV;  // the bytes of the name line as they stand in the file
    toolkit::Canvas* G; // the map canvas; not owned
};

// A name as the window shows it, in the list and in the labels: its UTF-8 text, cut after
// 1024 bytes with "…". A name line can be hundreds of megabytes, and the list and the labels
// would each copy it and lay it out whole. Names are still compared as NAZOV.
QString zobrazNazov(const std::string& NAZOV);

#pragma once

#include "toolkit/canvas.h"
#include "toolkit/color.h"

#include <cstdint>
#include <string>

// One city: its name and the pixel position of its point on the map picture.
class TMesto {
public:
    TMesto(std::int32_t X, std::int32_t Y, std::string NAZOV, toolkit::Canvas* G);

    // Draws the city's marker: a 10 x 10 square filled with F and outlined in dark red,
    // whose lower-right middle pixel is the city's point.
    void KRESLIBOD(toolkit::Color F) const;

    std::int32_t X;
    std::int32_t Y;
    std::string NAZOV;  // the bytes of the name line as they stand in the file
    toolkit::Canvas* G; // the map canvas; not owned
};

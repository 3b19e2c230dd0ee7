// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Coordinates as teachers copy them: decimal degrees with a point or a comma, degrees,
// minutes and seconds with any of the usual marks (48°59′54″N, 48°59'54"N, 48 59 54 N,
// 48°59.9′N), hemisphere letters N S E W or the Slovak s. š., j. š., v. d., z. d.

#include <optional>
#include <string_view>

namespace engine {

enum class Axis { Latitude, Longitude };

struct Angle {
    enum class Status {
        Ok,
        NotAnAngle,
        MinutesTooLarge,   // 60 or more
        SecondsTooLarge,   // 60 or more
        SignAndHemisphere, // "-48°S": which of the two is meant?
    };
    Status status = Status::NotAnAngle;
    double degrees = 0;           // north and east positive
    std::optional<Axis> labelled; // the axis its hemisphere letter belongs to
};

// A decimal number with a point or a comma, a leading + allowed: the plain cell of a list.
bool parseDecimal(std::string_view text, double& value);

// One coordinate; blanks around it are ignored. No range check.
Angle parseAngle(std::string_view text);

// A latitude and a longitude in one cell, as web maps copy them ("48.99839, 21.23393",
// "48°59′54″N 21°13′58″E", "48,1 17,1"); false unless exactly one reading fits.
bool parseAnglePair(std::string_view text, double& latitude, double& longitude);

// Two plain numbers in one cell ("120 480", "120, 480", "120;480"), as pixel positions.
bool parseDecimalPair(std::string_view text, double& first, double& second);

// The text without the blanks (spaces, tabs, no-break and thin spaces) around it.
std::string_view trimBlanks(std::string_view text);

} // namespace engine

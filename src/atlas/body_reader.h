// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "atlas/tabulka_miest.h"
#include "toolkit/canvas.h"

#include <cstdio>
#include <string>

// The city data file, found by its fixed name in the working directory.
inline const std::string SUBOR_BODY = "body.txt";

// Empties the table and fills it from the city data file: records of a name line and a
// line with x and y. Every record is created on canvas C. Throws toolkit::InOutError
// ("File not found", "Invalid input", ...); the records read before the error stay.
//
// Returns true when the last record is a stray one: its name line was read and then the
// data ended before its first number (as after an empty line at the end of the file). Such
// a record sits at (0, 0) and is no real city.
bool NACITAJBODY(TTabulkaMiest& tabulka, const std::string& subor, toolkit::Canvas* C);

// The same, from a stream already open for reading.
bool NACITAJBODY(TTabulkaMiest& tabulka, std::FILE* vstup, toolkit::Canvas* C);

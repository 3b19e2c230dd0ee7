// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "atlas/tabulka_miest.h"
#include "toolkit/bitmap.h"
#include "toolkit/canvas.h"

#include <cstdint>
#include <memory>
#include <random>

// The game state, one for the program, beside the window. A new window starts from these
// initial values.

inline bool UCENIE = false;  // learning mode is on
inline bool VYZNACM = false; // pointing mode is on
inline bool HLADAJM = false; // find mode is on
inline bool UHADNIM = false; // name mode is on

inline std::int32_t HLADANE = 0;     // table index of the target; -1 when there is none
inline std::int32_t POCETKLIKOV = 0; // wrong answers since the mode was chosen or revealed
inline std::int32_t MYSX = 0;        // last pointer position over the map, learning mode
inline std::int32_t MYSY = 0;

inline TTabulkaMiest POLEM;                   // the cities, in file order
inline const TMesto* BEZBODU = nullptr;       // a stray last record without coordinates, if any
inline std::unique_ptr<toolkit::Bitmap> BMP;  // the blank map
inline std::unique_ptr<toolkit::Bitmap> CELA; // the full map
inline toolkit::Canvas* C = nullptr;          // the map canvas, owned by Image1

inline std::mt19937 GENERATOR; // seeded at start-up from the millisecond tick count

// Puts every value above back to its initial value.
void VYNULUJSTAV();

// The number of cities that can be asked: every one but a stray last record.
std::int32_t POCETCIELOV();

// Whether HLADANE names a city that can be asked.
bool MACIEL();

// HLADANE becomes a uniform random index below POCETCIELOV(), or -1 when there is none.
void NOVYCIEL();

// A uniform draw below n: the upper 32 bits of the generator's next output times n.
std::uint32_t NAHODNE(std::uint32_t n);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "atlas/tabulka_miest.h"

#include <cstdint>

// How far from a city's point a click still finds it, on both axes: the click zone is the
// square of KLIKACIA_ZONA x KLIKACIA_ZONA pixels centred on the point.
inline constexpr std::int32_t DOSAH_KLIKU = 2;
inline constexpr std::int32_t KLIKACIA_ZONA = 2 * DOSAH_KLIKU + 1;

// Returned by ZISTIBOD when no city is at the point.
inline constexpr std::int32_t ZIADNE_MESTO = -2;

// The index of the first city in table order whose point lies within DOSAH_KLIKU pixels of
// (XSUR, YSUR) on both axes, or ZIADNE_MESTO.
std::int32_t ZISTIBOD(const TTabulkaMiest& tabulka, std::int32_t XSUR, std::int32_t YSUR);

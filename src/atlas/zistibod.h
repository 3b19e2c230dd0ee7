#pragma once

#include "atlas/tabulka_miest.h"

#include <cstdint>

// Returned by ZISTIBOD when no city is at the point.
inline constexpr std::int32_t ZIADNE_MESTO = -2;

// The index of the first city in table order whose point lies within 2 pixels of
// (XSUR, YSUR) on both axes, or ZIADNE_MESTO.
std::int32_t ZISTIBOD(const TTabulkaMiest& tabulka, std::int32_t XSUR, std::int32_t YSUR);

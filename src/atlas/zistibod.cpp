// SPDX-License-Identifier: GPL-3.0-or-later
#include "atlas/zistibod.h"

// Scans from the front, so the lowest index wins where click zones overlap. The 64-bit D widens
// the sums against overflow; X = 100 accepts 98 to 102.
std::int32_t ZISTIBOD(const TTabulkaMiest& tabulka, std::int32_t XSUR, std::int32_t YSUR) {
    constexpr std::int64_t D = DOSAH_KLIKU;
    const std::int64_t x = XSUR;
    const std::int64_t y = YSUR;
    const auto n = static_cast<std::int32_t>(tabulka.size());
    for (std::int32_t i = 0; i < n; ++i) {
        const TMesto& mesto = *tabulka[static_cast<std::size_t>(i)];
        if (x >= mesto.X - D && x <= mesto.X + D && y >= mesto.Y - D && y <= mesto.Y + D)
            return i;
    }
    return ZIADNE_MESTO;
}

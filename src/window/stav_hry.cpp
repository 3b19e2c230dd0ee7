// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/stav_hry.h"

// Resets the round and chooses targets. NOVYCIEL draws an index below POCETCIELOV(), which leaves
// out a stray last record, and MACIEL() tells whether HLADANE may index POLEM.
void VYNULUJSTAV() {
    UCENIE = VYZNACM = HLADAJM = UHADNIM = false;
    HLADANE = 0;
    POCETKLIKOV = 0;
    MYSX = MYSY = 0;
    BEZBODU = nullptr;
}

std::int32_t POCETCIELOV() {
    const auto n = static_cast<std::int32_t>(POLEM.size());
    return BEZBODU != nullptr && n > 0 && POLEM.back().get() == BEZBODU ? n - 1 : n;
}

bool MACIEL() {
    return HLADANE >= 0 && HLADANE < POCETCIELOV();
}

std::uint32_t NAHODNE(std::uint32_t n) {
    const std::uint64_t next = static_cast<std::uint32_t>(GENERATOR());
    // The 64-bit product cannot overflow and its upper half stays below n: an output of 2147483648
    // with n = 10 gives 5.
    return static_cast<std::uint32_t>((next * n) >> 32);
}

void NOVYCIEL() {
    const std::int32_t n = POCETCIELOV();
    HLADANE = n > 0 ? static_cast<std::int32_t>(NAHODNE(static_cast<std::uint32_t>(n))) : -1;
}

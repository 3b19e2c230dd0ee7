// SPDX-License-Identifier: GPL-3.0-or-later
#include "atlas/tabulka_miest.h"

// Destroys records front to back, an order clear() alone leaves unspecified.
void UVOLNI(TTabulkaMiest& tabulka) {
    for (auto& mesto : tabulka)
        mesto.reset();
    tabulka.clear();
}

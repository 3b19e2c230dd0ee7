// SPDX-License-Identifier: GPL-3.0-or-later
#include "atlas/mapa.h"

// Clears the canvas, loads map pictures and draws them. Clearing leaves the brush set to
// FARBA_POZADIA.
void PRIPRAVPLOCHU(toolkit::Canvas& C) {
    C.brush.color = FARBA_POZADIA;
    C.fillRect(0, 0, C.width(), C.height());
}

void NACITAJMAPU(toolkit::Bitmap& mapa, const QString& subor) {
    mapa.loadFromFile(subor);
}

void ZOBRAZMAPU(toolkit::Canvas& C, const toolkit::Bitmap* mapa) {
    if (mapa)
        C.draw(0, 0, *mapa);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Learning (the name of the city under the pointer) and pointing (the picked city marked).
#include "atlas/mapa.h"
#include "atlas/zistibod.h"
#include "toolkit/label_text.h"
#include "window/stav_hry.h"
#include "window/unit1.h"

void TForm1::Image1MouseMove(Qt::KeyboardModifiers, int X, int Y) {
    if (!UCENIE)
        return;
    MYSX = X;
    MYSY = Y;
    Timer1->wake(); // the next tick looks the new point up
}

void TForm1::Timer1Timer() {
    if (!UCENIE)
        return;
    const std::int32_t najdene = ZISTIBOD(POLEM, MYSX, MYSY);
    // Until the pointer moves every further tick would find the same, so the timer sleeps
    // till then: a still pointer costs no wake-ups.
    Timer1->sleep();
    if (najdene == ZIADNE_MESTO)
        return;
    const QString nazov = zobrazNazov(POLEM[najdene]->NAZOV);
    if (Label1->text() != nazov) // a still pointer costs no relayout on every tick
        toolkit::setLabelText(Label1, nazov);
}

void TForm1::ukazVyber(const TMesto& mesto) {
    toolkit::setLabelText(Label1, zobrazNazov(mesto.NAZOV));
    ZOBRAZMAPU(*C, BMP.get());
    mesto.KRESLIBOD(FARBA_ZLTA);
}

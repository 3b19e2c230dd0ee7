// SPDX-License-Identifier: GPL-3.0-or-later
// The five mode buttons. Each shows its picture first, then sets the state, then the
// controls and labels.
#include "atlas/mapa.h"
#include "toolkit/label_text.h"
#include "window/stav_hry.h"
#include "window/texty.h"
#include "window/unit1.h"

namespace {

// Switches between the modes. Each button handler paints its map, sets the four flags together
// through nastavRezim, so that at most one is true, and sets Timer1, which runs only in learning
// mode. The find and name modes also zero the misses and choose a target, which must happen before
// its name or dot is shown.
void nastavRezim(bool ucenie, bool vyznac, bool hladaj, bool uhadni) {
    UCENIE = ucenie;
    VYZNACM = vyznac;
    HLADAJM = hladaj;
    UHADNIM = uhadni;
}

} // namespace

void TForm1::ziadneMesta() {
    toolkit::setLabelText(Label10, QString::fromUtf8(TEXT_ZIADNE_MESTA));
}

void TForm1::Button1Click() {
    ZOBRAZMAPU(*C, BMP.get());
    nastavRezim(true, false, false, false);
    // Forgets the pointer position of an earlier visit to this mode before the timer starts.
    MYSX = 0;
    MYSY = 0;
    Timer1->setEnabled(true);
    ukazRezim(Button1, QString(), QString::fromUtf8(TEXT_POPIS_NAZOV));
}

void TForm1::Button5Click() {
    ZOBRAZMAPU(*C, BMP.get());
    nastavRezim(false, true, false, false);
    Timer1->setEnabled(false);
    ukazRezim(Button5, QString(), QString::fromUtf8(TEXT_POPIS_NAZOV));
}

void TForm1::Button2Click() {
    ZOBRAZMAPU(*C, BMP.get());
    nastavRezim(false, false, true, false);
    POCETKLIKOV = 0;
    Timer1->setEnabled(false);
    NOVYCIEL();
    // NOVYCIEL sets HLADANE to -1 when there is no city, so the name is read only after MACIEL()
    // agrees.
    ukazRezim(Button2, MACIEL() ? zobrazNazov(POLEM[HLADANE]->NAZOV) : QString(),
              QString::fromUtf8(TEXT_POPIS_HLADAJ));
    if (!MACIEL())
        ziadneMesta();
}

void TForm1::Button3Click() {
    ZOBRAZMAPU(*C, BMP.get());
    nastavRezim(false, false, false, true);
    POCETKLIKOV = 0;
    Timer1->setEnabled(false);
    NOVYCIEL();
    if (MACIEL())
        POLEM[HLADANE]->KRESLIBOD(FARBA_ZLTA);
    ukazRezim(Button3, QString::fromUtf8(TEXT_OTAZKA_UHADNI), QString());
    if (!MACIEL())
        ziadneMesta();
}

// With all four flags off, the map click and list pick handlers return at once, so nothing is
// judged over the full map.
void TForm1::Button4Click() {
    ZOBRAZMAPU(*C, CELA.get());
    nastavRezim(false, false, false, false);
    Timer1->setEnabled(false);
    ukazRezim(Button4, QString::fromUtf8(TEXT_OTAZKA_CELA), QString());
}

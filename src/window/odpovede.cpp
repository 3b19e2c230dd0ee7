// SPDX-License-Identifier: GPL-3.0-or-later
// Answers: a click on the map in find mode, a list pick in name mode, and the reveal.
#include "atlas/mapa.h"
#include "atlas/zistibod.h"
#include "toolkit/label_text.h"
#include "window/stav_hry.h"
#include "window/texty.h"
#include "window/unit1.h"

// Judges answers against the target HLADANE and gives it away on request. A map click becomes a
// table index through ZISTIBOD, and a list pick reaches posudVyber as a city. A right answer
// repaints the map, marks the city green and has NOVYCIEL choose the next target; a miss raises
// POCETKLIKOV until Button6 is enabled. The old city is held by reference, so it can still be
// named after the map is repainted, but HLADANE must be read afresh after NOVYCIEL.
void TForm1::Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    if (!HLADAJM || !MACIEL())
        return;
    const std::int32_t ZISTENE = ZISTIBOD(POLEM, X, Y);
    if (ZISTENE == ZIADNE_MESTO)
        return;
    const TMesto& hladane = *POLEM[HLADANE];
    if (ZISTENE == HLADANE) {
        // Repainting wipes the dots of earlier answers, so it has to come before the green one is
        // drawn.
        ZOBRAZMAPU(*C, BMP.get());
        hladane.KRESLIBOD(FARBA_ZELENA);
        toolkit::setLabelText(Label10, zobrazNazov(hladane.NAZOV) + QString::fromUtf8(TEXT_DOBRE));
        NOVYCIEL();
        toolkit::setLabelText(Label1, zobrazNazov(POLEM[HLADANE]->NAZOV));
        toolkit::setLabelText(Label12, QString());
        ListBox1->clearPick();
    } else {
        ++POCETKLIKOV;
        // Right answers do not reset the count, so misses add up over targets: three on one city
        // and two on the next reach the threshold of 5.
        if (POCETKLIKOV >= PRAH_NAPOVEDY)
            Button6->setEnabled(true);
        const TMesto& kliknute = *POLEM[ZISTENE];
        kliknute.KRESLIBOD(FARBA_CERVENA);
        toolkit::setLabelText(Label10, zobrazNazov(hladane.NAZOV) + QString::fromUtf8(TEXT_ZLE));
        toolkit::setLabelText(Label12,
                              QString::fromUtf8(TEXT_OZNACIL_SI) + zobrazNazov(kliknute.NAZOV));
    }
}

// clearPick reports a selection change as well, so this can run with no row selected; the null
// check covers that.
void TForm1::ListBox1SelectionChange(bool) {
    if (!UHADNIM && !VYZNACM)
        return;
    const TMesto* mesto = vybraneMesto();
    if (mesto == nullptr)
        return;
    if (UHADNIM)
        posudVyber(*mesto);
    else
        ukazVyber(*mesto);
}

void TForm1::posudVyber(const TMesto& mesto) {
    if (!MACIEL())
        return;
    // Compares names, not indexes, so picking another city of the same name counts as right.
    if (mesto.NAZOV != POLEM[HLADANE]->NAZOV) {
        ++POCETKLIKOV;
        toolkit::setLabelText(Label10,
                              zobrazNazov(mesto.NAZOV) + QString::fromUtf8(TEXT_VYBER_ZLE));
        if (POCETKLIKOV >= PRAH_NAPOVEDY)
            Button6->setEnabled(true);
        return;
    }
    toolkit::setLabelText(Label10, zobrazNazov(mesto.NAZOV) + QString::fromUtf8(TEXT_VYBER_DOBRE));
    ZOBRAZMAPU(*C, BMP.get());
    mesto.KRESLIBOD(FARBA_ZELENA);
    NOVYCIEL();
    // The number of cities has not changed since the MACIEL() check, so NOVYCIEL has left a valid
    // index.
    POLEM[HLADANE]->KRESLIBOD(FARBA_ZLTA);
    // The new target may bear the name just picked; with the row still selected a click on
    // it would report nothing.
    ListBox1->clearPick();
}

void TForm1::Button6Click() {
    POCETKLIKOV = 0;
    ZOBRAZMAPU(*C, BMP.get());
    // Without a target, HLADANE may be -1 and must not index POLEM.
    if (MACIEL()) {
        const TMesto& stare = *POLEM[HLADANE];
        stare.KRESLIBOD(FARBA_ZELENA);
        toolkit::setLabelText(Label10, zobrazNazov(stare.NAZOV) + QString::fromUtf8(TEXT_UZ_DOBRE));
        NOVYCIEL();
        if (HLADAJM)
            toolkit::setLabelText(Label1, zobrazNazov(POLEM[HLADANE]->NAZOV));
        if (UHADNIM)
            POLEM[HLADANE]->KRESLIBOD(FARBA_ZLTA);
    } else {
        ziadneMesta();
    }
    toolkit::setLabelText(Label12, QString());
    Button6->setEnabled(false);
    ListBox1->clearPick();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The five mode buttons: picture, state, buttons and labels after each.
#include "atlas/mapa.h"
#include "support/window_fixture.h"
#include "window/stav_hry.h"

namespace {

// Three cities and no stray record: every one can be asked.
const std::string TRI_MESTA = "Nitra\n100 100\nBytča\n200 150\nZvolen\n300 200\n";

struct Rezim {
    const char* meno;
    QPushButton* Ui::TForm1::*tlacidlo;
    bool plnaMapa;
    bool ucenie, vyznac, hladaj, uhadni;
    bool vynulujKliky, casovac;
    QString label1; // empty: the target's name (find mode)
    QString label2;
};

class Rezimy : public WindowTest, public ::testing::WithParamInterface<Rezim> {};

TEST_P(Rezimy, ButtonSetsPictureStateControlsAndLabels) {
    const Rezim& r = GetParam();
    SCOPED_TRACE(r.meno);
    start(TRI_MESTA);
    // Leave traces for the button to clear: misses, red markers and texts from find mode.
    click(form->Button2);
    const TMesto& ciel = *POLEM[HLADANE];
    for (const auto& m : POLEM)
        if (m.get() != &ciel)
            clickMap(m->X, m->Y);
    ASSERT_EQ(POCETKLIKOV, 2);
    MYSX = 7;
    MYSY = 9;
    if (r.tlacidlo == &Ui::TForm1::Button2)
        click(form->Button4); // a mode's own button is disabled while it is on
    QPushButton* tlacidlo = form.get()->*r.tlacidlo;
    click(tlacidlo);

    // Red markers are gone; the picture is the blank or the full map.
    EXPECT_EQ(pixel(500, 500), mapColor(r.plnaMapa ? DataFolder::FULL : DataFolder::BLANK));
    EXPECT_EQ(UCENIE, r.ucenie);
    EXPECT_EQ(VYZNACM, r.vyznac);
    EXPECT_EQ(HLADAJM, r.hladaj);
    EXPECT_EQ(UHADNIM, r.uhadni);
    EXPECT_EQ(POCETKLIKOV, r.vynulujKliky ? 0 : 2);
    EXPECT_EQ(MYSX, r.ucenie ? 0 : 7);
    EXPECT_EQ(MYSY, r.ucenie ? 0 : 9);
    EXPECT_EQ(form->Timer1->enabled(), r.casovac);
    for (QPushButton* b :
         {form->Button1, form->Button2, form->Button3, form->Button4, form->Button5})
        EXPECT_EQ(b->isEnabled(), b != tlacidlo) << b->objectName().toStdString();
    EXPECT_FALSE(form->Button6->isEnabled());
    const QString otazka = r.label1.isNull() ? QString::fromUtf8(POLEM[HLADANE]->NAZOV) : r.label1;
    EXPECT_EQ(form->Label1->text(), otazka);
    EXPECT_EQ(form->Label2->text(), r.label2);
    EXPECT_EQ(form->Label10->text(), "");
    EXPECT_EQ(form->Label12->text(), "");

    // Only name mode marks its target yellow; nothing else is marked.
    for (const auto& m : POLEM) {
        const bool zlty = r.uhadni && m.get() == POLEM[HLADANE].get();
        EXPECT_EQ(pixel(m->X, m->Y) == FARBA_ZLTA, zlty) << m->NAZOV;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tlacidla, Rezimy,
    ::testing::Values(Rezim{"learning", &Ui::TForm1::Button1, false, true, false, false, false,
                            false, true, "", "Názov mesta"},
                      Rezim{"pointing", &Ui::TForm1::Button5, false, false, true, false, false,
                            false, false, "", "Názov mesta"},
                      Rezim{"find", &Ui::TForm1::Button2, false, false, false, true, false, true,
                            false, QString(), "Hľadaj mesto"},
                      Rezim{"name", &Ui::TForm1::Button3, false, false, false, false, true, true,
                            false, "??? Aké mesto je žltý bod na mape ???", ""},
                      Rezim{"full map", &Ui::TForm1::Button4, true, false, false, false, false,
                            false, false, " ", ""}));

TEST_F(WindowTest, FullMapViewIgnoresMapAndList) {
    start(TRI_MESTA);
    click(form->Button4);
    const QImage before = form->Image1->canvas().image();
    const QString label1 = form->Label1->text();
    for (const auto& m : POLEM)
        clickMap(m->X, m->Y);
    pick("Zvolen");
    hover(100, 100);
    QTest::qWait(30);
    EXPECT_EQ(form->Image1->canvas().image(), before);
    EXPECT_EQ(form->Label1->text(), label1);
    EXPECT_EQ(form->Label10->text(), "");
    EXPECT_EQ(POCETKLIKOV, 0);
}

TEST_F(WindowTest, ChoosingFindAgainDrawsAFreshTarget) {
    start(TRI_MESTA);
    // MT19937 seeded with 5489 gives 3499211612, 581869302, 3890346734, 3586334585, 545404204,
    // 4161255391; times 3 cities, the upper 32 bits are these table indices.
    GENERATOR.seed(5489);
    for (const std::int32_t ocakavany : {2, 0, 2, 2, 0, 2}) {
        click(form->Button2);
        EXPECT_EQ(HLADANE, ocakavany);
        EXPECT_EQ(form->Label1->text(), QString::fromUtf8(POLEM[ocakavany]->NAZOV));
        click(form->Button5);
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Judging answers: clicks in find mode, list picks in name mode, and the reveal button.
#include "atlas/mapa.h"
#include "support/window_fixture.h"
#include "window/stav_hry.h"

namespace {

const std::string TRI_MESTA = "Nitra\n100 100\nBytča\n200 150\nZvolen\n300 200\n";
// The same cities followed by an empty line: a stray empty record at (0, 0), last in the
// table and first in the list.
const std::string S_PRAZDNYM = TRI_MESTA + "\n";

class Odpovede : public WindowTest {
protected:
    const TMesto& ciel() const { return *POLEM[HLADANE]; }
    // The real cities whose name differs from the target's.
    std::vector<const TMesto*> zle() const {
        std::vector<const TMesto*> out;
        for (const auto& x : POLEM)
            if (x->NAZOV != "" && x->NAZOV != ciel().NAZOV)
                out.push_back(x.get());
        return out;
    }
    QString meno(const TMesto& m) const { return QString::fromUtf8(m.NAZOV); }
};

TEST_F(Odpovede, FindRightClickMarksGreenAndAsksTheNext) {
    start(TRI_MESTA);
    click(form->Button2);
    const TMesto& stary = ciel();
    EXPECT_EQ(form->Label1->text(), meno(stary));
    clickMap(stary.X + 2, stary.Y - 2); // within the zone
    EXPECT_EQ(pixel(stary.X, stary.Y), FARBA_ZELENA);
    EXPECT_EQ(markerBorder(stary.X, stary.Y), FARBA_OKRAJ);
    EXPECT_EQ(form->Label10->text(), meno(stary) + " - DOBRE");
    EXPECT_EQ(form->Label12->text(), "");
    EXPECT_EQ(form->Label1->text(), meno(ciel()));
    EXPECT_EQ(POCETKLIKOV, 0);
}

TEST_F(Odpovede, FindIgnoresClicksThreePixelsOffAndAnyButtonCounts) {
    start(TRI_MESTA);
    click(form->Button2);
    const TMesto& c = ciel();
    const QImage pred = form->Image1->canvas().image();
    for (auto [dx, dy] : {std::pair{3, 0}, {0, 3}, {-3, 0}, {0, -3}})
        clickMap(c.X + dx, c.Y + dy);
    EXPECT_EQ(form->Image1->canvas().image(), pred);
    EXPECT_EQ(form->Label10->text(), "");
    clickMap(c.X - 2, c.Y + 2, Qt::RightButton);
    EXPECT_EQ(form->Label10->text(), meno(c) + " - DOBRE");
}

TEST_F(Odpovede, FindWrongClicksLeaveRedMarkersUntilTheRightOne) {
    start(TRI_MESTA);
    click(form->Button2);
    const TMesto& c = ciel();
    const TMesto& zle = *this->zle()[0];
    for (int i = 0; i < 3; ++i)
        clickMap(zle.X, zle.Y);
    EXPECT_EQ(pixel(zle.X, zle.Y), FARBA_CERVENA);
    EXPECT_EQ(form->Label10->text(), meno(c) + " - ZLE");
    EXPECT_EQ(form->Label12->text(), "Označil si: " + meno(zle));
    EXPECT_EQ(form->Label1->text(), meno(c));
    EXPECT_EQ(POCETKLIKOV, 3);
    EXPECT_FALSE(form->Button6->isEnabled());
    // All three wrong cities red, then one right click leaves only green.
    for (const auto& m : POLEM)
        if (m.get() != &c)
            clickMap(m->X, m->Y);
    clickMap(c.X, c.Y);
    for (const auto& m : POLEM)
        EXPECT_EQ(pixel(m->X, m->Y) == FARBA_ZELENA, m.get() == &c) << m->NAZOV;
    EXPECT_EQ(pixel(zle.X, zle.Y), mapColor(DataFolder::BLANK));
}

TEST_F(Odpovede, MissesAddUpAcrossTargetsAndTheFifthOffersTheReveal) {
    start(TRI_MESTA);
    click(form->Button2);
    for (int miss = 1; miss <= 6; ++miss) {
        clickMap(zle()[0]->X, zle()[0]->Y);
        EXPECT_EQ(form->Button6->isEnabled(), miss >= 5) << miss;
        if (miss % 2 == 0)
            clickMap(ciel().X, ciel().Y); // a right answer keeps the count
    }
    EXPECT_EQ(POCETKLIKOV, 6);
    clickMap(ciel().X, ciel().Y);
    EXPECT_TRUE(form->Button6->isEnabled()); // stays offered after a right answer
    click(form->Button5);
    EXPECT_FALSE(form->Button6->isEnabled()); // until a mode is chosen
}

TEST_F(Odpovede, StrayRecordIsNeverAskedAndClickingItIsWrong) {
    start(S_PRAZDNYM);
    ASSERT_EQ(POLEM.size(), 4u);
    click(form->Button2);
    for (int i = 0; i < 200; ++i) {
        ASSERT_LT(HLADANE, 3);
        clickMap(ciel().X, ciel().Y);
    }
    clickMap(0, 0);
    EXPECT_EQ(form->Label10->text(), meno(ciel()) + " - ZLE");
    EXPECT_EQ(form->Label12->text(), "Označil si: ");
    EXPECT_EQ(pixel(0, 0), FARBA_CERVENA);
}

TEST_F(Odpovede, NameModeJudgesByNameAndMarksThePickedRow) {
    start(S_PRAZDNYM);
    click(form->Button3);
    const TMesto& c = ciel();
    EXPECT_EQ(pixel(c.X, c.Y), FARBA_ZLTA);
    const QImage pred = form->Image1->canvas().image();

    // The first row holds the stray record: picking it does nothing at all.
    ASSERT_EQ(form->ListBox1->item(0)->text(), "");
    pickRow(0);
    EXPECT_EQ(form->Label10->text(), "");
    EXPECT_EQ(POCETKLIKOV, 0);

    // A wrong pick changes only the status line and the count.
    const TMesto& prvy = *zle()[0];
    const TMesto& druhy = *zle()[1];
    pick(meno(prvy));
    EXPECT_EQ(form->Label10->text(), meno(prvy) + " - ZLE ");
    EXPECT_EQ(form->Image1->canvas().image(), pred);
    EXPECT_EQ(POCETKLIKOV, 1);
    // The same wrong row again, after another, is a further miss each time.
    pick(meno(druhy));
    pick(meno(prvy));
    EXPECT_EQ(POCETKLIKOV, 3);
    EXPECT_EQ(form->Label10->text(), meno(prvy) + " - ZLE ");
}

TEST_F(Odpovede, NameModeRightPickTurnsGreenAndMarksTheNextYellow) {
    start(TRI_MESTA);
    GENERATOR.seed(3);
    click(form->Button3);
    const TMesto& stary = ciel();
    pick(meno(stary));
    EXPECT_EQ(form->Label10->text(), meno(stary) + " - DOBRE ");
    EXPECT_EQ(form->Label1->text(), "??? Aké mesto je žltý bod na mape ???");
    // Green at the picked city unless the new target landed on it again.
    if (&ciel() != &stary) {
        EXPECT_EQ(pixel(stary.X, stary.Y), FARBA_ZELENA);
    }
    EXPECT_EQ(pixel(ciel().X, ciel().Y), FARBA_ZLTA);
}

TEST_F(Odpovede, NameModeAcceptsAnyRowWithTheTargetsName) {
    // Two cities share a name: either row is right, and green goes to the row picked.
    start("Nová Ves\n50 50\nNová Ves\n400 300\nA\n10 500\n\n");
    ASSERT_EQ(rows(), (QStringList{"", "A", "Nová Ves", "Nová Ves"}));
    click(form->Button3);
    while (ciel().NAZOV != "Nová Ves") {
        click(form->Button1);
        click(form->Button3);
    }
    const TMesto* riadok3 = static_cast<const TMesto*>(form->ListBox1->objectAt(3));
    pickRow(3);
    EXPECT_EQ(form->Label10->text(), "Nová Ves - DOBRE ");
    if (POLEM[HLADANE].get() != riadok3) {
        EXPECT_EQ(pixel(riadok3->X, riadok3->Y), FARBA_ZELENA);
    }
}

TEST_F(Odpovede, ArrowKeysJudgeEveryRowPassed) {
    start(S_PRAZDNYM);
    click(form->Button3);
    form->ListBox1->setFocus();
    pickRow(0); // the stray row: nothing
    int zle = 0;
    for (int r = 1; r < form->ListBox1->count(); ++r) {
        const std::string hladane = ciel().NAZOV;
        QTest::keyClick(form->ListBox1, Qt::Key_Down);
        ASSERT_EQ(form->ListBox1->currentRow(), r);
        const TMesto* m = static_cast<const TMesto*>(form->ListBox1->objectAt(r));
        if (m->NAZOV != hladane) {
            ++zle;
            EXPECT_EQ(POCETKLIKOV, zle);
            EXPECT_EQ(form->ListBox1->itemIndex(), r);
        } else {
            EXPECT_EQ(form->Label10->text(), meno(*m) + " - DOBRE ");
            EXPECT_EQ(form->ListBox1->itemIndex(), -1); // the next key picks from here
        }
    }
}

TEST_F(Odpovede, RevealRightAfterStartShowsTheFirstEntry) {
    start(TRI_MESTA);
    EXPECT_TRUE(form->Button6->isEnabled());
    click(form->Button6);
    EXPECT_EQ(pixel(100, 100), FARBA_ZELENA);
    EXPECT_EQ(form->Label10->text(), "Nitra - už DOBRE");
    EXPECT_EQ(form->Label1->text(), "Mesto"); // the new target is drawn, not shown
    EXPECT_EQ(form->Label12->text(), "");
    EXPECT_FALSE(form->Button6->isEnabled());
    for (const auto& m : POLEM)
        EXPECT_NE(pixel(m->X, m->Y), FARBA_ZLTA);
}

TEST_F(Odpovede, RevealInFindAndNameModes) {
    start(TRI_MESTA);
    click(form->Button2);
    for (int i = 0; i < 5; ++i)
        clickMap(zle()[0]->X, zle()[0]->Y);
    ASSERT_TRUE(form->Button6->isEnabled());
    const TMesto& stary = ciel();
    click(form->Button6);
    EXPECT_EQ(form->Label10->text(), meno(stary) + " - už DOBRE");
    EXPECT_EQ(form->Label1->text(), meno(ciel()));
    EXPECT_EQ(form->Label12->text(), "");
    EXPECT_EQ(POCETKLIKOV, 0);
    EXPECT_FALSE(form->Button6->isEnabled());

    click(form->Button3);
    // Alternate between two wrong rows, since a click on the current row reports nothing.
    for (int i = 0; i < 3; ++i) {
        pick(meno(*zle()[0]));
        pick(meno(*zle()[1]));
    }
    ASSERT_TRUE(form->Button6->isEnabled());
    const TMesto& hadany = ciel();
    click(form->Button6);
    EXPECT_EQ(POCETKLIKOV, 0);
    EXPECT_EQ(pixel(ciel().X, ciel().Y), FARBA_ZLTA);
    if (&ciel() != &hadany) {
        EXPECT_EQ(pixel(hadany.X, hadany.Y), FARBA_ZELENA);
    }
    EXPECT_EQ(form->Label10->text(), meno(hadany) + " - už DOBRE");
}

// Without a stray record every city can be asked and every row counts, the first included.
TEST_F(Odpovede, WithoutStrayRecordEveryCityAndRowCounts) {
    start(TRI_MESTA);
    click(form->Button2);
    bool poslednyOpytany = false;
    for (int i = 0; i < 300 && !poslednyOpytany; ++i) {
        poslednyOpytany = HLADANE == 2;
        clickMap(ciel().X, ciel().Y);
    }
    EXPECT_TRUE(poslednyOpytany);
    click(form->Button3);
    ASSERT_EQ(form->ListBox1->item(0)->text(), "Bytča");
    while (ciel().NAZOV != "Bytča") {
        click(form->Button1);
        click(form->Button3);
    }
    pickRow(0);
    EXPECT_EQ(form->Label10->text(), "Bytča - DOBRE ");
}

// With no cities the quiz asks nothing and ignores answers, and tells why.
TEST_F(Odpovede, EmptyTableAsksNothing) {
    for (const std::string& body : {std::string(""), std::string("\n")}) {
        start(body);
        for (QPushButton* b : {form->Button6, form->Button2, form->Button3}) {
            click(b);
            EXPECT_EQ(form->Label10->text(), "Nie sú načítané žiadne mestá.");
            clickMap(0, 0);
            if (form->ListBox1->count() > 0)
                pickRow(0);
            EXPECT_EQ(POCETKLIKOV, 0);
        }
        EXPECT_EQ(form->Label1->text(), "??? Aké mesto je žltý bod na mape ???");
        EXPECT_EQ(pixel(0, 0), mapColor(DataFolder::BLANK));
        click(form->Button2);
        EXPECT_EQ(form->Label1->text(), "");
        close();
    }
}

} // namespace

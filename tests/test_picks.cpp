// SPDX-License-Identifier: GPL-3.0-or-later
// Picks in the city list through the window system, as a player's clicks arrive: after a
// right answer, a reveal or a mode button no row stays selected, so any row can be picked
// next; a double click stays one pick.
#include "atlas/mapa.h"
#include "support/window_fixture.h"
#include "window/stav_hry.h"

#include <QSignalSpy>

namespace {

class Vyber : public WindowTest {
protected:
    // Where the row lies in the window, scrolled into view.
    QPoint inWindow(int row) {
        toolkit::SortedList* list = form->ListBox1;
        list->scrollToItem(list->item(row));
        const QRect place = list->visualItemRect(list->item(row));
        return list->viewport()->mapTo(form.get(), place.center());
    }
    void clickRow(int row) {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(row));
    }
    void doubleClickRow(int row) {
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(row));
    }
    int rowOf(const char* name) {
        return form->ListBox1->row(form->ListBox1->findItems(name, Qt::MatchExactly).first());
    }
};

// With one city every target is that city: before, its row stayed selected after the first
// right answer and every later click on it did nothing.
TEST_F(Vyber, NameModeTheSameRowIsRightAgainAndAgain) {
    start("Nitra\n100 100\n");
    click(form->Button3);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        form->Label10->clear();
        clickRow(0);
        EXPECT_EQ(form->Label10->text(), "Nitra - DOBRE ");
        EXPECT_EQ(form->ListBox1->itemIndex(), -1);
        EXPECT_EQ(pixel(100, 100), FARBA_ZLTA); // the new target, the same city
    }
    EXPECT_EQ(POCETKLIKOV, 0);
}

// A wrong row stays selected: a click on it again counts only after another row was picked.
TEST_F(Vyber, NameModeWrongRowCountsAgainOnlyAfterAnother) {
    start("Nitra\n100 100\nBytča\n200 150\nZvolen\n300 200\n");
    click(form->Button3);
    std::vector<int> wrong;
    for (int r = 0; r < 3; ++r)
        if (form->ListBox1->objectAt(r) != POLEM[HLADANE].get())
            wrong.push_back(r);
    clickRow(wrong[0]);
    clickRow(wrong[0]);
    EXPECT_EQ(POCETKLIKOV, 1);
    EXPECT_EQ(form->ListBox1->itemIndex(), wrong[0]);
    clickRow(wrong[1]);
    clickRow(wrong[0]);
    EXPECT_EQ(POCETKLIKOV, 3);
}

// The row left selected by a wrong pick in name mode can be pointed at in pointing mode.
TEST_F(Vyber, PointingModeTakesTheRowLeftFromNameMode) {
    start("Nitra\n100 100\nBytča\n200 150\nZvolen\n300 200\n");
    click(form->Button3);
    const int zly = rowOf(POLEM[HLADANE]->NAZOV == "Zvolen" ? "Nitra" : "Zvolen");
    clickRow(zly);
    ASSERT_EQ(POCETKLIKOV, 1);
    click(form->Button5);
    EXPECT_EQ(form->ListBox1->itemIndex(), -1);
    clickRow(zly);
    const auto* mesto = static_cast<const TMesto*>(form->ListBox1->objectAt(zly));
    EXPECT_EQ(form->Label1->text(), QString::fromUtf8(mesto->NAZOV));
    EXPECT_EQ(pixel(mesto->X, mesto->Y), FARBA_ZLTA);
}

// Every mode button and the reveal leave no row selected, and the report of clearing it is
// ignored: no count, no text, no marker.
TEST_F(Vyber, ButtonsLeaveNoRowSelected) {
    start("Nitra\n100 100\nBytča\n200 150\nZvolen\n300 200\n");
    for (QPushButton* b : {form->Button1, form->Button2, form->Button3, form->Button4,
                           form->Button5, form->Button6}) {
        SCOPED_TRACE(b->objectName().toStdString());
        click(b == form->Button4 ? form->Button5 : form->Button4); // picks are not judged there
        clickRow(1);
        ASSERT_EQ(form->ListBox1->itemIndex(), 1);
        b->setEnabled(true); // the reveal is offered only after five misses
        click(b);
        EXPECT_EQ(form->ListBox1->itemIndex(), -1);
        EXPECT_TRUE(form->ListBox1->selectedItems().isEmpty());
        EXPECT_EQ(POCETKLIKOV, 0);
    }
}

// A double click is one pick: Qt delivers no second press on the row just pressed, though
// the first press, a right answer, left no row selected.
TEST_F(Vyber, DoubleClickIsOnePick) {
    start("Nitra\n100 100\nBytča\n200 150\n");
    QSignalSpy reports(form->ListBox1, &toolkit::SortedList::selectionChange);
    click(form->Button3);
    const int spravny = rowOf(POLEM[HLADANE]->NAZOV.c_str());
    reports.clear();
    doubleClickRow(spravny);
    // One pick by the player, and the program clearing it (reported inside the pick's own).
    ASSERT_EQ(reports.size(), 2);
    EXPECT_NE(reports[0][0].toBool(), reports[1][0].toBool());
    EXPECT_EQ(POCETKLIKOV, 0);
    EXPECT_EQ(form->ListBox1->itemIndex(), -1);

    click(form->Button5);
    reports.clear();
    doubleClickRow(0);
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(form->ListBox1->itemIndex(), 0);
    const auto* mesto = static_cast<const TMesto*>(form->ListBox1->objectAt(0));
    EXPECT_EQ(pixel(mesto->X, mesto->Y), FARBA_ZLTA);
}

// A hand that moves a little while the button is down still makes one pick, though the pick
// cleared the selection under the pointer.
TEST_F(Vyber, ShakyClickIsOnePick) {
    start("Nitra\n100 100\nBytča\n200 150\n");
    click(form->Button3);
    const int spravny = rowOf(POLEM[HLADANE]->NAZOV.c_str());
    QSignalSpy reports(form->ListBox1, &toolkit::SortedList::selectionChange);
    const QPoint at = inWindow(spravny);
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(form->windowHandle(), at + QPoint(2, 1));
    QTest::mouseMove(form->windowHandle(), at + QPoint(3, 1));
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, at + QPoint(3, 1));
    EXPECT_EQ(reports.size(), 2);
    EXPECT_EQ(POCETKLIKOV, 0);
    EXPECT_EQ(form->ListBox1->itemIndex(), -1);
}

} // namespace

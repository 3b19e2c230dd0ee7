// SPDX-License-Identifier: GPL-3.0-or-later
// Learning (hover names) and pointing (a picked name marked on the map).
#include "atlas/mapa.h"
#include "support/window_fixture.h"
#include "window/stav_hry.h"

namespace {

const std::string MESTA = "Roh\n1 1\nNitra\n100 100\nBytča\n200 150\nZvolen\n300 200\n\n";

class Ucenie : public WindowTest {
protected:
    // Whether the question line comes to show the name within a few timer periods.
    bool shows(const QString& name) {
        return QTest::qWaitFor([&] { return form->Label1->text() == name; }, 1000);
    }
};

TEST_F(Ucenie, HoverShowsTheNameWithinATimerPeriodAndKeepsIt) {
    start(MESTA);
    click(form->Button1);
    EXPECT_TRUE(form->Timer1->enabled());
    // The pointer starts at (0, 0): a city within 2 pixels of the corner shows at once.
    EXPECT_TRUE(shows("Roh"));
    hover(101, 98);
    EXPECT_TRUE(shows("Nitra"));
    hover(400, 400); // empty map: the last name stays
    QTest::qWait(40);
    EXPECT_EQ(form->Label1->text(), "Nitra");
    hover(203, 150); // 3 pixels off Bytča
    QTest::qWait(40);
    EXPECT_EQ(form->Label1->text(), "Nitra");
    hover(202, 152);
    EXPECT_TRUE(shows("Bytča"));
    EXPECT_EQ(MYSX, 202);
    EXPECT_EQ(MYSY, 152);
}

TEST_F(Ucenie, OutsideLearningMovesChangeNothingAndTheTimerIsOff) {
    start(MESTA);
    for (QPushButton* b : {form->Button5, form->Button2, form->Button3, form->Button4}) {
        click(b);
        EXPECT_FALSE(form->Timer1->enabled());
        const QString before = form->Label1->text();
        hover(100, 100);
        QTest::qWait(25);
        EXPECT_EQ(form->Label1->text(), before);
        EXPECT_EQ(MYSX, 0);
    }
    click(form->Button1);
    hover(100, 100);
    click(form->Button5); // leaving learning stops the timer
    EXPECT_FALSE(form->Timer1->enabled());
}

TEST_F(Ucenie, PointingMarksOnlyTheLastPickedCity) {
    start(MESTA);
    click(form->Button5);
    pick("Nitra");
    EXPECT_EQ(form->Label1->text(), "Nitra");
    EXPECT_EQ(pixel(100, 100), FARBA_ZLTA);
    EXPECT_EQ(markerBorder(100, 100), FARBA_OKRAJ);
    pick("Zvolen");
    EXPECT_EQ(form->Label1->text(), "Zvolen");
    EXPECT_EQ(pixel(300, 200), FARBA_ZLTA);
    EXPECT_EQ(pixel(100, 100), mapColor(DataFolder::BLANK));
    // The first row is the stray empty record: nothing happens.
    const QImage before = form->Image1->canvas().image();
    pickRow(0);
    EXPECT_EQ(form->Label1->text(), "Zvolen");
    EXPECT_EQ(form->Image1->canvas().image(), before);
}

} // namespace

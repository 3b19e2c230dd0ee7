// SPDX-License-Identifier: GPL-3.0-or-later
// The window's fixed layout: every control where the layout puts it, with its text and font.
#include "support/window_fixture.h"

#include <QFontInfo>

namespace {

// Each test starts the window through the fixture with a one-city list, then reads geometry, text,
// palette and font from the live widgets. The expected values stand in local tables, one row per
// widget, and a loop compares each row under a SCOPED_TRACE that names the widget in a failure.
// start() has to run before the tables are built, since their rows hold pointers taken from form.
// The numbers are pixels, so a control moved, renamed or restyled in the layout needs its row here
// changed with it.
class Rozlozenie : public WindowTest {};

TEST_F(Rozlozenie, WindowHasItsCaptionPlaceSizeAndColour) {
    start("Nitra\n1 2\n");
    EXPECT_EQ(form->windowTitle(), "Kolvara");
    EXPECT_EQ(form->objectName(), "Form1");
    EXPECT_EQ(form->pos(), QPoint(27, 96));    // the outer corner
    EXPECT_EQ(form->size(), QSize(1300, 588)); // the client area
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(105, 209, 239));
    // The palette tells only which colour was asked for; this renders the window and reads a pixel
    // near the right edge, to the right of the title label.
    EXPECT_EQ(form->grab().toImage().pixelColor(1290, 10), QColor(105, 209, 239));
}

TEST_F(Rozlozenie, ControlsStandWhereDesigned) {
    start("Nitra\n1 2\n");
    struct Ovladac {
        QWidget* w;
        QRect place; // labels size themselves: only their corner is fixed
        bool label;
        QString text;
    } controls[] = {
        {form->Image1, {0, 0, 770, 580}, false, {}},
        {form->Button1, {784, 56, 88, 25}, false, "Učenie"},
        {form->Button2, {784, 120, 88, 25}, false, "Hľadaj mesto"},
        {form->Button3, {784, 152, 88, 25}, false, "Uhádni mesto"},
        {form->Button4, {784, 184, 88, 25}, false, "Celá mapa"},
        {form->Button5, {784, 88, 88, 25}, false, "Vyznač mesto"},
        {form->Button6, {880, 224, 56, 17}, false, "Neviem"},
        {form->ListBox1, {784, 280, 256, 284}, false, {}},
        {form->Label1, {784, 248, 0, 0}, true, "Mesto"},
        {form->Label2, {784, 224, 0, 0}, true, "Názov mesta:"},
        {form->Label3, {884, 64, 0, 0}, true, "(prechádzaj myšou po mape)"},
        {form->Label4,
         {884, 160, 0, 0},
         true,
         "(priraď k vyznačenému  bodu na mape mesto z ponuky)"},
        {form->Label5, {884, 127, 0, 0}, true, "(k vypísanému mestu priraď bod na mape)"},
        {form->Label6, {792, 0, 0, 0}, true, "Kolvara"},
        {form->Label7, {884, 192, 0, 0}, true, "(zobrazí mapu so všetkými vyznačenými mestami)"},
        {form->Label9, {884, 96, 0, 0}, true, "(klikni na mesto v ponuke, označí sa ti na mape)"},
        {form->Label10, {1048, 304, 0, 0}, true, ""},
        {form->Label11, {1048, 280, 0, 0}, true, "Stav:"},
        {form->Label12, {1048, 328, 0, 0}, true, ""},
        {form->Label13,
         {952, 224, 0, 0},
         true,
         "(po 5tich neúspešných pokusoch  kliknutím zobrazí  správne)"},
        {form->Label14, {1048, 544, 0, 0}, true, "Vyrobené na učenie sa na predmet Geografia"},
        {form->Label15, {1048, 565, 0, 0}, true, "sídiel z poskytnutých máp od vyučujúcich!"},
    };
    for (const Ovladac& c : controls) {
        SCOPED_TRACE(c.w->objectName().toStdString());
        if (c.label) {
            // Only the corner is compared, so the zero sizes in the label rows are never checked.
            EXPECT_EQ(c.w->pos(), c.place.topLeft());
            // The unchecked cast relies on the label flag being true for QLabel rows only.
            EXPECT_EQ(static_cast<QLabel*>(c.w)->text(), c.text);
            // self-sized, and inside the window
            EXPECT_EQ(c.w->size(), c.w->sizeHint());
            EXPECT_LE(c.w->geometry().right(), 1300);
        } else {
            EXPECT_EQ(c.w->geometry(), c.place);
            // The picture and the list give null here, so their empty text is not compared.
            if (auto* b = qobject_cast<QPushButton*>(c.w)) {
                EXPECT_EQ(b->text(), c.text);
            }
        }
    }
    // Label8 has no row in the table: it must show some text, but neither wording nor place is
    // pinned.
    EXPECT_FALSE(form->Label8->text().isEmpty());
    // Tab order does not follow the button numbers: the list comes between Button3 and Button4.
    const QWidget* order[] = {form->Button1, form->Button2, form->Button3, form->ListBox1,
                              form->Button4, form->Button5, form->Button6};
    // The focus chain runs through all widgets of the window, labels included, so those that Tab
    // does not stop at are stepped over. Only the policy is looked at, so a disabled button still
    // counts as a stop.
    auto nextTabStop = [](const QWidget* w) {
        QWidget* next = w->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    };
    // Seven widgets give six neighbouring pairs; where Tab goes after Button6 is not checked.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_EQ(nextTabStop(order[i]), order[i + 1]) << i;
}

TEST_F(Rozlozenie, FontsHaveTheirPixelHeightsFacesAndColours) {
    start("Nitra\n1 2\n");
    struct Pismo {
        QWidget* label;
        int pixels;
        bool bold;
        QString face; // the Debian look-alike that fontconfig must have picked
        QColor colour;
    } fonts[] = {
        {form->Label1, 27, true, "Liberation Serif", QColor(255, 0, 0)},
        {form->Label6, 35, true, "Comic Neue", QColor(0, 0, 255)},
        {form->Label10, 16, false, "Liberation Serif", QColor(255, 0, 255)},
        {form->Label12, 16, false, "Liberation Serif", QColor(0, 0, 128)},
        {form->Label3, 12, false, "Liberation Sans", QColor(0, 0, 0)},
        {form->ListBox1, 12, false, "Liberation Sans", QColor(0, 0, 0)},
    };
    for (const Pismo& f : fonts) {
        SCOPED_TRACE(f.label->objectName().toStdString());
        // QFontInfo describes the font actually matched, while font() returns the one requested,
        // so a substituted face shows up here.
        const QFontInfo info(f.label->font());
        EXPECT_EQ(info.pixelSize(), f.pixels);
        EXPECT_EQ(info.bold(), f.bold);
        EXPECT_EQ(info.family(), f.face);
        EXPECT_EQ(f.label->palette().color(QPalette::WindowText), f.colour);
        // One family, and an installed one: a missing one would send every match of the font
        // through fontconfig's substitutes.
        EXPECT_EQ(f.label->font().families(), QStringList{f.face});
    }
}

} // namespace

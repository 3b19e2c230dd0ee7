// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/window_fixture.h"

#include "toolkit/error_dialog.h"
#include "window/stav_hry.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// Drives a real TForm1 with mouse events and reads back its list rows and map pixels. start()
// writes the data files before open() creates and shows the form, and the form must exist before
// anything clicks, picks or reads a pixel. From construction to destruction an error prompt is
// answered at once and its text is added to dialogs, so no test waits on a modal box.
WindowTest::WindowTest() {
    toolkit::setErrorPrompt([this](const QString& message) {
        dialogs << message;
        return toolkit::ErrorChoice::Continue;
    });
}

WindowTest::~WindowTest() {
    // The form goes first, while the prompt handler that captures this is still installed.
    close();
    toolkit::setErrorPrompt(nullptr);
}

void WindowTest::start(const std::string& body, bool withMaps) {
    folder.write(QStringLiteral("body.txt"), body);
    if (withMaps)
        folder.writeMaps();
    open();
}

void WindowTest::open() {
    // The new form is built before the assignment destroys an earlier one, so call close() first
    // where the two must not overlap.
    form = std::make_unique<TForm1>();
    form->runCreate();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
}

void WindowTest::close() {
    form.reset();
}

void WindowTest::click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// QTest takes the point (0, 0) for "the middle of the widget", so the events are sent here.
void WindowTest::clickMap(int x, int y, Qt::MouseButton button) {
    const QPointF at(x, y);
    const QPointF global = form->Image1->mapToGlobal(at);
    // The press counts its own button among those held and the release does not, as Qt reports a
    // real click.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(form->Image1, &press);
    QApplication::sendEvent(form->Image1, &release);
}

// Moves go through the window system, as a real pointer's do, so they reach the map only
// while it tracks the mouse with no button held; (0, 0) is sent straight to the map instead.
void WindowTest::hover(int x, int y) {
    const QPoint at(x, y);
    if (!at.isNull()) {
        QTest::mouseMove(form->windowHandle(), form->Image1->mapTo(form.get(), at));
        return;
    }
    QMouseEvent move(QEvent::MouseMove, QPointF(at), form->Image1->mapToGlobal(QPointF(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->Image1, &move);
}

int WindowTest::pick(const QString& text) {
    const QList<QListWidgetItem*> found = form->ListBox1->findItems(text, Qt::MatchExactly);
    EXPECT_FALSE(found.isEmpty()) << text.toStdString();
    // EXPECT_FALSE does not return, so this keeps first() from being called on an empty list.
    if (found.isEmpty())
        return -1;
    // Of several rows with the same text this takes the first; pickRow() reaches the others.
    const int row = form->ListBox1->row(found.first());
    pickRow(row);
    return row;
}

void WindowTest::pickRow(int row) {
    toolkit::SortedList* list = form->ListBox1;
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr);
    // A row scrolled out of sight has its rectangle outside the viewport, where a click would miss
    // it, so it is brought into view before being measured.
    list->scrollToItem(item);
    const QRect place = list->visualItemRect(item);
    // visualItemRect() is in viewport coordinates, hence the click on the viewport and not on the
    // list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
}

QStringList WindowTest::rows() const {
    QStringList texts;
    for (int i = 0; i < form->ListBox1->count(); ++i)
        texts << form->ListBox1->item(i)->text();
    return texts;
}

toolkit::Color WindowTest::pixel(int x, int y) const {
    return form->Image1->canvas().pixel(x, y);
}

bool WindowTest::showsBlankMapAt(int x, int y) const {
    return pixel(x, y) == mapColor(DataFolder::BLANK);
}

toolkit::Color mapColor(QRgb rgb) {
    return toolkit::fromQRgb(rgb);
}

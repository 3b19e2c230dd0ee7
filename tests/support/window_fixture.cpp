#include "support/window_fixture.h"

#include "toolkit/error_dialog.h"
#include "window/stav_hry.h"

#include <QTest>

WindowTest::WindowTest() {
    toolkit::setErrorPrompt([this](const QString& message) {
        dialogs << message;
        return toolkit::ErrorChoice::Continue;
    });
}

WindowTest::~WindowTest() {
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

void WindowTest::clickMap(int x, int y, Qt::MouseButton button) {
    QTest::mouseClick(form->Image1, button, Qt::NoModifier, QPoint(x, y));
}

void WindowTest::hover(int x, int y) {
    QTest::mouseMove(form->Image1, QPoint(x, y));
}

int WindowTest::pick(const QString& text) {
    const QList<QListWidgetItem*> found = form->ListBox1->findItems(text, Qt::MatchExactly);
    EXPECT_FALSE(found.isEmpty()) << text.toStdString();
    if (found.isEmpty())
        return -1;
    const int row = form->ListBox1->row(found.first());
    pickRow(row);
    return row;
}

void WindowTest::pickRow(int row) {
    toolkit::SortedList* list = form->ListBox1;
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr);
    list->scrollToItem(item);
    const QRect place = list->visualItemRect(item);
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

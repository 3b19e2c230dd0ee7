// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor_fixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTableView>

#include "toolkit/qt_translation.h"

QImage patternPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool grid = x % 50 == 0 || y % 50 == 0;
            picture.setPixel(
                x, y, grid ? qRgb(90, 90, 90) : qRgb(255 * x / width, 255 * y / height, 200));
        }
    }
    return picture;
}

void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

EditorTest::EditorTest() {
    // Qt's own texts in Slovak, as the editor's main() has them.
    static const bool translated = !toolkit::installQtTranslation(*qApp).isEmpty();
    EXPECT_TRUE(translated) << "qtbase_sk.qm not found (qt6-translations-l10n)";
    window = std::make_unique<editor::EditorWindow>();
    window->dialogs.ask = [this](const QString& text, QMessageBox::StandardButtons) {
        asked << text;
        if (answers.empty())
            return QMessageBox::Save;
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    };
    window->dialogs.tell = [this](const QString& text) { told << text; };
    window->dialogs.chooseFolder = [this] { return folderToChoose; };
    window->dialogs.chooseQuizFile = [this] { return folderToChoose; };
    window->dialogs.choosePicture = [this] { return pictureToChoose; };
    window->dialogs.chooseQuiz = [this] { return folderToChoose; };
    window->dialogs.chooseColour = [](QColor) { return QColor(Qt::black); };
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

EditorTest::~EditorTest() {
    // Whatever the test left unsaved is dropped without a question.
    window->quiz().markSaved();
    window.reset();
}

QString EditorTest::writePicture(const QString& name, const QImage& picture) const {
    const QString path = folder.path(name);
    EXPECT_TRUE(picture.save(path));
    return path;
}

void EditorTest::openPlainPicture() {
    ASSERT_TRUE(window->openPicture(writePicture("mapa.png", patternPicture(770, 580))));
}

QPoint EditorTest::at(QPoint pixel) const {
    return window->map()->toWidget(pixel);
}

void EditorTest::clickPixel(QPoint pixel) {
    QTest::mouseClick(window->map(), Qt::LeftButton, {}, at(pixel));
}

void EditorTest::addPlace(QPoint pixel, const QString& name) {
    clickPixel(pixel);
    QLineEdit* field = window->map()->nameField();
    ASSERT_NE(field, nullptr) << "no name field after a click on an empty spot";
    typeText(field, name);
    QTest::keyClick(field, Qt::Key_Return);
}

void EditorTest::dragPixel(QPoint from, QPoint to) {
    editor::MapView* view = window->map();
    QTest::mousePress(view, Qt::LeftButton, {}, at(from));
    // Through a point on the way, as a hand moves.
    QTest::mouseMove(view, (at(from) + at(to)) / 2);
    QTest::mouseMove(view, at(to));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(to));
}

void EditorTest::key(Qt::Key k, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QTest::keyClick(target, k, modifiers);
}

QStringList EditorTest::rows() const {
    QStringList out;
    const QAbstractItemModel* model = window->list()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        out << QStringLiteral("%1 %2 %3")
                   .arg(model->index(r, 0).data().toString(), model->index(r, 1).data().toString(),
                        model->index(r, 2).data().toString());
    }
    return out;
}

bool EditorTest::clickFinding(const QString& text) {
    window->refreshNow();
    QListWidget* list = window->findingsList();
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().contains(text)) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(i)).center());
            return true;
        }
    }
    return false;
}

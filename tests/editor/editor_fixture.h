// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/editor_window.h"
#include "editor/map_view.h"
#include "support/data_folder.h"

#include <QStringList>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

// A map picture whose every pixel tells where it lies, so that a moved or scaled picture
// shows: red from x, green from y, on a grey grid.
QImage patternPicture(int width, int height);

// Types the text into the widget key by key, as a keyboard with Slovak letters does.
void typeText(QWidget* widget, const QString& text);

// The editor window, shown offscreen. Its questions are answered from `answers` (Save when
// none is left), its messages are kept in `told`, and the folder and picture dialogs give
// what the test put in `folderToChoose` and `pictureToChoose`.
class EditorTest : public ::testing::Test {
protected:
    EditorTest();
    ~EditorTest() override;

    editor::Quiz& quiz() { return window->quiz(); }
    editor::MapView* map() { return window->map(); }

    // Writes a picture into the data folder; returns its path.
    QString writePicture(const QString& name, const QImage& picture) const;
    // Opens a new quiz on a 770 × 580 picture.
    void openPlainPicture();

    // The widget position inside the map pixel (its centre, or an offset from its corner).
    QPoint at(QPoint pixel) const;
    void clickPixel(QPoint pixel);
    // A click on an empty spot, the name typed and Enter.
    void addPlace(QPoint pixel, const QString& name);
    void dragPixel(QPoint from, QPoint to);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    QStringList rows() const;
    // Clicks the first line of the findings list that holds the text; false when none does.
    bool clickFinding(const QString& text);

    DataFolder folder;
    std::unique_ptr<editor::EditorWindow> window;
    std::deque<QMessageBox::StandardButton> answers;
    QStringList asked;
    QStringList told;
    QString folderToChoose;
    QString pictureToChoose;
};

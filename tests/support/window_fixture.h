// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/data_folder.h"
#include "toolkit/color.h"
#include "window/unit1.h"

#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// The real quiz window, started in a data folder of the test's own. The error dialog is
// answered with OK and its messages are kept for the test to check.
class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;

    // Writes body.txt (and, unless told otherwise, both maps), then opens the window.
    void start(const std::string& body, bool withMaps = true);
    // Opens the window on whatever the folder holds.
    void open();
    void close();

    void click(QPushButton* button);
    void clickMap(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    void hover(int x, int y);
    // Selects the list row with this text, by a mouse click on it; returns its row.
    int pick(const QString& text);
    void pickRow(int row);
    QStringList rows() const;

    toolkit::Color pixel(int x, int y) const;
    // The colour of a marker's border at the city's point (x, y).
    toolkit::Color markerBorder(int x, int y) const { return pixel(x - 5, y - 5); }
    bool showsBlankMapAt(int x, int y) const;

    DataFolder folder;
    std::unique_ptr<TForm1> form;
    QStringList dialogs;
};

// The colour of a blank or full map pixel as the canvas holds it.
toolkit::Color mapColor(QRgb rgb);

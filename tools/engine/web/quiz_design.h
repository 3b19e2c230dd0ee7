// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <vector>

namespace engine::web {

// One control of the quiz window as its layout (src/window/unit1.ui) designs it.
struct DesignedControl {
    QString name; // Button1, Label10, ...
    QString kind; // QPushButton, QLabel, ...
    QRect geometry;
    QString text;
    QColor textColor; // invalid: the default
};

// The quiz window's layout, read from the same unit1.ui the window is built from.
struct QuizDesign {
    QString title;
    QColor background;
    std::vector<DesignedControl> controls;

    // The control of that name; throws std::out_of_range when the layout has none.
    const DesignedControl& control(const QString& name) const;
};

const QuizDesign& quizDesign();

} // namespace engine::web

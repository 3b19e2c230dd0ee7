// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's ways to a quiz file (NAME.kolvara) beside a quiz folder: the dialogs of
// "Uložiť ako…" and "Otvoriť kvíz…", and files dropped on the window.
#include <QString>
#include <functional>

class QWidget;

namespace editor {

// The quiz file to save to: NAME.kolvara, the suffix added where it was not typed.
QString chooseQuizFileToSave(QWidget* parent);

// What to open: a quiz file, or a quiz folder by its body.txt.
QString chooseQuizToOpen(QWidget* parent);

// Opens a local file or folder dropped on the window with open.
void acceptDroppedFiles(QWidget* window, std::function<void(const QString&)> open);

} // namespace editor

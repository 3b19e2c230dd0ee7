// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's ways to a quiz file (NAME.kolvara) beside a quiz folder: the dialogs of
// "Uložiť ako…" and "Otvoriť kvíz…", and files dropped on the window.
#include <QString>
#include <functional>

class QWidget;

namespace editor {

// Where to save: NAME.kolvara (the first choice), or a folder of the name typed.
QString chooseSaveTarget(QWidget* parent);

// What to open: a quiz file, or a quiz folder by its body.txt.
QString chooseQuizToOpen(QWidget* parent);

// Opens a local file or folder dropped on the window with open.
void acceptDroppedFiles(QWidget* window, std::function<void(const QString&)> open);

} // namespace editor

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QCoreApplication;

namespace toolkit {

// Installs Qt's own Slovak texts (qtbase_sk.qm: the file dialogs, the standard buttons, the
// context menus), whatever the system's language: every program of Kolvara speaks Slovak.
// Looks where Qt keeps its translations, then in translations/ beside the program and beside
// it (a Windows folder). Returns the file loaded, empty when none was found (Qt's English
// stays).
QString installQtTranslation(QCoreApplication& application);

} // namespace toolkit

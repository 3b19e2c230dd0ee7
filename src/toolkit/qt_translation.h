// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QCoreApplication;

namespace toolkit {

// Installs Qt's own Slovak texts (qtbase_sk.qm: the file dialogs, the context menus),
// whatever the system's language: every program of Kolvara speaks Slovak. Looks where Qt
// keeps its translations, then in translations/ beside the program and beside it (a Windows
// folder). The standard buttons (Uložiť, Zrušiť, Áno, ...), which that file lacks, come from
// a small table of our own. Returns the file loaded, empty when none was found.
QString installQtTranslation(QCoreApplication& application);

} // namespace toolkit

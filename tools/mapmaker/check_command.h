// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace mapmaker {

// check: the findings on a quiz folder, one per line, and the summary.
int runCheck(const QStringList& args);
QString checkHelp();

} // namespace mapmaker

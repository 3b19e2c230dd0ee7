// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace mapmaker {

// web: the quiz of a folder as one web page.
int runWeb(const QStringList& args);
QString webHelp();

} // namespace mapmaker

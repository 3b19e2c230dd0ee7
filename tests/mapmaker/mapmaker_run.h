// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/data_folder.h"

#include <QString>
#include <QStringList>

// What one run of kolvara-mapmaker gave.
struct ToolRun {
    int status = -1;
    QString out;
    QString err;
    // The lines of stdout that report a finding (all but the closing summary).
    QStringList findings() const;
};

// Runs in workingDirectory when one is given, else in the test's own.
ToolRun runMapmaker(const QStringList& arguments, const QString& workingDirectory = {});

QString sourcePath(const QString& relative);

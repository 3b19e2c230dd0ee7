// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker_run.h"

#include <QProcess>
#include <gtest/gtest.h>

QStringList ToolRun::findings() const {
    QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("Výsledok:")); });
    return lines;
}

ToolRun runMapmaker(const QStringList& arguments, const QString& workingDirectory) {
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(KOLVARA_MAPMAKER), arguments);
    ToolRun run;
    if (!process.waitForFinished(120000)) {
        ADD_FAILURE() << "kolvara-mapmaker did not finish";
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString sourcePath(const QString& relative) {
    return QStringLiteral(KOLVARA_SOURCE_DIR "/") + relative;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "opener/launch.h"

#include "engine/quiz/quiz_cache.h"

#include "atlas/body_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace opener {

// Starts the quiz program as a separate process with the quiz's folder as its working directory.
// openQuiz turns a path into a folder, unpacking a quiz file first, and startQuizIn checks that
// folder, finds the executable through quizProgram and launches it. Failures come back as text in
// Started::error, so callers must test ok().
QString quizProgram() {
#ifdef _WIN32
    const QString name = QStringLiteral("kolvara.exe");
    // The portable folder and the installation keep the programs in program\.
    const QStringList beside = {QStringLiteral("."), QStringLiteral("program")};
#else
    const QString name = QStringLiteral("kolvara");
    const QStringList beside = {QStringLiteral(".")};
#endif
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& dir : beside) {
        const QFileInfo info(QDir(here.filePath(dir)).filePath(name));
        // A candidate that is this very program is passed over, or it would start itself again.
        // Canonical paths make a link to it count too.
        if (info.isFile() && info.isExecutable() &&
            info.canonicalFilePath() !=
                QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
            return info.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("kolvara"));
}

Started startQuizIn(const QString& folder) {
    Started started;
    started.folder = QDir(folder).absolutePath();
    // Checked before the launch, because what goes wrong inside a detached process is not reported
    // back here.
    if (!QFileInfo(QDir(folder).filePath(QString::fromStdString(SUBOR_BODY))).isFile()) {
        started.error = QStringLiteral("Priečinok %1 nie je kvíz: chýba v ňom súbor body.txt.")
                            .arg(QDir::toNativeSeparators(folder));
        return started;
    }
    const QString program = quizProgram();
    if (program.isEmpty()) {
        started.error = QStringLiteral("Hra kolvara sa nenašla (ani vedľa tohto programu, ani v "
                                       "PATH); nainštalujte ju a skúste znova.");
        return started;
    }
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(started.folder);
    // The quiz outlives this program; the result tells only whether it could be started.
    if (!process.startDetached(&started.pid))
        started.error = QStringLiteral("Hru %1 sa nepodarilo spustiť: %2")
                            .arg(QDir::toNativeSeparators(program), process.errorString());
    return started;
}

Started openQuiz(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return startQuizIn(path);
    // A body.txt stands for the folder it lies in, which is why the chooser's file dialog can
    // offer it beside quiz files.
    if (info.fileName() == QString::fromStdString(SUBOR_BODY))
        return startQuizIn(info.absolutePath());
    // Whatever is neither a folder nor a body.txt comes here, a path that does not exist included.
    const engine::UnpackedQuiz unpacked = engine::unpackQuizFile(path);
    if (!unpacked.ok()) {
        Started refused;
        refused.error = unpacked.error;
        return refused;
    }
    return startQuizIn(unpacked.folder);
}

} // namespace opener

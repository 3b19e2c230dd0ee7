// SPDX-License-Identifier: GPL-3.0-or-later
#include "opener/shelf.h"

#include "engine/quiz/quiz_archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace opener {

namespace {

// Supplies the quizzes the chooser offers. findShelf picks the list file that readShelf parses,
// while rememberQuiz and recentQuizzes share one key in a per-user INI file. Entries whose files
// are gone are left out silently, so callers get a shorter or empty list and no error.
constexpr int RECENT = 8;
const QString RECENT_KEY = QStringLiteral("naposledy");

// QSettings cannot be copied; returning it by value works because it is built in place. Each call
// makes a fresh object, and its destructor writes out what was set.
QSettings settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kolvara"),
                     QStringLiteral("kolvara-otvor"));
}

} // namespace

std::vector<ShelfQuiz> readShelf(const QString& listPath) {
    std::vector<ShelfQuiz> out;
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    const QDir base = QFileInfo(listPath).absoluteDir();
    while (!file.atEnd()) {
        // Trimming comes before the split, so a leading tab is lost: the first field is then the
        // title, read as a folder.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString folder = base.absoluteFilePath(fields.value(0));
        if (!QFileInfo(QDir(folder).filePath(QStringLiteral("body.txt"))).isFile())
            continue;
        // A line with the folder alone uses that field as the title and has an empty comment. An
        // empty second field stays an empty title.
        out.push_back({folder, fields.value(1, fields.value(0)), fields.value(2)});
    }
    return out;
}

QString findShelf() {
    const QDir program(QCoreApplication::applicationDirPath());
    QStringList candidates = {
        program.filePath(QStringLiteral("../share/kolvara/shelf.tsv")),
        program.filePath(QStringLiteral("kvizy/shelf.tsv")),
        program.filePath(QStringLiteral("../kvizy/shelf.tsv")),
    };
    const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("kolvara/shelf.tsv"));
    if (!installed.isEmpty())
        candidates << installed;
#ifdef KOLVARA_SHELF_SOURCE
    candidates << QStringLiteral(KOLVARA_SHELF_SOURCE);
#endif
    // The order of the candidates is their priority: the first that is a file wins.
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).absoluteFilePath();
    }
    return {};
}

QStringList recentQuizzes() {
    QStringList out;
    // Missing paths are hidden but stay stored, so a quiz on an unplugged drive shows up again
    // once the drive is back.
    for (const QString& path : settings().value(RECENT_KEY).toStringList()) {
        if (QFileInfo::exists(path))
            out << path;
    }
    return out;
}

void rememberQuiz(const QString& path) {
    // Stored as absolute, since a relative path would mean something else in a later run's working
    // directory.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = settings().value(RECENT_KEY).toStringList();
    // Removing before prepending moves a known quiz to the front: A, B, C becomes C, A, B after C
    // is opened.
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > RECENT)
        list.removeLast();
    settings().setValue(RECENT_KEY, list);
}

QString titleOf(const QString& path) {
    const QFileInfo info(path);
    // fileName() is empty for the root folder and for a path ending in a slash; the whole path is
    // then the title.
    if (info.isDir())
        return info.fileName().isEmpty() ? QDir::toNativeSeparators(path) : info.fileName();
    // Only the last suffix goes: "mapa.v2.kolvara" gives "mapa.v2".
    return engine::isQuizFile(path) ? info.completeBaseName() : info.fileName();
}

} // namespace opener

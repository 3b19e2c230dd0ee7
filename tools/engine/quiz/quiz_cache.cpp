// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/quiz/quiz_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace engine {

namespace {

// Every file the quiz needs is there (a user may have cleared some of the cache).
bool complete(const QString& folder) {
    const QDir dir(folder);
    for (const ArchiveName& expected : ARCHIVE_NAMES) {
        if (expected.required && !QFileInfo(dir.filePath(QLatin1String(expected.name))).isFile())
            return false;
    }
    return true;
}

} // namespace

QString quizCacheRoot() {
#ifdef _WIN32
    // %LOCALAPPDATA%, where Windows keeps what a program may throw away and make again.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Kolvara"));
#else
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("kolvara"));
#endif
}

UnpackedQuiz unpackQuizFile(const QString& path, const QString& root, const ArchiveLimits& limits) {
    UnpackedQuiz out;
    QByteArray bytes;
    out.error = loadQuizFile(path, bytes, limits);
    if (!out.ok())
        return out;
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(32));
    const QDir rootDir(root);
    const QString folder = rootDir.filePath(key);
    // Complete once there: the folder gets its name only after every file is written.
    if (complete(folder)) {
        out.folder = folder;
        return out;
    }
    const ArchiveRead read = readQuizArchive(bytes, limits);
    if (!read.ok()) {
        out.error = refusal(path, read.error);
        return out;
    }
    if (!QDir().mkpath(root)) {
        out.error = QStringLiteral("Kvíz %1 sa nedá rozbaliť: priečinok %2 sa nedá vytvoriť.")
                        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(root));
        return out;
    }
    QTemporaryDir scratch(rootDir.filePath(key + QStringLiteral(".part-XXXXXX")));
    if (!scratch.isValid()) {
        out.error = QStringLiteral("Kvíz %1 sa nedá rozbaliť do priečinka %2.")
                        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(root));
        return out;
    }
    if (const QString failed = writeArchiveEntries(scratch.path(), read.entries);
        !failed.isEmpty()) {
        out.error = QStringLiteral("Kvíz %1 sa nedá rozbaliť: %2.")
                        .arg(QDir::toNativeSeparators(path), failed);
        return out;
    }
    if (QDir().rename(scratch.path(), folder)) {
        scratch.setAutoRemove(false);
    } else if (!complete(folder)) {
        // Not another opener that got there first: something else stands in the way.
        if (QFileInfo(folder).isSymLink())
            QFile::remove(folder);
        else
            QDir(folder).removeRecursively();
        if (!QDir().rename(scratch.path(), folder)) {
            out.error = QStringLiteral("Kvíz %1 sa nedá rozbaliť do priečinka %2.")
                            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder));
            return out;
        }
        scratch.setAutoRemove(false);
    }
    out.folder = folder;
    return out;
}

} // namespace engine

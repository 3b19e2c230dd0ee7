// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/quiz/folder_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <optional>

namespace engine {

namespace {

constexpr const char* RECORD_HEADER = "kolvara-save 1";
// A record is a few names; anything longer is not ours.
constexpr qint64 RECORD_LIMIT = 4096;
constexpr int RECORD_FILES = 32;

} // namespace

QString systemReason(int error, const QString& fallback) {
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("chýba právo zapisovať do priečinka");
    case ENOSPC:
#ifdef EDQUOT // not on Windows
    case EDQUOT:
#endif
        return QStringLiteral("na disku nie je miesto");
    case EFBIG:
        return QStringLiteral("súbor by bol väčší, ako systém dovolí");
    case EROFS:
        return QStringLiteral("disk je len na čítanie");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("priečinok neexistuje");
    case EIO:
        return QStringLiteral("chyba pri zápise na disk");
    default:
        return fallback.isEmpty() ? QStringLiteral("systém súbor nepremenoval") : fallback;
    }
}

namespace {

// A name the record may hold: a plain file of the folder, never a path out of it.
bool plainName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,63}$"));
    return plain.match(name).hasMatch() && !isSaveLeftover(name);
}

bool exists(const QString& path) {
    // A dangling link is there too: it would be replaced.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

bool writeFile(const QString& path, const QByteArray& bytes, QString& error) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = systemReason(errno, file.errorString());
        return false;
    }
    return true;
}

// One file of a save as its record holds it: whether an old file was there to set aside.
struct Entry {
    QString name;
    bool hadOld = false;
    bool remove = false; // the old file goes and no new one comes
};

struct Record {
    std::vector<Entry> entries;
    bool undoing = false; // a failed save is putting the old files back
};

QByteArray recordText(const Record& record) {
    QByteArray out = QByteArray(RECORD_HEADER) + '\n';
    if (record.undoing)
        out += "undo\n";
    for (const Entry& e : record.entries)
        out += (e.remove ? "2 " : e.hadOld ? "1 " : "0 ") + e.name.toUtf8() + '\n';
    return out;
}

std::optional<Record> readRecord(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(RECORD_LIMIT + 1);
    if (bytes.size() > RECORD_LIMIT)
        return std::nullopt;
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.takeFirst() != QLatin1String(RECORD_HEADER))
        return std::nullopt;
    Record record;
    if (!lines.isEmpty() && lines.first() == QLatin1String("undo")) {
        record.undoing = true;
        lines.removeFirst();
    }
    if (lines.isEmpty() || lines.size() > RECORD_FILES)
        return std::nullopt;
    for (const QString& line : lines) {
        const QString name = line.mid(2);
        const QChar kind = line.isEmpty() ? QChar() : line[0];
        if (line.size() < 3 || kind < QLatin1Char('0') || kind > QLatin1Char('2') ||
            line[1] != QLatin1Char(' ') || !plainName(name))
            return std::nullopt;
        record.entries.push_back({name, kind != QLatin1Char('0'), kind == QLatin1Char('2')});
    }
    return record;
}

// Every leftover of a save in the folder but the record.
QStringList strayFiles(const QDir& dir) {
    QStringList out;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry != SAVE_RECORD && isSaveLeftover(entry))
            out << entry;
    }
    return out;
}

// Puts each old file back where it was and drops the new ones; false when one stays aside.
// The record says so first, so that a kill on the way back is not taken for a save to finish.
bool putBack(const QDir& dir, Record record, const Rename& rename) {
    const QString recordPath = dir.filePath(SAVE_RECORD);
    if (!record.undoing) {
        record.undoing = true;
        QString ignored;
        writeFile(recordPath, recordText(record), ignored);
    }
    bool whole = true;
    for (const Entry& e : record.entries) {
        const QString path = dir.filePath(e.name);
        const QString old = path + OLD_SUFFIX;
        if (e.hadOld && exists(old)) {
            QFile::remove(path);
            if (!rename(old, path))
                whole = false;
        } else if (!e.hadOld && !exists(path + NEW_SUFFIX)) {
            QFile::remove(path); // the new file already put in place
        }
        QFile::remove(path + NEW_SUFFIX);
    }
    if (whole)
        QFile::remove(recordPath);
    return whole;
}

} // namespace

bool renameFile(const QString& from, const QString& to) {
    errno = 0;
    return QFile::rename(from, to);
}

bool isSaveLeftover(const QString& fileName) {
    static const QRegularExpression leftover(QStringLiteral(
        "^.+\\.kolvara-(new(\\.[A-Za-z0-9]{6})?|old)$|^\\.kolvara-save(\\.[A-Za-z0-9]{6})?$"));
    return leftover.match(fileName).hasMatch();
}

QString saveFolderFiles(const QString& folder, const std::vector<FolderFile>& files,
                        const Rename& rename) {
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("priečinok %1 neexistuje").arg(folder);
    // What an earlier save left must be settled first, or this one would mix with it.
    const SaveRecovery earlier = recoverSave(folder, rename);
    if (earlier.outcome == SaveRecovery::Outcome::Failed)
        return earlier.message;
    // A folder in place of a file would only fail at the rename, after other files moved.
    for (const FolderFile& f : files) {
        const QFileInfo info(dir.filePath(f.name));
        if (info.exists() && !info.isFile() && !info.isSymLink())
            return QStringLiteral("%1 sa nedá uložiť: na jeho mieste je priečinok").arg(f.name);
    }

    Record record;
    for (const FolderFile& f : files) {
        const QString path = dir.filePath(f.name);
        if (f.remove) {
            if (exists(path))
                record.entries.push_back({f.name, true, true});
            continue;
        }
        QString error;
        if (!writeFile(path + NEW_SUFFIX, f.bytes, error)) {
            for (const Entry& written : record.entries)
                QFile::remove(dir.filePath(written.name) + NEW_SUFFIX);
            QFile::remove(path + NEW_SUFFIX);
            return QStringLiteral("%1 sa nedá uložiť: %2").arg(f.name, error);
        }
        // The new file keeps what the teacher allowed on the old one.
        if (QFileInfo(path).isFile())
            QFile::setPermissions(path + NEW_SUFFIX, QFile::permissions(path));
        record.entries.push_back({f.name, exists(path)});
    }
    const QString recordPath = dir.filePath(SAVE_RECORD);
    if (QString error; !writeFile(recordPath, recordText(record), error)) {
        for (const Entry& e : record.entries)
            QFile::remove(dir.filePath(e.name) + NEW_SUFFIX);
        QFile::remove(recordPath);
        return QStringLiteral("záznam ukladania sa nedá zapísať: %1").arg(error);
    }

    for (const Entry& e : record.entries) {
        const QString path = dir.filePath(e.name);
        bool ok = !e.hadOld || rename(path, path + OLD_SUFFIX);
        ok = ok && (e.remove || rename(path + NEW_SUFFIX, path));
        if (!ok) {
            const QString failed =
                QStringLiteral("%1 sa nedá uložiť: %2").arg(e.name, systemReason(errno, {}));
            if (putBack(dir, record, rename))
                return failed;
            return failed + QStringLiteral(" (niektoré predošlé súbory ostali s príponou %1; pri "
                                           "ďalšom otvorení priečinka sa vrátia)")
                                .arg(OLD_SUFFIX);
        }
    }
    // Saved: from here on the old files are only leftovers.
    QFile::remove(recordPath);
    for (const Entry& e : record.entries)
        QFile::remove(dir.filePath(e.name) + OLD_SUFFIX);
    return {};
}

SaveRecovery recoverSave(const QString& folder, const Rename& rename) {
    const QDir dir(folder);
    SaveRecovery out;
    const QString where = QDir::toNativeSeparators(folder);
    const QString recordPath = dir.filePath(SAVE_RECORD);
    if (!exists(recordPath)) {
        const QStringList stray = strayFiles(dir);
        if (stray.isEmpty())
            return out;
        QStringList left;
        for (const QString& name : stray) {
            if (!QFile::remove(dir.filePath(name)))
                left << name;
        }
        if (!left.isEmpty()) {
            out.outcome = SaveRecovery::Outcome::Failed;
            out.message = QStringLiteral("V priečinku %1 ostali dočasné súbory prerušeného "
                                         "ukladania (%2) a nedajú sa odstrániť.")
                              .arg(where, left.join(QStringLiteral(", ")));
            return out;
        }
        out.outcome = SaveRecovery::Outcome::Cleaned;
        out.message = QStringLiteral("V priečinku %1 ostali dočasné súbory prerušeného ukladania "
                                     "(%2); kvíz v ňom ostal celý a súbory sú odstránené.")
                          .arg(where, stray.join(QStringLiteral(", ")));
        return out;
    }
    const std::optional<Record> read = readRecord(recordPath);
    if (!read) {
        out.outcome = SaveRecovery::Outcome::Failed;
        out.message = QStringLiteral("V priečinku %1 je poškodený záznam nedokončeného ukladania "
                                     "(%2); skontrolujte súbory kvízu a záznam zmažte.")
                          .arg(where, SAVE_RECORD);
        return out;
    }
    const std::vector<Entry>& entries = read->entries;
    // Every new file was in full beside the old ones before the record was written: the save
    // can be finished wherever it stopped, unless it was being undone or a file has gone.
    bool done = !read->undoing && std::all_of(entries.begin(), entries.end(), [&](const Entry& e) {
        const QString path = dir.filePath(e.name);
        return e.remove || exists(path + NEW_SUFFIX) || exists(path);
    });
    for (std::size_t i = 0; done && i < entries.size(); ++i) {
        const QString path = dir.filePath(entries[i].name);
        if (entries[i].remove) {
            if (exists(path) && !exists(path + OLD_SUFFIX))
                done = rename(path, path + OLD_SUFFIX);
            continue;
        }
        if (!exists(path + NEW_SUFFIX))
            continue; // already in place
        if (exists(path) && !exists(path + OLD_SUFFIX) && !rename(path, path + OLD_SUFFIX))
            done = false;
        else
            done = rename(path + NEW_SUFFIX, path);
    }
    if (done) {
        QFile::remove(recordPath);
        for (const Entry& e : entries)
            QFile::remove(dir.filePath(e.name) + OLD_SUFFIX);
        out.outcome = SaveRecovery::Outcome::Completed;
        out.message =
            QStringLiteral("Ukladanie kvízu do priečinka %1 sa naposledy prerušilo; teraz "
                           "sa dokončilo a priečinok má kvíz tak, ako bol naposledy "
                           "uložený.")
                .arg(where);
    } else if (putBack(dir, *read, rename)) {
        out.outcome = SaveRecovery::Outcome::Undone;
        out.message = QStringLiteral("Ukladanie kvízu do priečinka %1 sa naposledy prerušilo a "
                                     "nedalo sa dokončiť; priečinok má znova kvíz spred neho.")
                          .arg(where);
    } else {
        out.outcome = SaveRecovery::Outcome::Failed;
        out.message = QStringLiteral("Ukladanie kvízu do priečinka %1 sa naposledy prerušilo a "
                                     "nedá sa dokončiť ani vrátiť (chýba právo zapisovať?); "
                                     "súbory s príponou %2 sú predošlé.")
                          .arg(where, OLD_SUFFIX);
    }
    // What a save left beyond its record's files (a temporary file of a new one) goes too.
    for (const QString& name : strayFiles(dir)) {
        if (out.outcome != SaveRecovery::Outcome::Failed)
            QFile::remove(dir.filePath(name));
    }
    return out;
}

} // namespace engine

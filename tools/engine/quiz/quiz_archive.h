// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The quiz file NAME.kolvara: a ZIP archive of a quiz folder's files, for e-mail, a USB
// stick or a learning platform. What comes from outside is read as hostile: only the
// expected entries are read, each within a limit counted while it is unpacked.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

inline const QString QUIZ_FILE_SUFFIX = QStringLiteral("kolvara");

// One file of the quiz, by its name in the folder.
struct ArchiveEntry {
    QString name;
    QByteArray bytes;
};

// The names a quiz file may hold, the three the quiz needs first; nothing else is unpacked.
struct ArchiveName {
    const char* name;
    bool required;
    std::int64_t limit; // bytes, unpacked
};
inline constexpr ArchiveName ARCHIVE_NAMES[] = {
    {"body.txt", true, 8 << 20},  {"slepamapa.bmp", true, 64 << 20},
    {"cela.bmp", true, 64 << 20}, {"kviz.txt", false, 1 << 20}, // how the quiz was made
    {"mena.txt", false, 1 << 20}, // names moved by hand on the full map
};

struct ArchiveLimits {
    std::int64_t file = 160 << 20; // the .kolvara file itself
    double scale = 1.0;            // of each entry's limit (the fuzzer takes less)
};

struct ArchiveRead {
    std::vector<ArchiveEntry> entries; // in the order of ARCHIVE_NAMES, those present
    QString error;                     // why the archive is refused, in Slovak; empty when read
    bool ok() const { return error.isEmpty(); }
};

// Reads the expected entries of a quiz file's bytes. Refuses the whole archive for an entry
// that would land outside the folder (.., an absolute path, a drive letter), a symbolic
// link, an encrypted or unknown compressed entry, one over its limit (stopped as soon as it
// unpacks past it), a wrong CRC, a damaged or truncated archive, or a required file missing.
ArchiveRead readQuizArchive(const QByteArray& bytes, const ArchiveLimits& limits = {});

// The same for a file; the message names the file.
ArchiveRead readQuizFile(const QString& path, const ArchiveLimits& limits = {});

// Reads a quiz file's bytes, refusing one over the limit before reading it. Returns an
// empty string on success, else why in Slovak, naming the file.
QString loadQuizFile(const QString& path, QByteArray& bytes, const ArchiveLimits& limits = {});

// "Súbor PATH nie je kvíz Kolvara: REASON."
QString refusal(const QString& path, const QString& reason);

// The archive of the entries (deflated, names flagged UTF-8).
QByteArray quizArchiveBytes(const std::vector<ArchiveEntry>& entries);

// Packs the quiz files of the folder (the three required, the others where present) into a
// quiz file, written atomically. Returns an empty string on success, else why in Slovak.
QString packQuizFolder(const QString& folder, const QString& path);

// Writes a quiz file the way a quiz folder is written: fill writes the folder's files into
// a scratch folder (returning an empty string, else why in Slovak), which is then packed.
QString writeQuizFileVia(const QString& path,
                         const std::function<QString(const QString& folder)>& fill);

// Writes the entries into the folder, which must exist, each atomically. Returns an empty
// string on success, else why in Slovak.
QString writeArchiveEntries(const QString& folder, const std::vector<ArchiveEntry>& entries);

// True for a path that names a quiz file (NAME.kolvara, any case).
bool isQuizFile(const QString& path);

} // namespace engine

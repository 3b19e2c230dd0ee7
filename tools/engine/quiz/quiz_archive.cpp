// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing quiz files with libzip: it checks the archive's structure and each
// entry's CRC, knows encrypted and unknown entries, and unpacks in chunks we count.
#include "engine/quiz/quiz_archive.h"

#include "engine/quiz/quiz_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <zip.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>

namespace engine {

namespace {

constexpr std::int64_t CHUNK = 64 * 1024;
constexpr zip_uint32_t UNIX_FILE_TYPE = 0170000;
constexpr zip_uint32_t UNIX_SYMLINK = 0120000;
constexpr std::string_view ENTRY_COMMENT = "Mapový kvíz Kolvara";

QString megabytes(std::int64_t bytes) {
    return QStringLiteral("%1 MB").arg(static_cast<double>(bytes) / (1 << 20), 0, 'f', 0);
}

QString quoted(const QString& name) {
    return QStringLiteral("„%1“").arg(name);
}

// Where the entry would land if a program unpacked it as named; empty when inside.
QString outsideReason(const QByteArray& raw) {
    QByteArray name = raw;
    name.replace('\\', '/');
    if (name.startsWith('/'))
        return QStringLiteral("má absolútnu cestu");
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return QStringLiteral("začína písmenom disku");
    for (const QByteArray& part : name.split('/')) {
        if (part == "..")
            return QStringLiteral("má v ceste „..“");
    }
    return {};
}

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

QString damaged() {
    return QStringLiteral("archív je poškodený alebo neúplný");
}

QString openFailure(int code) {
    switch (code) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("nie je to archív ZIP alebo je neúplný");
    case ZIP_ER_MEMORY:
        return QStringLiteral("nie je dosť pamäte");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("archív rozdelený na viac častí sa nedá otvoriť");
    default:
        return damaged();
    }
}

// An entry's bytes, stopped as soon as they pass the limit.
QString unpackEntry(zip_t* archive, zip_uint64_t index, const QString& name, std::int64_t limit,
                    QByteArray& out) {
    const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
    if (!file) {
        switch (zip_error_code_zip(zip_get_error(archive))) {
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            return QStringLiteral("súbor %1 je zašifrovaný").arg(quoted(name));
        case ZIP_ER_COMPNOTSUPP:
            return QStringLiteral("súbor %1 je skomprimovaný spôsobom, ktorý Kolvara nepozná")
                .arg(quoted(name));
        default:
            return QStringLiteral("súbor %1 je poškodený").arg(quoted(name));
        }
    }
    out.clear();
    std::array<char, CHUNK> chunk{};
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), chunk.data(), chunk.size());
        if (n < 0) {
            if (zip_error_code_zip(zip_file_get_error(file.get())) == ZIP_ER_CRC)
                return QStringLiteral("súbor %1 je poškodený (nesedí kontrolný súčet)")
                    .arg(quoted(name));
            return QStringLiteral("súbor %1 je poškodený").arg(quoted(name));
        }
        if (n == 0)
            return {};
        if (out.size() + n > limit)
            return QStringLiteral("súbor %1 by sa rozbalil na viac ako %2")
                .arg(quoted(name), megabytes(limit));
        out.append(chunk.data(), static_cast<qsizetype>(n));
    }
}

} // namespace

bool isQuizFile(const QString& path) {
    return QFileInfo(path).suffix().compare(QUIZ_FILE_SUFFIX, Qt::CaseInsensitive) == 0;
}

ArchiveRead readQuizArchive(const QByteArray& bytes, const ArchiveLimits& limits) {
    ArchiveRead read;
    if (bytes.isEmpty()) {
        read.error = QStringLiteral("súbor je prázdny");
        return read;
    }
    if (bytes.size() > limits.file) {
        read.error = QStringLiteral("súbor je väčší ako %1").arg(megabytes(limits.file));
        return read;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &error);
    if (!source) {
        read.error = openFailure(zip_error_code_zip(&error));
        zip_error_fini(&error);
        return read;
    }
    const std::unique_ptr<zip_t, ZipCloser> archive(
        zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        zip_source_free(source);
        read.error = openFailure(zip_error_code_zip(&error));
        zip_error_fini(&error);
        return read;
    }
    zip_error_fini(&error);

    constexpr std::size_t count = std::size(ARCHIVE_NAMES);
    std::array<std::int64_t, count> found;
    found.fill(-1);
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
        if (!raw) {
            read.error = damaged();
            return read;
        }
        const QByteArray rawName(raw);
        const QString name = QString::fromUtf8(rawName);
        if (const QString why = outsideReason(rawName); !why.isEmpty()) {
            read.error = QStringLiteral("položka %1 %2, rozbalila by sa mimo priečinka kvízu")
                             .arg(quoted(name), why);
            return read;
        }
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive.get(), index, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX && ((attributes >> 16) & UNIX_FILE_TYPE) == UNIX_SYMLINK) {
            read.error = QStringLiteral("položka %1 je symbolický odkaz").arg(quoted(name));
            return read;
        }
        for (std::size_t k = 0; k < count; ++k) {
            if (rawName != ARCHIVE_NAMES[k].name)
                continue;
            if (found[k] >= 0) {
                read.error = QStringLiteral("súbor %1 je v archíve dvakrát").arg(quoted(name));
                return read;
            }
            found[k] = i;
        }
    }

    for (std::size_t k = 0; k < count; ++k) {
        const QString name = QString::fromLatin1(ARCHIVE_NAMES[k].name);
        if (found[k] < 0) {
            if (ARCHIVE_NAMES[k].required) {
                read.error = QStringLiteral("v archíve chýba súbor %1").arg(name);
                read.entries.clear();
                return read;
            }
            continue;
        }
        const auto index = static_cast<zip_uint64_t>(found[k]);
        const auto limit =
            static_cast<std::int64_t>(static_cast<double>(ARCHIVE_NAMES[k].limit) * limits.scale);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0) {
            read.error = damaged();
            read.entries.clear();
            return read;
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            read.error = QStringLiteral("súbor %1 je zašifrovaný").arg(quoted(name));
        } else if ((stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method != ZIP_CM_STORE &&
                   stat.comp_method != ZIP_CM_DEFLATE) {
            read.error = QStringLiteral("súbor %1 je skomprimovaný spôsobom, ktorý Kolvara nepozná")
                             .arg(quoted(name));
        } else if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(limit)) {
            read.error = QStringLiteral("súbor %1 by sa rozbalil na viac ako %2")
                             .arg(quoted(name), megabytes(limit));
        } else {
            ArchiveEntry entry{name, {}};
            read.error = unpackEntry(archive.get(), index, name, limit, entry.bytes);
            if (read.ok())
                read.entries.push_back(std::move(entry));
        }
        if (!read.ok()) {
            read.entries.clear();
            return read;
        }
    }
    return read;
}

QString loadQuizFile(const QString& path, QByteArray& bytes, const ArchiveLimits& limits) {
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    QFile file(path);
    if (!info.exists())
        return QStringLiteral("Súbor %1 neexistuje.").arg(shown);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("Súbor %1 sa nedá čítať.").arg(shown);
    if (file.size() > limits.file)
        return refusal(path, QStringLiteral("je väčší ako %1").arg(megabytes(limits.file)));
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Súbor %1 sa nedá čítať.").arg(shown);
    return {};
}

QString refusal(const QString& path, const QString& reason) {
    return QStringLiteral("Súbor %1 nie je kvíz Kolvara: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

ArchiveRead readQuizFile(const QString& path, const ArchiveLimits& limits) {
    QByteArray bytes;
    ArchiveRead read;
    read.error = loadQuizFile(path, bytes, limits);
    if (!read.ok())
        return read;
    read = readQuizArchive(bytes, limits);
    if (!read.ok())
        read.error = refusal(path, read.error);
    return read;
}

QByteArray quizArchiveBytes(const std::vector<ArchiveEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!buffer)
        return {};
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    if (!archive) {
        zip_source_free(buffer);
        return {};
    }
    zip_source_keep(buffer); // the bytes are read from it after the archive is closed
    bool added = true;
    for (const ArchiveEntry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        zip_source_t* data =
            zip_source_buffer(archive, entry.bytes.constData(), entry.bytes.size(), 0);
        const zip_int64_t index =
            data ? zip_file_add(archive, name.constData(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(data);
            added = false;
            break;
        }
        const auto i = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 9);
        // libzip flags an entry's strings as UTF-8 only when one is not plain ASCII; the
        // names are, the comment is not, so every program reads the entries as UTF-8.
        zip_file_set_comment(archive, i, ENTRY_COMMENT.data(),
                             static_cast<zip_uint16_t>(ENTRY_COMMENT.size()), ZIP_FL_ENC_UTF_8);
    }
    QByteArray out;
    if (!added || zip_close(archive) != 0) {
        zip_discard(archive);
    } else if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        if (size > 0) {
            out.resize(static_cast<qsizetype>(size));
            if (zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(size)) != size)
                out.clear();
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

QString packQuizFolder(const QString& folder, const QString& path) {
    const QDir dir(folder);
    std::vector<ArchiveEntry> entries;
    for (const ArchiveName& expected : ARCHIVE_NAMES) {
        const QString name = QString::fromLatin1(expected.name);
        QFile file(dir.filePath(name));
        if (!file.exists() && !expected.required)
            continue;
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("%1 sa nedá čítať").arg(name);
        entries.push_back({name, file.readAll()});
    }
    const QByteArray bytes = quizArchiveBytes(entries);
    if (bytes.isEmpty())
        return QStringLiteral("archív sa nepodarilo zostaviť");
    QSaveFile out(path);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        const int error = errno;
        return QStringLiteral("%1 sa nedá uložiť: %2")
            .arg(QDir::toNativeSeparators(path), whyNotWritten(error, out));
    }
    return {};
}

QString writeQuizFileVia(const QString& path,
                         const std::function<QString(const QString& folder)>& fill) {
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return QStringLiteral("dočasný priečinok sa nedá vytvoriť");
    if (const QString error = fill(scratch.path()); !error.isEmpty())
        return error;
    return packQuizFolder(scratch.path(), path);
}

QString writeArchiveEntries(const QString& folder, const std::vector<ArchiveEntry>& entries) {
    const QDir dir(folder);
    for (const ArchiveEntry& entry : entries) {
        QSaveFile out(dir.filePath(entry.name));
        errno = 0;
        if (!out.open(QIODevice::WriteOnly) || out.write(entry.bytes) != entry.bytes.size() ||
            !out.commit()) {
            const int error = errno;
            return QStringLiteral("%1 sa nedá uložiť: %2")
                .arg(entry.name, whyNotWritten(error, out));
        }
    }
    return {};
}

} // namespace engine

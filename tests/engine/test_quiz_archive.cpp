// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz file: hostile archives refused with the file's name and nothing written outside
// the cache, the expected entries alone unpacked, a file unpacked once.
#include "engine/quiz/quiz_archive.h"
#include "engine/quiz/quiz_cache.h"

#include "files.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

using engine::ArchiveEntry;

struct Part {
    QByteArray name;
    QByteArray bytes;
    bool stored = false;
    zip_uint32_t unixMode = 0; // st_mode; 0 leaves libzip's own
};

// A ZIP archive written by libzip as another program might have written it.
QByteArray zipOf(const std::vector<Part>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_source_keep(buffer);
    for (const Part& p : parts) {
        zip_source_t* data = zip_source_buffer(archive, p.bytes.constData(), p.bytes.size(), 0);
        const zip_int64_t i = zip_file_add(archive, p.name.constData(), data, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(i, 0) << p.name.constData();
        const auto index = static_cast<zip_uint64_t>(i);
        zip_set_file_compression(archive, index, p.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        // A fixed time, so that the same parts give the same bytes in any second.
        zip_file_set_mtime(archive, index, 1767225600, 0);
        if (p.unixMode != 0)
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, p.unixMode << 16);
    }
    EXPECT_EQ(zip_close(archive), 0);
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    QByteArray out(static_cast<qsizetype>(zip_source_tell(buffer)), '\0');
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(out.size()));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

const QByteArray BODY = "Bratislava\n100 200\nKošice\n600 300\n";

std::vector<Part> quizParts() {
    return {{"body.txt", BODY}, {"slepamapa.bmp", "BM blank"}, {"cela.bmp", "BM full"}};
}

std::vector<Part> with(std::vector<Part> parts, const Part& extra) {
    parts.push_back(extra);
    return parts;
}

void putLE(QByteArray& bytes, qsizetype at, quint32 value, int width) {
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Calls edit(offset, central) for the local and the central header of each entry so named.
void eachHeader(QByteArray& bytes, const QByteArray& name,
                const std::function<void(qsizetype, bool)>& edit) {
    for (const bool central : {false, true}) {
        const QByteArray signature = central ? QByteArray("PK\1\2") : QByteArray("PK\3\4");
        const int nameAt = central ? 46 : 30;
        for (qsizetype at = bytes.indexOf(signature); at >= 0;
             at = bytes.indexOf(signature, at + 4)) {
            if (bytes.mid(at + nameAt, name.size()) == name)
                edit(at, central);
        }
    }
}

// Another program's archive with an entry's headers changed.
QByteArray patched(const std::vector<Part>& parts, const QByteArray& name,
                   const std::function<void(QByteArray&, qsizetype, bool)>& edit) {
    QByteArray bytes = zipOf(parts);
    eachHeader(bytes, name, [&](qsizetype at, bool central) { edit(bytes, at, central); });
    return bytes;
}

struct Hostile {
    const char* what;
    std::function<QByteArray()> bytes;
    const char* refusal; // a part of the message; nullptr: read
};

const std::vector<Hostile>& hostileCases() {
    static const std::vector<Hostile> cases = {
        {"the quiz and stray entries, which are skipped",
         [] {
             auto parts = with(quizParts(), {"readme.txt", "hello"});
             parts.push_back({"podpriecinok/body.txt", "x\n1 1\n"});
             parts.push_back({"Body.txt", "x\n1 1\n"});
             parts.push_back({"kviz.txt", "Autor: učiteľ\n"});
             return zipOf(parts);
         },
         nullptr},
        {"a parent folder",
         [] {
             return zipOf(with(quizParts(), {"../body.txt", "x"}));
         },
         "„../body.txt“ má v ceste „..“, rozbalila by sa mimo priečinka kvízu"},
        {"a parent folder, Windows' way",
         [] {
             return zipOf(with(quizParts(), {"a\\..\\..\\x.exe", "x"}));
         },
         "má v ceste „..“"},
        {"an absolute path",
         [] {
             return zipOf(with(quizParts(), {"/home/ziak/.bashrc", "x"}));
         },
         "„/home/ziak/.bashrc“ má absolútnu cestu"},
        {"a drive letter",
         [] {
             return zipOf(with(quizParts(), {"C:\\Windows\\x.dll", "x"}));
         },
         "začína písmenom disku"},
        {"a symbolic link in place of the blank map",
         [] {
             auto parts = quizParts();
             parts[1] = {"slepamapa.bmp", "/etc/shadow", false, 0120777};
             return zipOf(parts);
         },
         "„slepamapa.bmp“ je symbolický odkaz"},
        {"a symbolic link beside the quiz",
         [] {
             return zipOf(with(quizParts(), {"odkaz", "/", false, 0120777}));
         },
         "„odkaz“ je symbolický odkaz"},
        {"a missing full map",
         [] {
             auto parts = quizParts();
             parts.pop_back();
             return zipOf(parts);
         },
         "v archíve chýba súbor cela.bmp"},
        {"an encrypted body.txt",
         [] {
             return patched(quizParts(), "body.txt", [](QByteArray& b, qsizetype at, bool c) {
                 b[at + (c ? 8 : 6)] = static_cast<char>(b[at + (c ? 8 : 6)] | 1);
             });
         },
         "„body.txt“ je zašifrovaný"},
        {"an unknown compression",
         [] {
             return patched(quizParts(), "cela.bmp", [](QByteArray& b, qsizetype at, bool c) {
                 putLE(b, at + (c ? 10 : 8), 97, 2);
             });
         },
         "„cela.bmp“ je skomprimovaný spôsobom, ktorý Kolvara nepozná"},
        {"a wrong CRC",
         [] {
             auto parts = quizParts();
             parts[0].stored = true;
             QByteArray bytes = zipOf(parts);
             bytes[bytes.indexOf("Bratislava")] = 'b';
             return bytes;
         },
         "„body.txt“ je poškodený (nesedí kontrolný súčet)"},
        {"a truncated archive", [] { return zipOf(quizParts()).chopped(40); },
         "nie je to archív ZIP alebo je neúplný"},
        {"the central directory cut off",
         [] {
             const QByteArray bytes = zipOf(quizParts());
             return bytes.left(bytes.indexOf("PK\1\2") + 20) + bytes.right(22);
         },
         "archív"},
        {"no ZIP at all", [] { return BODY; }, "nie je to archív ZIP"},
        {"an empty file", [] { return QByteArray(); }, "súbor je prázdny"},
        {"body.txt twice",
         [] {
             QByteArray bytes = zipOf(with(quizParts(), {"body.txu", "y\n1 1\n"}));
             eachHeader(bytes, "body.txu",
                        [&](qsizetype at, bool c) { bytes[at + (c ? 46 : 30) + 7] = 't'; });
             return bytes;
         },
         "archív je poškodený"},
        {"a ZIP bomb that says how large it is",
         [] {
             auto parts = quizParts();
             parts[0].bytes = QByteArray(9 << 20, '\n');
             return zipOf(parts);
         },
         "„body.txt“ by sa rozbalil na viac ako 8 MB"},
        {"a ZIP bomb that claims to be small",
         [] {
             auto parts = quizParts();
             parts[2].bytes = QByteArray(200 << 20, '\0');
             return patched(parts, "cela.bmp", [](QByteArray& b, qsizetype at, bool c) {
                 putLE(b, at + (c ? 24 : 22), 1000, 4);
             });
         },
         "„cela.bmp“ by sa rozbalil na viac ako 64 MB"},
    };
    return cases;
}

// Every file under the folder, relative to it.
QStringList filesUnder(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

TEST(QuizArchive, HostileArchivesAreRefusedWithTheFileNamedAndNothingWrittenOutside) {
    for (const Hostile& c : hostileCases()) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = c.bytes();
        const engine::ArchiveRead read = engine::readQuizArchive(bytes);
        if (!c.refusal) {
            ASSERT_TRUE(read.ok()) << read.error.toStdString();
            QStringList names;
            for (const ArchiveEntry& e : read.entries)
                names << e.name;
            EXPECT_EQ(names.join(' '), "body.txt slepamapa.bmp cela.bmp kviz.txt");
            EXPECT_EQ(read.entries[0].bytes, BODY);
        } else {
            EXPECT_TRUE(read.entries.empty());
            EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.refusal)))
                << read.error.toStdString();
        }

        // As the opener unpacks it: into the cache and nowhere else, and only when sound.
        QTemporaryDir sandbox;
        const QString file = sandbox.filePath(QStringLiteral("Zo školy.kolvara"));
        put(file, bytes);
        const QString cache = sandbox.filePath(QStringLiteral("cache/kolvara"));
        const engine::UnpackedQuiz unpacked = engine::unpackQuizFile(file, cache);
        QStringList written = filesUnder(sandbox.path());
        written.removeOne(QStringLiteral("Zo školy.kolvara"));
        if (!c.refusal) {
            ASSERT_TRUE(unpacked.ok()) << unpacked.error.toStdString();
            const QString key = QDir(cache).relativeFilePath(unpacked.folder);
            EXPECT_FALSE(key.contains('/'));
            for (const char* name : {"body.txt", "cela.bmp", "kviz.txt", "slepamapa.bmp"})
                EXPECT_TRUE(written.removeOne("cache/kolvara/" + key + "/" + name)) << name;
            EXPECT_EQ(contents(unpacked.folder + "/body.txt"), BODY);
        } else {
            EXPECT_TRUE(unpacked.error.startsWith("Súbor " + QDir::toNativeSeparators(file) +
                                                  " nie je kvíz Kolvara: "))
                << unpacked.error.toStdString();
            EXPECT_TRUE(unpacked.folder.isEmpty());
        }
        EXPECT_EQ(written, QStringList()) << "written beside the quiz";
    }
}

TEST(QuizArchive, WritesWhatItReadsWithNamesFlaggedUtf8) {
    QTemporaryDir dir;
    put(dir.filePath("body.txt"), BODY);
    put(dir.filePath("slepamapa.bmp"), "BM blank");
    put(dir.filePath("cela.bmp"), "BM full");
    put(dir.filePath("mena.txt"), "Košice\t610 310\n");
    put(dir.filePath("poznamky.txt"), "not in the quiz file");
    const QString file = dir.filePath("Západ.kolvara");
    ASSERT_EQ(engine::packQuizFolder(dir.path(), file), QString());
    const QByteArray bytes = contents(file);
    // General purpose flag bit 11 in every local and central header.
    int headers = 0;
    for (const QByteArray& sig : {QByteArray("PK\3\4"), QByteArray("PK\1\2")}) {
        const int flagAt = sig == "PK\3\4" ? 6 : 8;
        for (qsizetype at = bytes.indexOf(sig); at >= 0; at = bytes.indexOf(sig, at + 4)) {
            EXPECT_TRUE(static_cast<quint8>(bytes[at + flagAt + 1]) & 0x08) << at;
            ++headers;
        }
    }
    EXPECT_EQ(headers, 8);
    const engine::ArchiveRead read = engine::readQuizFile(file);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.entries.size(), 4u);
    EXPECT_EQ(read.entries[3].name, "mena.txt");
    EXPECT_EQ(read.entries[3].bytes, "Košice\t610 310\n");

    // A folder without a quiz writes nothing, and keeps an earlier file.
    QTemporaryDir empty;
    EXPECT_EQ(engine::packQuizFolder(empty.path(), file), "body.txt sa nedá čítať");
    EXPECT_EQ(contents(file), bytes);
}

TEST(QuizArchive, AFileIsUnpackedOnceAndAMissingOneNamed) {
    QTemporaryDir sandbox;
    const QString file = sandbox.filePath("kviz.kolvara");
    put(file, zipOf(quizParts()));
    const QString cache = sandbox.filePath("cache");
    const engine::UnpackedQuiz first = engine::unpackQuizFile(file, cache);
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    put(first.folder + "/body.txt", "Zmenené\n1 1\n");
    const engine::UnpackedQuiz again = engine::unpackQuizFile(file, cache);
    EXPECT_EQ(again.folder, first.folder);
    EXPECT_EQ(contents(again.folder + "/body.txt"), "Zmenené\n1 1\n") << "unpacked again";
    // A file of it gone from the cache: unpacked anew.
    ASSERT_TRUE(QFile::remove(first.folder + "/cela.bmp"));
    EXPECT_EQ(engine::unpackQuizFile(file, cache).folder, first.folder);
    EXPECT_EQ(contents(first.folder + "/cela.bmp"), "BM full");
    EXPECT_EQ(contents(first.folder + "/body.txt"), BODY);
    // The same content under another name is the same quiz; other content another one.
    put(sandbox.filePath("kópia.kolvara"), zipOf(quizParts()));
    EXPECT_EQ(engine::unpackQuizFile(sandbox.filePath("kópia.kolvara"), cache).folder,
              first.folder);
    put(file, zipOf(with(quizParts(), {"kviz.txt", "iný"})));
    const engine::UnpackedQuiz other = engine::unpackQuizFile(file, cache);
    ASSERT_TRUE(other.ok());
    EXPECT_NE(other.folder, first.folder);
    EXPECT_EQ(QDir(cache).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
              2);

    const QString missing = sandbox.filePath("nie je.kolvara");
    EXPECT_EQ(engine::unpackQuizFile(missing, cache).error,
              "Súbor " + QDir::toNativeSeparators(missing) + " neexistuje.");
    EXPECT_EQ(engine::unpackQuizFile(sandbox.path(), cache).error,
              "Súbor " + QDir::toNativeSeparators(sandbox.path()) + " sa nedá čítať.");
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Mending body.txt: what check --fix and the editor's one-click mends do, and what they leave.
#include "engine/quiz/repair.h"

#include "engine/quiz/body_file.h"
#include "engine/quiz/check.h"

#include "files.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray utf16(const char* utf8, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(utf8));
}

struct Case {
    const char* name;
    QByteArray before;
    QByteArray after;
    int mends;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Repair : public ::testing::TestWithParam<Case> {};

TEST_P(Repair, MendsOnlyWhatIsSafe) {
    const Case& c = GetParam();
    const engine::BodyRepair repair = engine::repairBody(c.before);
    EXPECT_EQ(repair.bytes.toStdString(), c.after.toStdString());
    EXPECT_EQ(repair.done.size(), c.mends) << repair.done.join("; ").toStdString();
    // Mended, the quiz reads the same places, without a stray record.
    const engine::BodyFile body = engine::readBody(repair.bytes);
    EXPECT_FALSE(body.byteOrderMark);
    EXPECT_EQ(body.encoding, engine::TextEncoding::Utf8);
    EXPECT_EQ(engine::repairBody(repair.bytes).done, QStringList()) << "mended twice";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bodies, Repair, ::testing::Values(
    Case{"NothingToMend", "Nitra\n1 2\nTrnava\r\n3 4", "Nitra\n1 2\nTrnava\r\n3 4", 0},
    Case{"ByteOrderMark", "\xEF\xBB\xBFNitra\n1 2\n", "Nitra\n1 2\n", 1},
    Case{"EmptyLineAtTheEnd", "Nitra\n1 2\n\n", "Nitra\n1 2\n", 1},
    Case{"BlankLinesAtTheEnd", "Nitra\r\n1 2\r\n\r\n \t\r\n", "Nitra\r\n1 2\r\n", 1},
    Case{"BlankAfterTheLastNumber", "Nitra\n1 2 \n ", "Nitra\n1 2\n", 1},
    Case{"NameWithoutPointIsKept", "Nitra\n1 2\nTrnava\n", "Nitra\n1 2\nTrnava\n", 0},
    Case{"Windows1250", "Ko\x9a" "ice\n1 2\n\x8e" "ilina\n3 4\n", "Košice\n1 2\nŽilina\n3 4\n", 1},
    Case{"Utf8WithAWindows1250Name", "Žilina\r\n1 2\r\nKo\x9a" "ice\r\n3 4\r\n", "Žilina\r\n1 2\r\nKošice\r\n3 4\r\n", 1},
    Case{"Utf16LittleEndian", utf16("Žilina\r\n10 20\r\n", QStringConverter::Utf16LE), "Žilina\r\n10 20\r\n", 1},
    Case{"Utf16BigEndian", utf16("Žilina\n10 20\n\n", QStringConverter::Utf16BE), "Žilina\n10 20\n", 2},
    Case{"TwoMarks", "\xEF\xBB\xBF\xEF\xBB\xBFNitra\n1 2\n", "Nitra\n1 2\n", 1},
    Case{"Utf16BehindAMark", "\xEF\xBB\xBF" + utf16("Nitra\n1 2\n", QStringConverter::Utf16LE), "Nitra\n1 2\n", 2},
    Case{"Everything", "\xEF\xBB\xBF" "Pre\x9aov\n5 6\n\n\n", "Prešov\n5 6\n", 3}
), [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });
// clang-format on

TEST(RepairFolder, KeepsTheOldFileAndMendsBodyAlone) {
    QTemporaryDir dir;
    const QByteArray old = "\xEF\xBB\xBF"
                           "Ko\x9a"
                           "ice\r\n100 200\r\n\r\n";
    put(dir.filePath("body.txt"), old);
    put(dir.filePath("slepamapa.bmp"), "x");
    const engine::RepairReport report = engine::repairFolder(dir.path());
    EXPECT_TRUE(report.ok()) << report.error.toStdString();
    EXPECT_EQ(report.done.size(), 3);
    EXPECT_EQ(contents(dir.filePath("body.txt")), "Košice\r\n100 200\r\n");
    EXPECT_EQ(contents(dir.filePath("body.txt.bak")), old);
    EXPECT_EQ(contents(dir.filePath("slepamapa.bmp")), "x");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    // What the checker said of body.txt is gone.
    for (const engine::Finding& f : engine::checkFolder(dir.path()))
        EXPECT_FALSE(f.text.startsWith("body.txt") || f.text.contains("mesto"))
            << f.text.toStdString();
}

TEST(RepairFolder, NothingToMendWritesNothing) {
    QTemporaryDir dir;
    put(dir.filePath("body.txt"), "Nitra\n1 2\n");
    const engine::RepairReport report = engine::repairFolder(dir.path());
    EXPECT_TRUE(report.ok());
    EXPECT_TRUE(report.done.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"body.txt"});
}

TEST(RepairFolder, NoBodyFile) {
    QTemporaryDir dir;
    const engine::RepairReport report = engine::repairFolder(dir.path());
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(report.error.contains("body.txt")) << report.error.toStdString();
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The map maker and the checker under hostile input, run as the teacher runs them: an
// endless device or a huge file for the list, a list of two encodings, control characters
// and megabytes in names, symbolic links where the quiz's files go, an earlier backup, the
// leftovers of an interrupted save, broken pictures. Each ends in a clear Slovak message of
// readable length, the right error total, and nothing written where it does not belong.
#include "mapmaker_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Each point is longitude, then latitude, the other way round from the lists of places. The ring
// closes on its first point and spans 17 to 23 by 47.5 to 49.5, so Nitra (latitude 48.3, longitude
// 18.1) lies inside it.
const std::string COUNTRY = "> Land\n17 47.5\n23 47.5\n23 49.5\n17 49.5\n17 47.5\n";

// Longer than this, the output repeats the input instead of naming it.
constexpr qsizetype READABLE = 4000;

// A file that cannot be opened gives "(none)" rather than an empty string, so a comparison tells a
// missing file from an empty one.
std::string contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(none)");
}

// A list of places for make: its path, once written into the folder.
struct ListCase {
    const char* name;
    // A function rather than a ready path, because the folder exists only once the test runs. It
    // may write the list there as a side effect.
    std::function<QString(const DataFolder&)> list;
    std::vector<const char*> says; // fragments of stderr
    const char* total;             // the closing line
};

// GoogleTest finds this through the type's namespace and then names a failing case instead of
// dumping the struct's bytes.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

QString written(const DataFolder& in, const std::string& bytes) {
    in.write("places.tsv", bytes);
    return in.path("places.tsv");
}

class HostileList : public ::testing::TestWithParam<ListCase> {};

TEST_P(HostileList, ClearMessageAndNothingWritten) {
    const ListCase& c = GetParam();
    DataFolder in;
    in.write("country.txt", COUNTRY);
    // c.list(in) writes the list while the arguments are being built, so the file is there before
    // the tool starts. The folder "out" is not created here, which lets the last check read its
    // absence as nothing written.
    const ToolRun run = runMapmaker({"make", "--places", c.list(in), "--country",
                                     in.path("country.txt"), "--out", in.path("out")});
    EXPECT_EQ(run.status, 1);
    for (const char* fragment : c.says)
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(fragment)))
            << fragment << "\n"
            << run.err.left(READABLE).toStdString();
    // The total must be the very last line of stderr, not just occur somewhere in it.
    EXPECT_TRUE(run.err.endsWith(QString::fromUtf8(c.total) + "\n"))
        << run.err.right(200).toStdString();
    // This phrase belongs to what check says of a quiz's body.txt, as in
    // LongLastLineWithoutAPoint. A message from make has to speak of the list the teacher gave.
    EXPECT_FALSE(run.err.contains(QStringLiteral("body.txt končí"))) << "told of the list's line";
    // The limit is for one line, not for the whole output: MoreErrorsThanListed prints thousands
    // of short lines, while a single echoed megabyte name would break it.
    for (const QString& line : run.err.split(QLatin1Char('\n')))
        EXPECT_LT(line.size(), 1000) << line.left(200).toStdString();
    EXPECT_FALSE(QFileInfo::exists(in.path("out")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Make, HostileList, ::testing::Values(
    ListCase{"EndlessDevice", [](const DataFolder&) { return QStringLiteral("/dev/zero"); },
             {"/dev/zero: súbor je príliš veľký (viac ako 100 MB)"}, "Nič sa nezapísalo (1 chyba)."},
    ListCase{"GigabyteFile", [](const DataFolder& in) {
                 // The file starts with one good line and is then stretched with zero bytes to
                 // 1,000,000,000, well over the 100 MB limit. The refusal is therefore about size,
                 // whatever the first line holds.
                 const QString path = written(in, "Nitra\t48.3\t18.1\n");
                 QFile(path).resize(1000 * 1000 * 1000); // sparse: costs no disk
                 return path;
             },
             {"places.tsv: súbor je príliš veľký (viac ako 100 MB)"}, "Nič sa nezapísalo (1 chyba)."},
    ListCase{"Utf8WithAWindows1250Line", [](const DataFolder& in) {
                 return written(in, "Žilina\t49.22\t18.74\nKo\x9aice\t48.7\t21.26\nNitra\t48.3\t18.1\n");
             },
             {"places.tsv:2: riadok nie je v kódovaní UTF-8 ako ostatné riadky súboru"},
             "Nič sa nezapísalo (1 chyba)."},
    ListCase{"CtrlZInAName", [](const DataFolder& in) {
                 // The expected fragment has a doubled backslash, so the message must spell the
                 // byte out as the four characters \x1a and not send the raw control character to
                 // the terminal.
                 return written(in, "Nitra\t48.3\t18.1\nTr\x1a" "nava\t48.37\t17.58\n");
             },
             {"places.tsv:2: názov „Tr\\x1anava“ obsahuje znak Ctrl-Z"}, "Nič sa nezapísalo (1 chyba)."},
    ListCase{"CarriageReturnInAName", [](const DataFolder& in) {
                 return written(in, "Ni\rtra\t48.3\t18.1\n");
             },
             {"places.tsv:1: názov „Ni\\x0dtra“ obsahuje riadiaci znak \\x0d"}, "Nič sa nezapísalo (1 chyba)."},
    ListCase{"MegabyteNames", [](const DataFolder& in) {
                 // Two different errors with 1,048,576 letters each. The first line has its tabs
                 // and fails on the length of the name; the second has only spaces, so no name can
                 // be split off. Both quotes must be cut short with an ellipsis.
                 return written(in, std::string(1 << 20, 'A') + "\t48.3\t18.1\n" +
                                    std::string(1 << 20, 'B') + " 48.3 18.1\n");
             },
             {"places.tsv:1: názov „AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA…“ je príliš dlhý (viac ako 200 znakov)",
              "places.tsv:2: názov a poloha nie sú oddelené: „BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB…“"},
             "Nič sa nezapísalo (2 chyby)."},
    ListCase{"MoreErrorsThanListed", [](const DataFolder& in) {
                 std::string list;
                 // Latitude 999 is out of range, so each of the 120000 lines is an error. With
                 // 110000 reported as not listed, 10000 are printed, yet the closing total must
                 // still count all 120000.
                 for (int k = 0; k < 120000; ++k)
                     list += "m" + std::to_string(k) + "\t999\t18\n";
                 return written(in, list);
             },
             {"places.tsv: a ešte 110000 chýb (nevypísané)"}, "Nič sa nezapísalo (120000 chýb)."}
), [](const ::testing::TestParamInfo<ListCase>& c) { return std::string(c.param.name); });
// clang-format on

// A symbolic link in place of one of the quiz's files is never written through, with
// --force or without; the link and what it points to stay as they were.
struct LinkCase {
    const char* name;
    const char* file; // the quiz's file that is a link
    // The link then points into a folder that does not exist. An ordinary existence test follows
    // links and would report no file here, so the link itself has to be noticed.
    bool dangling;
    bool force;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkInTheQuiz : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkInTheQuiz, IsRefused) {
    const LinkCase& c = GetParam();
    DataFolder in;
    in.write("country.txt", COUNTRY);
    in.write("places.tsv", "Nitra\t48.3\t18.1\n");
    in.write("outside.txt", "the teacher's own");
    // The folder must exist before a link can be made in it. Making the link does not need its
    // target to exist, which is what allows the dangling cases.
    ASSERT_TRUE(QDir().mkpath(in.path("out")));
    const QString target = in.path(c.dangling ? "gone/nowhere" : "outside.txt");
    const QString link = in.path(QStringLiteral("out/") + c.file);
    ASSERT_TRUE(QFile::link(target, link));
    QStringList args = {
        "make",  "--places",    in.path("places.tsv"), "--country", in.path("country.txt"),
        "--out", in.path("out")};
    if (c.force)
        args << "--force";
    const ToolRun run = runMapmaker(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.file) +
                                 QStringLiteral(" sa nedá uložiť: je to symbolický odkaz na ")))
        << run.err.toStdString();
    // Had the save replaced the link with a plain file, there would be no target to read here.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(contents(in.path("outside.txt")), "the teacher's own");
    // The missing parent folder must not be created just to make the dangling target writable.
    EXPECT_FALSE(QFileInfo::exists(in.path("gone")));
    // QDir::System is needed because Qt leaves links to missing files out of a listing without it,
    // and the dangling cases would then see an empty folder.
    EXPECT_EQ(
        QDir(in.path("out")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
        QStringList{QString::fromUtf8(c.file)})
        << "nothing else written";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Make, LinkInTheQuiz, ::testing::Values(
    LinkCase{"DanglingBody", "body.txt", true, false},
    LinkCase{"DanglingBodyForced", "body.txt", true, true},
    LinkCase{"BodyOutsideForced", "body.txt", false, true},
    LinkCase{"FullMapOutsideForced", "cela.bmp", false, true}
), [](const ::testing::TestParamInfo<LinkCase>& c) { return std::string(c.param.name); });
// clang-format on

// check --fix keeps the teacher's earlier backup and numbers the new one; a body.txt that
// is a link is not mended through it.
TEST(CheckFix, KeepsAnEarlierBackupAndNumbersTheNewOne) {
    DataFolder folder;
    folder.writeMaps();
    folder.write("body.txt.bak", "the teacher's backup");
    // The three bytes before "Nitra" are a UTF-8 byte order mark, the flaw to be mended. As
    // body.txt.bak is taken, the backup gets number 2 and must hold the original bytes, mark
    // included.
    folder.write("body.txt", "\xEF\xBB\xBFNitra\n100 100\n");
    ToolRun run = runMapmaker({"check", "--fix", folder.path()});
    EXPECT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("pôvodný súbor ostal ako body.txt.2.bak")))
        << run.out.toStdString();
    EXPECT_EQ(contents(folder.path("body.txt.bak")), "the teacher's backup");
    EXPECT_EQ(contents(folder.path("body.txt.2.bak")), "\xEF\xBB\xBFNitra\n100 100\n");
    EXPECT_EQ(contents(folder.path("body.txt")), "Nitra\n100 100\n");

    // A second flaw, a spare empty line at the end, calls for another backup. Both .bak and .2.bak
    // exist by now, so this one is number 3 and number 2 must stay as the first run left it.
    folder.write("body.txt", "Nitra\n100 100\n\n");
    run = runMapmaker({"check", "--fix", folder.path()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(contents(folder.path("body.txt.2.bak")), "\xEF\xBB\xBFNitra\n100 100\n");
    EXPECT_EQ(contents(folder.path("body.txt.3.bak")), "Nitra\n100 100\n\n");
}

TEST(CheckFix, RefusesABodyFileThatIsALink) {
    DataFolder folder;
    folder.writeMaps();
    // The same byte order mark that the test above sees mended, so there is something to fix and
    // the file stays unchanged only because it is reached through a link.
    folder.write("outside.txt", "\xEF\xBB\xBFNitra\n100 100\n");
    ASSERT_TRUE(QDir().mkpath(folder.path("quiz")));
    ASSERT_TRUE(QFile::link(folder.path("outside.txt"), folder.path("quiz/body.txt")));
    const ToolRun run = runMapmaker({"check", "--fix", folder.path("quiz")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("body.txt sa nedá uložiť: je to symbolický odkaz")))
        << run.err.toStdString();
    EXPECT_EQ(contents(folder.path("outside.txt")), "\xEF\xBB\xBFNitra\n100 100\n");
    // The refusal must not leave a backup behind either.
    EXPECT_FALSE(QFileInfo::exists(folder.path("quiz/body.txt.bak")));
}

// A folder for check: body.txt and the pictures are written first, then this spoils it.
struct FolderCase {
    const char* name;
    std::function<void(const DataFolder&)> spoil;
    // A std::string, unlike the other texts, because several cases join it from A100 or
    // NOT_A_FILE.
    std::string says; // a whole line of the output
    const char* summary;
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(HostileFolder, ReadableFindings) {
    const FolderCase& c = GetParam();
    DataFolder folder;
    folder.writeMaps();
    // Two sound cities at different points, so any finding comes from what spoil does next.
    folder.write("body.txt", "Nitra\n100 100\nTrnava\n200 200\n");
    c.spoil(folder);
    const ToolRun run = runMapmaker({"check", folder.path()});
    EXPECT_TRUE(run.findings().contains(QString::fromStdString(c.says)))
        << run.out.left(READABLE).toStdString();
    EXPECT_TRUE(run.out.endsWith(QString::fromUtf8(c.summary) + "\n"))
        << run.out.right(300).toStdString();
    // Catches a name of many megabytes being echoed in full, even when the expected finding is
    // also there.
    EXPECT_LT(run.out.size(), READABLE);
    // Words typical of system and library error texts, which must not leak into the Slovak output.
    // The match is on any part of the output, so a longer word containing "read" would fail too.
    for (const char* english : {"Unable", "read", "Permission", "denied"})
        EXPECT_FALSE(run.out.contains(QString::fromUtf8(english))) << english;
}

// The part of an overlong name that check quotes before the ellipsis.
const std::string A100(100, 'A');
// Shared by the endless device and the pipe. It is a plain pointer, so the cases wrap it in
// std::string before adding it to a literal.
const char* const NOT_A_FILE = "nie je to obyčajný súbor, ale zariadenie alebo rúra (hra by z "
                               "nej čítala bez konca alebo by na ňu čakala)";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Check, HostileFolder, ::testing::Values(
    FolderCase{"TenMegabyteName", [](const DataFolder& f) {
                   // The two records lie at different points, so the repeated name of 10 MB is the
                   // only thing to warn about.
                   const std::string name(10 << 20, 'A');
                   f.write("body.txt", name + "\n100 100\n" + name + "\n300 300\n");
               },
               "VAROVANIE: mesto „" + A100 + "…“ (záznam 2) má rovnaký názov ako záznam 1; hráč ich nerozlíši",
               "Výsledok: 0 chýb, 1 varovanie."},
    FolderCase{"LongLastLineWithoutAPoint", [](const DataFolder& f) {
                   // Nitra is record 1; the 20 MB line with no line end and no point under it
                   // would become record 2.
                   f.write("body.txt", "Nitra\n100 100\n" + std::string(20 << 20, 'A'));
               },
               "CHYBA: body.txt končí riadkom „" + A100 + "…“ bez súradníc: hra z neho urobí navyše záznam 2 na (0, 0); doplňte pod neho súradnice alebo ho zmažte",
               "Výsledok: 1 chyba, 0 varovaní."},
    FolderCase{"LeftoverOfAnInterruptedSave", [](const DataFolder& f) {
                   f.write("cela.bmp.AbC123", "BM half");
                   // A backup and a copy of the teacher's are no leftovers.
                   f.write("body.txt.2.bak", "Nitra\n1 1\n");
                   // This suffix has six letters, just like AbC123 above, so its length alone does
                   // not mark a leftover. The single warning in the summary shows that neither
                   // this file nor the backup was reported.
                   f.write("cela.bmp.zaloha", "BM");
               },
               "VAROVANIE: v priečinku ostal dočasný súbor cela.bmp.AbC123 z prerušeného ukladania (hra ho nečíta); ak je kvíz v poriadku, zmažte ho",
               "Výsledok: 0 chýb, 1 varovanie."},
    FolderCase{"PngUnderTheBmpName", [](const DataFolder& f) { f.write("cela.bmp", "\x89PNG\r\n\x1a\n not a bitmap"); },
               "CHYBA: cela.bmp nie je platný obrázok BMP (súbor nie je vo formáte BMP); uložte ho vo formáte BMP",
               "Výsledok: 1 chyba, 0 varovaní."},
    FolderCase{"BmpHeaderOfNoPicture", [](const DataFolder& f) {
                   // "BM" and 52 zero bytes make 54, the size of the two BMP headers with no
                   // pixels after them. The signature is right, so the message must blame the
                   // picture's data, not the format as in the PNG case.
                   std::string bmp = "BM" + std::string(52, '\0');
                   bmp[10] = 54; // the pixels start after the headers, which hold nothing
                   f.write("slepamapa.bmp", bmp);
               },
               "CHYBA: slepamapa.bmp nie je platný obrázok BMP (údaje obrázka sú poškodené alebo v tvare BMP, ktorý sa nedá prečítať); uložte ho vo formáte BMP",
               "Výsledok: 1 chyba, 0 varovaní."},
    FolderCase{"BodyIsAnEndlessDevice", [](const DataFolder& f) {
                   // The old file has to go first, since QFile::link does not overwrite an
                   // existing name.
                   QFile::remove(f.path("body.txt"));
                   QFile::link("/dev/zero", f.path("body.txt"));
               },
               "CHYBA: body.txt sa nedá prečítať: " + std::string(NOT_A_FILE),
               "Výsledok: 1 chyba, 0 varovaní."},
    FolderCase{"BlankMapIsAPipe", [](const DataFolder& f) {
                   QFile::remove(f.path("slepamapa.bmp"));
                   // Nobody writes to this pipe, so a plain blocking open for reading would wait
                   // forever and the test would hang rather than fail.
                   mkfifo(QFile::encodeName(f.path("slepamapa.bmp")).constData(), 0600);
               },
               "CHYBA: slepamapa.bmp sa nedá otvoriť: " + std::string(NOT_A_FILE),
               "Výsledok: 1 chyba, 0 varovaní."},
    FolderCase{"BodyOfSixHundredMegabytes", [](const DataFolder& f) {
                   // Stretches the good file with zero bytes to 629,145,600, past the 512 MB
                   // limit. That limit is higher than the 100 MB allowed for make's list.
                   QFile(f.path("body.txt")).resize(qint64(600) << 20); // sparse
               },
               "CHYBA: body.txt sa nedá prečítať: je príliš veľký (viac ako 512 MB)",
               "Výsledok: 1 chyba, 0 varovaní."}
), [](const ::testing::TestParamInfo<FolderCase>& c) { return std::string(c.param.name); });
// clang-format on

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The checker's findings on small folders: what it reports, how severe, and the exit status.
#include "mapmaker_run.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

enum class Pictures {
    Both,
    NoBlank,
    FullNotBmp,
    BlankWrongSize,
    NoBody,
    BlankCut,   // slepamapa.bmp cut in half, as a copy that broke off
    BlankAsPng, // slepamapa.png where slepamapa.bmp belongs
    BodyTxtTxt, // body.txt.txt: saved by an editor that adds .txt behind a hidden .txt
};

struct Case {
    const char* name;
    std::string body; // body.txt as written; ignored with Pictures::NoBody
    Pictures pictures;
    const char* finding; // a fragment of the one finding expected; nullptr: none
    int status;
    int findings = 1;
    bool fix = false; // check --fix: the findings left after the mends
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class CheckerFinds : public ::testing::TestWithParam<Case> {};

TEST_P(CheckerFinds, TheFaultOfTheFolder) {
    const Case& c = GetParam();
    DataFolder folder;
    if (c.pictures != Pictures::NoBody)
        folder.write(c.pictures == Pictures::BodyTxtTxt ? "body.txt.txt" : "body.txt", c.body);
    folder.writeMaps();
    switch (c.pictures) {
    case Pictures::NoBlank:
        ASSERT_TRUE(QFile::remove(folder.path("slepamapa.bmp")));
        break;
    case Pictures::FullNotBmp:
        folder.write("cela.bmp", "\x89PNG\r\n\x1a\n not a bitmap");
        break;
    case Pictures::BlankWrongSize:
        folder.writeMap("slepamapa.bmp", QColor::fromRgb(DataFolder::BLANK), 800, 600);
        break;
    case Pictures::BlankCut: {
        QFile blank(folder.path("slepamapa.bmp"));
        ASSERT_TRUE(blank.resize(blank.size() / 2));
        break;
    }
    case Pictures::BlankAsPng:
        ASSERT_TRUE(QFile::rename(folder.path("slepamapa.bmp"), folder.path("slepamapa.png")));
        break;
    default:
        break;
    }
    const ToolRun run = runMapmaker(c.fix ? QStringList{"check", "--fix", folder.path()}
                                          : QStringList{"check", folder.path()});
    EXPECT_EQ(run.status, c.status) << run.out.toStdString();
    QStringList findings = run.findings();
    findings.removeIf([](const QString& f) {
        return f.startsWith(QStringLiteral("opravené: ")) ||
               f.startsWith(QStringLiteral("pôvodný súbor ostal ako "));
    });
    EXPECT_EQ(findings.size(), c.findings) << run.out.toStdString();
    if (c.finding) {
        const QString fragment = QString::fromUtf8(c.finding);
        EXPECT_TRUE(std::any_of(findings.begin(), findings.end(),
                                [&](const QString& f) { return f.contains(fragment); }))
            << "no finding with: " << c.finding << "\n"
            << run.out.toStdString();
    }
    EXPECT_TRUE(run.out.trimmed().split('\n').last().startsWith(QStringLiteral("Výsledok:")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Folders, CheckerFinds, ::testing::Values(
    Case{"Good", "Nitra\n100 100\nTrnava\n110 100\n", Pictures::Both,
         nullptr, 0, 0},
    Case{"GoodWithWindowsLineEnds", "Nitra\r\n100 100\r\nTrnava\r\n200 100\r\n", Pictures::Both,
         nullptr, 0, 0},
    Case{"NoBodyFile", "", Pictures::NoBody,
         "CHYBA: súbor body.txt (zoznam miest; hra hlási „File not found“) chýba", 1},
    Case{"EmptyBodyFile", "", Pictures::Both,
         "CHYBA: body.txt neobsahuje žiadne mesto", 1},
    Case{"NotANumber", "Nitra\n100 100\nTrnava\n12 x\n", Pictures::Both,
         "CHYBA: body.txt: v zázname 2 nie sú súradnice dve celé čísla (hra hlási „Invalid input“", 1},
    Case{"EmptyLineAtTheEnd", "Nitra\n100 100\n\n", Pictures::Both,
         "CHYBA: body.txt končí prázdnym riadkom", 1},
    Case{"EmptyName", "\n100 100\nNitra\n200 200\n", Pictures::Both,
         "CHYBA: záznam 1 má prázdny názov", 1},
    Case{"PointOutside", "Nitra\n770 100\n", Pictures::Both,
         "CHYBA: mesto „Nitra“ (záznam 1): bod (770, 100) leží mimo obrázka", 1},
    Case{"NegativePoint", "Nitra\n100 -1\n", Pictures::Both,
         "CHYBA: mesto „Nitra“ (záznam 1): bod (100, -1) leží mimo", 1},
    Case{"MarkerCutAtTheEdge", "Nitra\n4 100\n", Pictures::Both,
         "VAROVANIE: mesto „Nitra“ (záznam 1): bod (4, 100) je pri okraji", 0},
    Case{"MarkerJustInside", "Nitra\n5 574\n", Pictures::Both,
         nullptr, 0, 0},
    Case{"PointInAnEarlierZone", "Nitra\n100 100\nTrnava\n102 98\n", Pictures::Both,
         "CHYBA: mesto „Trnava“ (záznam 2) s bodom (102, 98) leží v klikacej zóne mesta „Nitra“ (100, 100)", 1},
    Case{"SamePoint", "Nitra\n100 100\nTrnava\n100 100\n", Pictures::Both,
         "samo sa nedá nájsť žiadnym klikom", 1},
    Case{"ZonesOverlap", "Nitra\n100 100\nTrnava\n104 97\n", Pictures::Both,
         "VAROVANIE: klikacie zóny (5 × 5) miest „Nitra“ (100, 100) a „Trnava“ (104, 97) sa prekrývajú", 0},
    Case{"MarkersOverlap", "Nitra\n100 100\nTrnava\n109 91\n", Pictures::Both,
         "VAROVANIE: značky (10 × 10) miest „Nitra“", 0},
    Case{"MarkersTouch", "Nitra\n100 100\nTrnava\n100 110\n", Pictures::Both,
         nullptr, 0, 0},
    Case{"SameName", "Nitra\n100 100\nNitra\n200 200\n", Pictures::Both,
         "VAROVANIE: mesto „Nitra“ (záznam 2) má rovnaký názov ako záznam 1", 0},
    Case{"NameNotUtf8", "Ko\x9aice\n100 100\n", Pictures::Both,
         "CHYBA: mesto „Ko\\x9aice“ (záznam 1): názov nie je v kódovaní UTF-8", 1},
    Case{"ByteOrderMark", "\xEF\xBB\xBFNitra\n100 100\n", Pictures::Both,
         "CHYBA: body.txt začína značkou BOM", 1},
    Case{"BlankSpaceAroundName", "Nitra \n100 100\n", Pictures::Both,
         "VAROVANIE: mesto „Nitra “ (záznam 1): názov má na začiatku alebo na konci medzeru", 0},
    Case{"NoBlankMap", "Nitra\n100 100\n", Pictures::NoBlank,
         "CHYBA: súbor slepamapa.bmp (slepá mapa) chýba", 1},
    Case{"FullMapNotBmp", "Nitra\n100 100\n", Pictures::FullNotBmp,
         "CHYBA: cela.bmp nie je platný obrázok BMP", 1},
    Case{"BlankMapWrongSize", "Nitra\n100 100\n", Pictures::BlankWrongSize,
         "VAROVANIE: slepamapa.bmp má rozmer 800 × 600, hra čaká 770 × 580", 0},
    Case{"BlankMapCutInHalf", "Nitra\n100 100\n", Pictures::BlankCut,
         "CHYBA: slepamapa.bmp nie je platný obrázok BMP (súbor je neúplný)", 1},
    Case{"PngBesideTheMissingBmp", "Nitra\n100 100\n", Pictures::BlankAsPng,
         "CHYBA: súbor slepamapa.bmp (slepá mapa) chýba (je tu slepamapa.png, hra však číta len obrázky BMP; uložte ho vo formáte BMP ako slepamapa.bmp)", 1},
    Case{"BodyWithASecondExtension", "Nitra\n100 100\n", Pictures::BodyTxtTxt,
         "CHYBA: súbor body.txt (zoznam miest; hra hlási „File not found“) chýba (je tu body.txt.txt; hra ho nenájde, premenujte ho na body.txt)", 1},
    Case{"NameWithoutPointAtTheEnd", "Nitra\n100 100\nTrnava\n", Pictures::Both,
         "CHYBA: body.txt končí riadkom „Trnava“ bez súradníc", 1},
    Case{"FixEmptyLinesAtTheEnd", "Nitra\r\n100 100\r\n\r\n \r\n", Pictures::Both,
         nullptr, 0, 0, true},
    Case{"FixByteOrderMark", "\xEF\xBB\xBFNitra\n100 100\n", Pictures::Both,
         nullptr, 0, 0, true},
    Case{"FixWindows1250", "Ko\x9aice\n100 100\n\x8Eilina\n200 200\n", Pictures::Both,
         nullptr, 0, 0, true},
    Case{"FixUtf16", std::string("\xFF\xFEN\0i\0\n\0" "1\0" "0\0" "0\0 \0" "9\0\n\0", 20), Pictures::Both,
         nullptr, 0, 0, true},
    Case{"FixLeavesAClash", "Nitra\n100 100\nTrnava\n101 101\n\n", Pictures::Both,
         "CHYBA: mesto „Trnava“ (záznam 2) s bodom (101, 101) leží v klikacej zóne", 1, 1, true},
    Case{"FixLeavesANameWithoutPoint", "Nitra\n100 100\nTrnava\n", Pictures::Both,
         "CHYBA: body.txt končí riadkom „Trnava“ bez súradníc", 1, 1, true}
), [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });
// clang-format on

TEST(Checker, NamesAFileOfTheWrongCase) {
    DataFolder folder;
    folder.write("Body.txt", "Nitra\n100 100\n");
    folder.writeMaps();
    const ToolRun run = runMapmaker({"check", folder.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("chýba (je tu Body.txt"))) << run.out.toStdString();
}

TEST(Checker, BodyFileThatIsAFolder) {
    DataFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("body.txt"));
    folder.writeMaps();
    const ToolRun run = runMapmaker({"check", folder.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("body.txt sa nedá prečítať (hra hlási „Is a directory“)")))
        << run.out.toStdString();
}

TEST(Checker, MissingFolder) {
    DataFolder folder;
    const ToolRun run = runMapmaker({"check", folder.path("nowhere")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("neexistuje"))) << run.out.toStdString();
}

} // namespace

namespace {

// check --fix mends what is safe, keeps the old file, and then checks the mended folder.
TEST(Checker, FixMendsWhatIsSafeAndKeepsTheOldFile) {
    DataFolder folder;
    const std::string old = "\xEF\xBB\xBFKo\x9aice\n100 100\n\n";
    folder.write("body.txt", old);
    folder.writeMaps();
    const ToolRun before = runMapmaker({"check", folder.path()});
    EXPECT_EQ(before.status, 1);
    const ToolRun run = runMapmaker({"check", "--fix", folder.path()});
    EXPECT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("opravené: "))) << run.out.toStdString();
    QFile body(folder.path("body.txt"));
    ASSERT_TRUE(body.open(QIODevice::ReadOnly));
    EXPECT_EQ(body.readAll(), "Košice\n100 100\n");
    QFile kept(folder.path("body.txt.bak"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll().toStdString(), old);
}

} // namespace

namespace {

// A save cut short between its renames (body.txt still old, the new one beside it, the
// record there): check finishes it, says so, and then checks the quiz as saved.
TEST(Checker, FinishesASaveCutShort) {
    DataFolder folder;
    folder.write("body.txt", "Stará\n100 100\n");
    folder.write("body.txt.kolvara-new", "Nová\n200 200\n");
    folder.write(".kolvara-save", "kolvara-save 1\n1 body.txt\n");
    folder.writeMaps();
    const ToolRun run = runMapmaker({"check", folder.path()});
    EXPECT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("dokončilo"))) << run.out.toStdString();
    QFile body(folder.path("body.txt"));
    ASSERT_TRUE(body.open(QIODevice::ReadOnly));
    EXPECT_EQ(body.readAll(), "Nová\n200 200\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"body.txt", "cela.bmp", "slepamapa.bmp"}));
}

// A record that cannot be trusted is left for the teacher: the checker calls the folder
// half saved, an error.
TEST(Checker, ADamagedSaveRecordIsAnError) {
    DataFolder folder;
    folder.write("body.txt", "Stará\n100 100\n");
    folder.write(".kolvara-save", "kolvara-save 1\n1 ../body.txt\n");
    folder.writeMaps();
    const ToolRun run = runMapmaker({"check", folder.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("CHYBA: ukladanie kvízu sa prerušilo")))
        << run.out.toStdString();
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The checker's in-memory half, as the editor runs it: body.txt's quirks as the quiz's reader
// meets them, findings that name their places and their mends, the hints beside a missing file.
#include "engine/picture/full_map.h"
#include "engine/quiz/check.h"

#include "engine/quiz/quiz_writer.h"

#include "atlas/zistibod.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {

using engine::BodyFile;
using engine::Finding;
using engine::Mend;
using engine::Record;

// The defaults describe a plain UTF-8 body that reads without trouble, so a case spells out just
// what differs. The cases fill the fields by position, so a new field belongs at the end.
struct BodyCase {
    const char* name;
    QByteArray bytes;
    BodyFile::State state;
    // For an invalid body these are the records read before the bad one.
    std::vector<Record> records;
    bool stray = false;
    bool bom = false;
    engine::TextEncoding encoding = engine::TextEncoding::Utf8;
    int errorLine = 0;
};

void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << c.name;
}

class Body : public ::testing::TestWithParam<BodyCase> {};

// The cases fix some quirks: a byte order mark stays part of the first name, an extra empty line
// at the end sets strayRecord without adding a record, and bytes in Windows-1250 are kept as they
// are.
TEST_P(Body, ReadAsTheQuizReadsIt) {
    const BodyCase& c = GetParam();
    const BodyFile body = engine::readBody(c.bytes);
    EXPECT_EQ(body.state, c.state);
    EXPECT_EQ(body.records, c.records);
    EXPECT_EQ(body.strayRecord, c.stray);
    EXPECT_EQ(body.byteOrderMark, c.bom);
    EXPECT_EQ(body.encoding, c.encoding);
    EXPECT_EQ(body.errorLine, c.errorLine);
}

using S = BodyFile::State;
using E = engine::TextEncoding;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, Body, ::testing::Values(
    BodyCase{"Good", "Nitra\n1 2\nTrnava\r\n3 4", S::Read, {{"Nitra", 1, 2}, {"Trnava", 3, 4}}},
    BodyCase{"Empty", "", S::Read, {}},
    BodyCase{"StrayRecord", "Nitra\n1 2\n\n", S::Read, {{"Nitra", 1, 2}}, true},
    BodyCase{"ByteOrderMark", "\xEF\xBB\xBFNitra\n1 2\n", S::Read, {{"\xEF\xBB\xBFNitra", 1, 2}}, false, true, E::Utf8WithBom},
    BodyCase{"BadNumberOnItsLine", "Nitra\n1 2\nTrnava\n3\nx\n", S::Invalid, {{"Nitra", 1, 2}}, false, false, E::Utf8, 5},
    BodyCase{"BadNumberAfterCrLf", "A\r\n1 2\r\nB\r\n3 4y\r\n", S::Invalid, {{"A", 1, 2}}, false, false, E::Utf8, 4},
    BodyCase{"Windows1250", "Ko\x9a" "ice\n1 2\n", S::Read, {{"Ko\x9a" "ice", 1, 2}}, false, false, E::Windows1250},
    BodyCase{"Utf16", QByteArray("\xFF\xFEN\0\n\0", 6), S::Read, {}, true, false, E::Utf16LE}
), [](const ::testing::TestParamInfo<BodyCase>& c) { return std::string(c.param.name); });
// clang-format on

engine::QuizFolder quizOf(const QByteArray& body) {
    // Both pictures have the size the game expects, so a finding in these tests comes from the
    // body unless the test replaces a picture.
    return {engine::readBody(body), engine::PictureFile::inMemory({770, 580}),
            engine::PictureFile::inMemory({770, 580})};
}

// Each finding says which places it is about, so the editor can select them, and how to
// mend it where a mend is safe.
struct FindingCase {
    const char* name;
    QByteArray body;
    const char* text; // a fragment of the one finding
    // Indexes from 0, while the texts count records from 1: "záznam 3" is place 2. In a clash the
    // later place comes first and the earlier one it clashes with second, as in {2, 0}.
    std::vector<std::size_t> places;
    Mend mend = Mend::None;
};

void PrintTo(const FindingCase& c, std::ostream* os) {
    *os << c.name;
}

class Places : public ::testing::TestWithParam<FindingCase> {};

TEST_P(Places, FindingNamesItsPlaces) {
    const FindingCase& c = GetParam();
    const std::vector<Finding> findings = engine::checkQuiz(quizOf(c.body));
    std::string all;
    for (const Finding& f : findings)
        all += f.text.toStdString() + "\n";
    // Each body breaks one rule and no other. At 1 pixel from A, C is lost and no overlap is
    // reported; at 4 pixels the zones 98 to 102 and 102 to 106 share a column; at 9 pixels only
    // the 10-pixel markers still meet.
    ASSERT_EQ(findings.size(), 1u) << all;
    EXPECT_TRUE(findings[0].text.contains(QString::fromUtf8(c.text)))
        << findings[0].text.toStdString();
    EXPECT_EQ(findings[0].places, c.places);
    EXPECT_EQ(findings[0].mend, c.mend);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bodies, Places, ::testing::Values(
    FindingCase{"PointOutside", "A\n100 100\nB\n200 200\nC\n800 5\n", "mesto „C“ (záznam 3): bod (800, 5) leží mimo", {2}},
    FindingCase{"Lost", "A\n100 100\nB\n300 300\nC\n101 101\n", "klik na jeho bod nájde „A“", {2, 0}},
    FindingCase{"ZonesOverlap", "A\n100 100\nB\n300 300\nC\n104 100\n", "klikacie zóny (5 × 5) miest „A“ (100, 100) a „C“ (104, 100)", {2, 0}},
    FindingCase{"MarkersOverlap", "A\n100 100\nB\n300 300\nC\n109 100\n", "značky (10 × 10) miest „A“", {2, 0}},
    FindingCase{"SameName", "A\n100 100\nB\n300 300\nA\n500 100\n", "rovnaký názov ako záznam 1", {2, 0}},
    FindingCase{"EmptyName", "A\n100 100\n\n300 300\n", "záznam 2 má prázdny názov", {1}},
    FindingCase{"Stray", "A\n100 100\n\n", "končí prázdnym riadkom", {}, Mend::DropStrayRecord},
    FindingCase{"NameWithoutPoint", "A\n100 100\nB\n", "body.txt končí riadkom „B“ bez súradníc: hra z neho urobí navyše záznam 2 na (0, 0)", {}},
    FindingCase{"Bom", "\xEF\xBB\xBF" "A\n100 100\n", "značkou BOM", {0}, Mend::DropByteOrderMark},
    FindingCase{"Windows1250", "A\n100 100\nKo\x9a" "ice\n300 300\n", "„Ko\\x9aice“ (záznam 2): názov nie je v kódovaní UTF-8", {1}, Mend::ConvertToUtf8},
    FindingCase{"Utf16", QByteArray("\xFF\xFE" "A\0\n\0" "1\0 \0" "2\0\n\0", 14), "v kódovaní UTF-16", {}, Mend::ConvertToUtf8},
    FindingCase{"InvalidInput", "A\n100 100\nB\n1 x\n", "v zázname 2 nie sú súradnice dve celé čísla (hra hlási „Invalid input“ a načíta len 1 záznam); chybné číslo je na riadku 4", {}}
), [](const ::testing::TestParamInfo<FindingCase>& c) { return std::string(c.param.name); });
// clang-format on

// The editor checks its list alone; the texts are those of the whole check.
TEST(Places, RecordsAloneGiveTheSameFindings) {
    const QByteArray body = "A\n100 100\nB\n101 101\nA\n4 300\nC\n800 1\n";
    const std::vector<Finding> whole = engine::checkQuiz(quizOf(body));
    // Takes the records without the file around them, so it can't report a stray ending, a byte
    // order mark or an encoding. This body has none of these, and the two lists must agree in
    // order as well.
    const std::vector<Finding> alone = engine::checkRecords(engine::readBody(body).records);
    ASSERT_EQ(whole.size(), 4u);
    ASSERT_EQ(alone.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(alone[i].text, whole[i].text);
        EXPECT_EQ(alone[i].places, whole[i].places);
    }
}

TEST(Pictures, InMemoryOfAnotherSize) {
    engine::QuizFolder quiz = quizOf("A\n100 100\n");
    // A size without pixels is enough for this finding.
    quiz.full = engine::PictureFile::inMemory({800, 600});
    const std::vector<Finding> findings = engine::checkQuiz(quiz);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_TRUE(findings[0].text.startsWith(
        QStringLiteral("cela.bmp má rozmer 800 × 600, hra čaká 770 × 580")));
}

// A full map drawn elsewhere with a name on a dot: a warning about that place, none for a
// name a few pixels off every marker.
TEST(Pictures, NameTouchingAMarker) {
    // The ink lies 6 pixels right of A's dot, 7 above it and 9 right of it. The first two touch
    // although half a marker is 5 pixels, so the rule reaches a little past the marker itself.
    for (const auto& [ink, touched] :
         {std::pair{QPoint(106, 100), true}, std::pair{QPoint(100, 93), true},
          std::pair{QPoint(109, 100), false}}) {
        engine::QuizFolder quiz = quizOf("A\n100 100\nB\n200 200\n");
        QImage full(770, 580, QImage::Format_RGB32);
        full.fill(Qt::white);
        // One pixel in the colour of names is the whole name here.
        full.setPixel(ink, engine::NAME_COLOUR);
        // Filled in field by field, because this check needs the picture's pixels and quizOf gives
        // inMemory just a size.
        quiz.full = {engine::PictureFile::State::Read, full.size(), {}, {}, full};
        const std::vector<Finding> findings = engine::checkQuiz(quiz);
        // An ASSERT, because findings[0] is read below when the ink touches.
        ASSERT_EQ(findings.size(), touched ? 1u : 0u) << ink.x() << "," << ink.y();
        if (touched) {
            EXPECT_EQ(findings[0].places, std::vector<std::size_t>{0});
            EXPECT_TRUE(findings[0].text.contains(u"dotýka písmo názvu"))
                << findings[0].text.toStdString();
        }
    }
}

// A quiz of one city on white maps.
engine::Quiz oneCityQuiz() {
    // White maps of the expected size bring no finding of their own, so a test that spoils one
    // file can expect exactly one.
    QImage white(770, 580, QImage::Format_RGB32);
    white.fill(Qt::white);
    return {{{"A", 100, 100}}, white, white};
}

// A file that is there under another name: what the finding tells the teacher to do.
struct BesideCase {
    const char* name;
    const char* missing;
    const char* present;
    // The whole text of the finding, not a fragment as in FindingCase. The Unrelated case has no
    // hint in brackets: celamapa.bmp is too far from cela.bmp to be suggested.
    const char* hint;
};

void PrintTo(const BesideCase& c, std::ostream* os) {
    *os << c.name;
}

class Beside : public ::testing::TestWithParam<BesideCase> {};

TEST_P(Beside, SaysWhatToDo) {
    const BesideCase& c = GetParam();
    QTemporaryDir dir;
    const engine::Quiz quiz = oneCityQuiz();
    ASSERT_EQ(engine::writeQuiz(dir.path(), quiz), QString());
    // Renaming leaves the bytes alone, so slepamapa.png still holds a BMP here: the hint follows
    // from the file's name, not from its contents. The other two files stay in place and give no
    // finding.
    ASSERT_TRUE(QFile::rename(dir.filePath(c.missing), dir.filePath(c.present)));
    const std::vector<Finding> findings = engine::checkFolder(dir.path());
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].severity, Finding::Severity::Error);
    EXPECT_EQ(findings[0].text.toStdString(), c.hint);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, Beside, ::testing::Values(
    BesideCase{"OtherCase", "body.txt", "Body.TXT",
        "súbor body.txt (zoznam miest; hra hlási „File not found“) chýba (je tu Body.TXT; názov musí byť presne body.txt, malými písmenami)"},
    BesideCase{"HiddenExtension", "body.txt", "body.txt.txt",
        "súbor body.txt (zoznam miest; hra hlási „File not found“) chýba (je tu body.txt.txt; hra ho nenájde, premenujte ho na body.txt)"},
    BesideCase{"SpreadsheetList", "body.txt", "body.csv",
        "súbor body.txt (zoznam miest; hra hlási „File not found“) chýba (je tu body.csv; uložte ho ako obyčajný text v kódovaní UTF-8 s názvom body.txt)"},
    BesideCase{"Png", "slepamapa.bmp", "slepamapa.png",
        "súbor slepamapa.bmp (slepá mapa) chýba (je tu slepamapa.png, hra však číta len obrázky BMP; uložte ho vo formáte BMP ako slepamapa.bmp)"},
    BesideCase{"Jpeg", "cela.bmp", "Cela.jpg",
        "súbor cela.bmp (mapa s názvami miest) chýba (je tu Cela.jpg, hra však číta len obrázky BMP; uložte ho vo formáte BMP ako cela.bmp)"},
    BesideCase{"DoubleBmp", "cela.bmp", "cela.bmp.bmp",
        "súbor cela.bmp (mapa s názvami miest) chýba (je tu cela.bmp.bmp; hra ho nenájde, premenujte ho na cela.bmp)"},
    BesideCase{"Unrelated", "cela.bmp", "celamapa.bmp",
        "súbor cela.bmp (mapa s názvami miest) chýba"}
), [](const ::testing::TestParamInfo<BesideCase>& c) { return std::string(c.param.name); });
// clang-format on

// The quiz refuses a BMP cut in half, so the checker does.
TEST(Pictures, CutBmpIsAnError) {
    QTemporaryDir dir;
    const engine::Quiz quiz = oneCityQuiz();
    ASSERT_EQ(engine::writeQuiz(dir.path(), quiz), QString());
    QFile blank(dir.filePath("slepamapa.bmp"));
    // Half the file still starts with a BMP header, so it is recognised as a BMP whose pixels end
    // too early.
    ASSERT_TRUE(blank.resize(blank.size() / 2));
    const std::vector<Finding> findings = engine::checkFolder(dir.path());
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(
        findings[0].text.toStdString(),
        "slepamapa.bmp nie je platný obrázok BMP (súbor je neúplný); uložte ho vo formáte BMP");
}

} // namespace

namespace {

// What the checker must find among the points, worked out over the whole table with the
// quiz's hit test: for each later point, each earlier one it clashes with, and the points no
// click can find.
std::vector<std::string> clashesOverTheWholeTable(const std::vector<Record>& records) {
    // Filled in the order of the records, points outside the picture included, so the index
    // ZISTIBOD returns can be compared with j.
    TTabulkaMiest table;
    for (const Record& r : records)
        table.push_back(std::make_unique<TMesto>(r.x, r.y, r.name, nullptr));
    const auto inside = [](const Record& r) {
        return r.x >= 0 && r.x < 770 && r.y >= 0 && r.y < 580;
    };
    // The order counts, since the tests compare whole vectors: first the overlaps by later point
    // and then by earlier one, after them the points that lose their own click.
    std::vector<std::string> out;
    for (std::size_t j = 0; j < records.size(); ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            if (!inside(records[i]) || !inside(records[j]))
                continue;
            const int dx = std::abs(records[j].x - records[i].x);
            const int dy = std::abs(records[j].y - records[i].y);
            // Here the later point lies inside the earlier one's click zone. That is a matter for
            // the second loop, so it isn't reported as an overlap too.
            if (dx <= 2 && dy <= 2)
                continue;
            // Zones reach 2 pixels each way, so they meet up to a difference of 4; markers are 10
            // wide and meet up to 9. Both directions must be close: (3, 4) gives zones, (5, 0)
            // markers, (9, 10) nothing. Overlapping zones mean overlapping markers as well, and
            // the else reports the pair once.
            if (dx <= 4 && dy <= 4)
                out.push_back("zones " + std::to_string(j) + " " + std::to_string(i));
            else if (dx <= 9 && dy <= 9)
                out.push_back("markers " + std::to_string(j) + " " + std::to_string(i));
        }
    }
    for (std::size_t j = 0; j < records.size(); ++j) {
        if (!inside(records[j]))
            continue;
        // A click exactly on the point. If it finds the point itself, nothing is wrong, even when
        // part of its zone belongs to another.
        const std::int32_t winner = ZISTIBOD(table, records[j].x, records[j].y);
        if (winner == static_cast<std::int32_t>(j))
            continue;
        bool found = false;
        // The point answers only to clicks within 2 pixels, so these 25 decide whether some other
        // click still finds it ("lost") or none does ("unfindable").
        for (int y = records[j].y - 2; y <= records[j].y + 2; ++y) {
            for (int x = records[j].x - 2; x <= records[j].x + 2; ++x) {
                // Nobody can click outside the picture: a point at (0, 0) has 9 clicks left of the
                // 25.
                if (x >= 0 && x < 770 && y >= 0 && y < 580)
                    found = found || ZISTIBOD(table, x, y) == static_cast<std::int32_t>(j);
            }
        }
        out.push_back((found ? "lost " : "unfindable ") + std::to_string(j) + " " +
                      std::to_string(winner));
    }
    return out;
}

// Turns findings back into the strings of clashesOverTheWholeTable, telling the kinds apart by
// their Slovak wording. A change of those texts in the checker has to be followed here, or the
// clashes drop out of the comparison.
std::vector<std::string> clashesFound(const std::vector<Finding>& findings) {
    std::vector<std::string> out;
    for (const Finding& f : findings) {
        const char* kind = f.text.startsWith("klikacie zóny")        ? "zones "
                           : f.text.startsWith("značky")             ? "markers "
                           : f.text.contains("samo sa nedá nájsť")   ? "unfindable "
                           : f.text.contains("leží v klikacej zóne") ? "lost "
                                                                     : nullptr;
        // Findings of other kinds are passed over. The two places are the point in question and
        // the one it clashes with or loses to, the same order as in the expected strings.
        if (kind && f.places.size() == 2)
            out.push_back(kind + std::to_string(f.places[0]) + " " + std::to_string(f.places[1]));
    }
    return out;
}

// Crowded points, some just off the picture where a click at its edge still finds them.
TEST(Places, CrowdedPointsAsOverTheWholeTable) {
    std::mt19937 random(11);
    std::vector<Record> records;
    for (int k = 0; k < 1500; ++k) {
        // One point in five goes to the left edge, with x from -6 to 9. The others crowd into x
        // 300 to 359 and y 560 to 585, where the rows from 580 on are below the picture.
        const bool edge = k % 5 == 0;
        const int x =
            edge ? static_cast<int>(random() % 16) - 6 : 300 + static_cast<int>(random() % 60);
        const int y =
            edge ? static_cast<int>(random() % 580) : 560 + static_cast<int>(random() % 26);
        records.push_back({"m" + std::to_string(k), x, y});
    }
    const std::vector<std::string> expected = clashesOverTheWholeTable(records);
    // Makes sure the random points produce all four kinds; otherwise the comparison below could
    // pass without having tested one of them.
    for (const char* kind : {"zones ", "markers ", "lost ", "unfindable "}) {
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const std::string& e) {
            return e.rfind(kind, 0) == 0;
        })) << kind;
    }
    // With SIZE_MAX as the limit no kind is cut short, so the full lists are compared.
    EXPECT_EQ(clashesFound(engine::checkRecords(records, SIZE_MAX)), expected);
}

// Many places on each pixel of a small block at the picture's corner, some just off it.
TEST(Places, PiledPointsAsOverTheWholeTable) {
    std::mt19937 random(3);
    std::vector<Record> records;
    for (int k = 0; k < 400; ++k) {
        // Coordinates run from -3 to 5, so 400 points share 81 pixels, about five on each, and 36
        // of those pixels are inside the picture. A point at (-2, -2) is outside, yet its zone
        // still reaches the click at (0, 0).
        records.push_back({"m" + std::to_string(k), static_cast<int>(random() % 9) - 3,
                           static_cast<int>(random() % 9) - 3});
    }
    const std::vector<std::string> expected = clashesOverTheWholeTable(records);
    EXPECT_EQ(clashesFound(engine::checkRecords(records, SIZE_MAX)), expected);
}

// Each kind is cut after its first findings, the same ones the whole list starts with, and
// its closing line counts the rest, so the summary counts them all.
TEST(Places, EachKindCutShortAndCounted) {
    std::mt19937 random(5);
    std::vector<Record> records;
    for (int k = 0; k < 3000; ++k) {
        // A thousand points on the four pixels from (400, 300) to (403, 300), in the middle of the
        // 40 × 40 block that holds the others.
        const bool pile = k % 3 == 0; // many on few pixels
        const int x = pile ? 400 + k % 4 : 380 + static_cast<int>(random() % 40);
        const int y = pile ? 300 : 280 + static_cast<int>(random() % 40);
        // Every seventh place has the same name, which adds the findings about repeated names.
        records.push_back({k % 7 == 0 ? std::string("dvojník") : "m" + std::to_string(k), x, y});
    }
    // The one place outside the picture: a kind with a single finding, which must get no closing
    // line.
    records.push_back({"mimo", 900, 900});
    const std::vector<Finding> whole = engine::checkRecords(records, SIZE_MAX);
    const std::vector<Finding> cut = engine::checkRecords(records, 10);
    EXPECT_EQ(engine::summary(cut), engine::summary(whole));
    // Five kinds with at most ten findings and one closing line each make 55 at most.
    EXPECT_LT(cut.size(), 60u);
    // The listed ones of each kind, by the fixed start of their text.
    const auto kindOf = [](const Finding& f) {
        // Several kinds begin with "mesto „", so the start alone doesn't settle those and a phrase
        // from inside the text does. A text that fits nowhere becomes "?", a sixth kind that fails
        // the count of five below.
        for (const char* start : {"klikacie zóny", "značky", "mesto „"})
            if (f.text.startsWith(QString::fromUtf8(start)))
                return f.text.contains("rovnaký názov")          ? std::string("same")
                       : f.text.contains("leží v klikacej zóne") ? std::string("lost")
                       : f.text.contains("leží mimo")            ? std::string("outside")
                                                                 : std::string(start);
        return std::string("?");
    };
    std::map<std::string, std::vector<QString>> wholeByKind;
    for (const Finding& f : whole)
        wholeByKind[kindOf(f)].push_back(f.text);
    std::map<std::string, std::vector<QString>> cutByKind;
    std::vector<std::size_t> more;
    for (const Finding& f : cut) {
        // Closing lines are told by their count and kept out of kindOf, which knows only the
        // starts of listed findings.
        if (f.more > 0) {
            // The wording for five or more left over; smaller rests have other forms, as
            // ClosingLineOfACutKind shows.
            EXPECT_TRUE(f.text.startsWith(QString::fromUtf8("… a ďalších ")))
                << f.text.toStdString();
            // It speaks for findings that aren't listed, so it offers no places to select.
            EXPECT_TRUE(f.places.empty());
            more.push_back(f.more);
        } else {
            cutByKind[kindOf(f)].push_back(f.text);
        }
    }
    ASSERT_EQ(wholeByKind.size(), 5u); // zones, markers, same name, lost, outside
    std::vector<std::size_t> expectedMore;
    for (const auto& [kind, texts] : wholeByKind) {
        const std::size_t listed = std::min<std::size_t>(texts.size(), 10);
        // A kind missing from the cut list gives an empty vector here and fails the comparison.
        // The ones kept must be the first of the whole list, in its order.
        EXPECT_EQ(cutByKind[kind], std::vector<QString>(texts.begin(), texts.begin() + listed))
            << kind;
        if (texts.size() > listed)
            expectedMore.push_back(texts.size() - listed);
    }
    // The closing lines aren't matched to their kinds here, so both lists of counts are sorted and
    // compared without regard to order.
    std::sort(more.begin(), more.end());
    std::sort(expectedMore.begin(), expectedMore.end());
    EXPECT_EQ(more, expectedMore);
}

struct MoreCase {
    // How many findings are left over once the limit of 2 is used up, which is also the number the
    // closing line must give.
    std::size_t n;
    Finding::Severity severity;
    const char* text;
};

// The closing line in Slovak for any count.
TEST(Places, ClosingLineOfACutKind) {
    for (const MoreCase& c : {
             MoreCase{1, Finding::Severity::Error, "… a ďalšia chyba: prázdny názov"},
             MoreCase{3, Finding::Severity::Error, "… a ďalšie 3 chyby: prázdny názov"},
             MoreCase{312, Finding::Severity::Error, "… a ďalších 312 chýb: prázdny názov"},
             MoreCase{1, Finding::Severity::Warning,
                      "… a ďalšie varovanie: medzera na začiatku alebo na konci názvu"},
             MoreCase{4, Finding::Severity::Warning,
                      "… a ďalšie 4 varovania: medzera na začiatku alebo na konci názvu"},
             MoreCase{5, Finding::Severity::Warning,
                      "… a ďalších 5 varovaní: medzera na začiatku alebo na konci názvu"},
         }) {
        // With a limit of 2, two findings are listed and n go into the closing line.
        std::vector<Record> records(2 + c.n);
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Far apart, so that only the names are found.
            const auto k = static_cast<std::int32_t>(i);
            // A grid of 20-pixel steps, 35 places in a row, well past the 9 pixels at which
            // markers still meet. For n = 312 the last k is 313, which lands on (680, 180), inside
            // the picture. The names with a trailing space carry a number, so that none repeats.
            records[i] = {c.severity == Finding::Severity::Error ? ""
                                                                 : "m" + std::to_string(i) + " ",
                          20 * k % 700 + 20, 20 * (20 * k / 700) + 20};
        }
        const std::vector<Finding> findings = engine::checkRecords(records, 2);
        ASSERT_FALSE(findings.empty());
        // One kind of finding means one closing line, and it comes last.
        EXPECT_EQ(findings.back().text.toStdString(), c.text);
        EXPECT_EQ(findings.back().more, c.n);
        EXPECT_EQ(findings.back().severity, c.severity);
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The places list in each form teachers bring (spreadsheet exports in their separators and
// encodings, coordinates as web maps and atlases write them, names alone, pixels), and its
// refusals: every bad line with the teacher's own line number.
#include "mapmaker/mapmaker_run.h"
#include "support/data_folder.h"

#include "engine/geo/geodata.h"
#include "engine/geo/places.h"
#include "engine/text/text_encoding.h"

#include <QFile>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

using engine::PlaceCells;
using engine::PlaceList;
using engine::PlaceRow;
using Position = PlaceRow::Position;

QByteArray utf16(const char* utf8, bool bigEndian) {
    const QString text = QString::fromUtf8(utf8);
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// The Slovak letters as Windows-1250 writes them: "ľščťžýáíéúäôň ĽŠČŤŽ".
const QByteArray SLOVAK_1250 =
    "\xBE\x9A\xE8\x9D\x9E\xFD\xE1\xED\xE9\xFA\xE4\xF4\xF2 \xBC\x8A\xC8\x8D\x8E";
const char* const SLOVAK = "ľščťžýáíéúäôň ĽŠČŤŽ";

constexpr double PRESOV_LAT = 48 + 59 / 60.0 + 54 / 3600.0;
constexpr double PRESOV_LON = 21 + 13 / 60.0 + 58 / 3600.0;

struct Want {
    int line;
    const char* name;
    Position position;
    double a = 0; // latitude or x
    double b = 0; // longitude or y
};

struct Form {
    const char* name;
    QByteArray bytes;
    std::vector<Want> rows;
    PlaceCells cells = PlaceCells::Degrees;
    bool windows1250 = false;
};

void PrintTo(const Form& f, std::ostream* os) {
    *os << f.name;
}

class PlacesForm : public ::testing::TestWithParam<Form> {};

TEST_P(PlacesForm, GivesItsRows) {
    const Form& f = GetParam();
    const PlaceList list = engine::parsePlaces(f.bytes, QStringLiteral("f.csv"), f.cells);
    EXPECT_TRUE(list.ok()) << list.messages().join('\n').toStdString();
    ASSERT_EQ(list.rows.size(), f.rows.size()) << list.messages().join('\n').toStdString();
    for (std::size_t i = 0; i < f.rows.size(); ++i) {
        const PlaceRow& got = list.rows[i];
        const Want& want = f.rows[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got.line, want.line);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.position, want.position);
        if (want.position == Position::Geographic) {
            EXPECT_NEAR(got.latitude, want.a, 1e-12);
            EXPECT_NEAR(got.longitude, want.b, 1e-12);
        } else if (want.position == Position::Pixels) {
            EXPECT_EQ(got.x, want.a);
            EXPECT_EQ(got.y, want.b);
        }
    }
    const QStringList notes =
        f.windows1250 ? QStringList{QStringLiteral("súbor je v kódovaní Windows-1250, prevedený")}
                      : QStringList{};
    EXPECT_EQ(list.notes, notes);
}

const auto G = Position::Geographic;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lists, PlacesForm, ::testing::Values(
    Form{"Tabs", "Nitra\t48.3\t18.1\n", {{1, "Nitra", G, 48.3, 18.1}}},
    Form{"TabsDecimalComma", "Nitra\t48,3\t18,1\n", {{1, "Nitra", G, 48.3, 18.1}}},
    Form{"TabsPlusAndExponent", "Nitra\t+48.3\t1.81e1\n", {{1, "Nitra", G, 48.3, 18.1}}},
    Form{"CommentsBlanksCrLf", "# kraj\r\n\r\n  \r\nNitra\t48.3\t18.1\r\nTrnava\t48.4\t17.6", {{4, "Nitra", G, 48.3, 18.1}, {5, "Trnava", G, 48.4, 17.6}}},
    Form{"CarriageReturnsOnly", "A\t1\t2\rB\t3\t4\r", {{1, "A", G, 1, 2}, {2, "B", G, 3, 4}}},
    Form{"SemicolonsDecimalCommas", "Nitra;48,3;18,1\n", {{1, "Nitra", G, 48.3, 18.1}}},
    Form{"CommasDecimalPoints", "Nitra,48.3,18.1\n", {{1, "Nitra", G, 48.3, 18.1}}},
    Form{"CommasQuotedDecimalCommas", "Nitra,\"48,3\",\"18,1\"\n", {{1, "Nitra", G, 48.3, 18.1}}},
    Form{"QuotedNameWithSeparatorAndQuote", "\"Nitra; \"\"pod Zoborom\"\"\";48,3;18,1\n", {{1, "Nitra; \"pod Zoborom\"", G, 48.3, 18.1}}},
    Form{"TabsQuotedName", "\"Nitra\"\t48.3\t18.1\n", {{1, "Nitra", G, 48.3, 18.1}}},
    Form{"StrayQuoteIsACharacter", "Nitra \"Zobor\t48.3\t18.1\n", {{1, "Nitra \"Zobor", G, 48.3, 18.1}}},
    Form{"Header", "Názov;Zemepisná šírka;Zemepisná dĺžka\nNitra;48,3;18,1\n", {{2, "Nitra", G, 48.3, 18.1}}},
    Form{"HeaderAfterComment", "# z tabuľky\nname,lat,lon\nNitra,48.3,18.1\n", {{3, "Nitra", G, 48.3, 18.1}}},
    Form{"TrimmedTrailingEmptyExtraCells", " Nitra ; 48,3 ;18,1 ;78353;;\n;;;\nTrnava;48,4;17,6\n", {{1, "Nitra", G, 48.3, 18.1}, {3, "Trnava", G, 48.4, 17.6}}},
    Form{"NoBreakSpacesTrimmed", "Nitra\xC2\xA0\t\xC2\xA0" "48.3\t18.1\n", {{1, "Nitra", G, 48.3, 18.1}}},
    Form{"Utf8ByteOrderMark", "\xEF\xBB\xBFNitra\t48.3\t18.1\n", {{1, "Nitra", G, 48.3, 18.1}}},
    Form{"ByteOrderMarksOfJoinedFiles", "Nitra\t48.3\t18.1\n\xEF\xBB\xBF\n\xEF\xBB\xBFTrnava\t48.4\t17.6\n", {{1, "Nitra", G, 48.3, 18.1}, {3, "Trnava", G, 48.4, 17.6}}},
    Form{"Utf16LittleEndian", utf16("Názov\tŠírka\tDĺžka\r\nľščťžýáíéúäôň ĽŠČŤŽ\t48,3\t18,1\r\n", false), {{2, SLOVAK, G, 48.3, 18.1}}},
    Form{"Utf16BigEndian", utf16("ľščťžýáíéúäôň ĽŠČŤŽ;48,3;18,1\n", true), {{1, SLOVAK, G, 48.3, 18.1}}},
    Form{"Windows1250", SLOVAK_1250 + "\t48,3\t18,1\r\n", {{1, SLOVAK, G, 48.3, 18.1}}, PlaceCells::Degrees, true},
    Form{"DmsTypographic", "Prešov\t48°59′54″N\t21°13′58″E\n", {{1, "Prešov", G, PRESOV_LAT, PRESOV_LON}}},
    Form{"DmsTypewriter", "Prešov\t48°59'54\"N\t21°13'58\"E\n", {{1, "Prešov", G, PRESOV_LAT, PRESOV_LON}}},
    Form{"DmsQuotedInCsv", "Prešov,\"48°59'54\"\"N\",\"21°13'58\"\"E\"\n", {{1, "Prešov", G, PRESOV_LAT, PRESOV_LON}}},
    Form{"DmsSpaces", "Prešov;48 59 54 N;21 13 58 E\n", {{1, "Prešov", G, PRESOV_LAT, PRESOV_LON}}},
    Form{"DmsLetterFirst", "Prešov;N 48°59′54″;E21°13′58″\n", {{1, "Prešov", G, PRESOV_LAT, PRESOV_LON}}},
    Form{"DegreesDecimalMinutes", "Prešov;48°59,9′ N;21°13.5' E\n", {{1, "Prešov", G, 48 + 59.9 / 60, 21 + 13.5 / 60}}},
    Form{"DecimalDegreesWithMark", "Prešov;48,99839° N;21.23393°E\n", {{1, "Prešov", G, 48.99839, 21.23393}}},
    Form{"SouthWestNegative", "Lima;12°2′S;77°2′W\nQuito;-0.22;-78.5\n", {{1, "Lima", G, -(12 + 2 / 60.0), -(77 + 2 / 60.0)}, {2, "Quito", G, -0.22, -78.5}}},
    Form{"SlovakHemispheres", "Prešov;48°59′54″ s. š.;21°13′58″ v. d.\nLima;12°2′ j.š.;77°2′ z. d.\n", {{1, "Prešov", G, PRESOV_LAT, PRESOV_LON}, {2, "Lima", G, -(12 + 2 / 60.0), -(77 + 2 / 60.0)}}},
    Form{"WebMapCell", "Prešov\t48.99839, 21.23393\n", {{1, "Prešov", G, 48.99839, 21.23393}}},
    Form{"WebMapCellWithSemicolons", "Prešov;48.99839, 21.23393;\n", {{1, "Prešov", G, 48.99839, 21.23393}}},
    Form{"WebMapCellUnquotedInCsv", "Prešov,48.99839, 21.23393\n", {{1, "Prešov", G, 48.99839, 21.23393}}},
    Form{"WebMapCellThenExtraColumn", "Prešov\t48.99839,21.23393\t88680\n", {{1, "Prešov", G, 48.99839, 21.23393}}},
    Form{"DmsPairInOneCell", "Prešov\t48°59′54″N 21°13′58″E\n", {{1, "Prešov", G, PRESOV_LAT, PRESOV_LON}}},
    Form{"DecimalCommaPairInOneCell", "Prešov\t48,99839 21,23393\n", {{1, "Prešov", G, 48.99839, 21.23393}}},
    Form{"NamesOnly", "Viedeň\nMníchov;;\n# a jedno s polohou\nNitra;48,3;18,1\n", {{1, "Viedeň", Position::NameOnly}, {2, "Mníchov", Position::NameOnly}, {4, "Nitra", G, 48.3, 18.1}}},
    Form{"NamesOnlyWithHeader", "Názov\nViedeň\n", {{2, "Viedeň", Position::NameOnly}}},
    Form{"Pixels", "A\t120\t480\nB\t12,5\t4\nC\t7 9\n", {{1, "A", Position::Pixels, 120, 480}, {2, "B", Position::Pixels, 12.5, 4}, {3, "C", Position::Pixels, 7, 9}}, PlaceCells::Pixels},
    Form{"PixelsWithHeader", "name,x,y\nA,0,579\n", {{2, "A", Position::Pixels, 0, 579}}, PlaceCells::Pixels},
    Form{"SameNameElsewhereIsNoDuplicate", "Nová Ves\t48.1\t17\nNová Ves\t49\t20\n", {{1, "Nová Ves", G, 48.1, 17}, {2, "Nová Ves", G, 49, 20}}}
));
// clang-format on

struct Bad {
    const char* name;
    QByteArray bytes;
    std::vector<const char*> messages; // all of them, in order
    std::size_t rows = 0;              // the good rows still read
    PlaceCells cells = PlaceCells::Degrees;
};

void PrintTo(const Bad& b, std::ostream* os) {
    *os << b.name;
}

class PlacesRefused : public ::testing::TestWithParam<Bad> {};

TEST_P(PlacesRefused, WithEveryBadLine) {
    const Bad& b = GetParam();
    const PlaceList list = engine::parsePlaces(b.bytes, QStringLiteral("m.tsv"), b.cells);
    QStringList want;
    for (const char* m : b.messages)
        want += QString::fromUtf8(m);
    EXPECT_EQ(list.messages().join('\n').toStdString(), want.join('\n').toStdString());
    EXPECT_FALSE(list.ok());
    EXPECT_EQ(list.rows.size(), b.rows);
}

const std::string LONG_CELL(5000, '7');

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lists, PlacesRefused, ::testing::Values(
    Bad{"SeveralBadLines", "# mestá\n\nNitra\t4x\t18\nTrnava\t48.4\t17.6\nKošice\t48.7\nŽilina\t95\t18.7\nSenica\t48.7\t181\n", {
        "m.tsv:3: zemepisná šírka „4x“ nie je číslo od -90 do 90",
        "m.tsv:5: chýba zemepisná dĺžka (za názvom sa čaká zemepisná šírka a dĺžka)",
        "m.tsv:6: zemepisná šírka „95“ nie je číslo od -90 do 90; zamenené stĺpce?",
        "m.tsv:7: zemepisná dĺžka „181“ nie je číslo od -180 do 180"}, 1},
    Bad{"LineNumbersAfterUtf16Mark", utf16("# kraj\r\n\r\nNitra;48,3;x\r\nTrnava;;17,6\r\n", false), {
        "m.tsv:3: zemepisná dĺžka „x“ nie je číslo od -180 do 180",
        "m.tsv:4: chýba zemepisná šírka (za názvom sa čaká zemepisná šírka a dĺžka)"}},
    Bad{"BothCellsBad", "B\t1\t2\nA\tsever\t(juh)\n", {
        "m.tsv:2: zemepisná šírka „sever“ nie je číslo od -90 do 90",
        "m.tsv:2: zemepisná dĺžka „(juh)“ nie je číslo od -180 do 180"}, 1},
    Bad{"ExactDuplicate", "Nitra\t48.3\t18.1\n# znova\nNitra\t48,3\t18,1\n", {
        "m.tsv:3: to isté miesto (názov aj poloha) ako na riadku 1"}, 1},
    Bad{"DuplicateNameOnly", "Viedeň\nViedeň\n", {"m.tsv:2: to isté miesto (názov aj poloha) ako na riadku 1"}, 1},
    Bad{"EmptyName", "\t48.3\t18.1\n \t1\t2\n", {"m.tsv:1: prázdny názov miesta", "m.tsv:2: prázdny názov miesta"}},
    Bad{"MinutesAndSeconds", "A\t48°60′N\t17\nB\t48°59′60″N\t17\n", {
        "m.tsv:1: zemepisná šírka „48°60′N“: minúty musia byť menej ako 60",
        "m.tsv:2: zemepisná šírka „48°59′60″N“: sekundy musia byť menej ako 60"}},
    Bad{"SignAndHemisphere", "A\t-48°S\t17\n", {"m.tsv:1: zemepisná šírka „-48°S“ má znamienko mínus aj označenie pologule, nechajte jedno"}},
    Bad{"HemispheresSwapped", "A\t21°E\t48°N\n", {
        "m.tsv:1: zemepisná šírka „21°E“ je označená ako zemepisná dĺžka; zamenené stĺpce?",
        "m.tsv:1: zemepisná dĺžka „48°N“ je označená ako zemepisná šírka; zamenené stĺpce?"}},
    Bad{"FractionBeforeMinutes", "A\t48.5°30′\t17\n", {"m.tsv:1: zemepisná šírka „48.5°30′“ nie je číslo od -90 do 90"}},
    Bad{"DecimalCommasCutByCommas", "Nitra,48,3,18,1\nTrnava,48.4,17.6\n", {
        "m.tsv:1: desatinné čiarky v súbore oddelenom čiarkami: dajte čísla do úvodzoviek („48,15“) alebo oddeľte stĺpce bodkočiarkou"}, 1},
    Bad{"Windows1250NameInMessage", SLOVAK_1250 + "\t48,3\tx\n", {
        "m.tsv:1: zemepisná dĺžka „x“ nie je číslo od -180 do 180"}},
    Bad{"BrokenUtf16", QByteArray("\xFF\xFE" "A\0\x00\xD8\t\0" "1\0\t\0" "2\0", 14), {
        "m.tsv:1: názov „A\xEF\xBF\xBD“ obsahuje znaky, ktoré sa v súbore nedajú prečítať"}},
    Bad{"NotUtf8AfterUtf8Mark", "\xEF\xBB\xBFNitra\t48.3\t18.1\nKo\x9Aice\t48.7\t21.3\n", {
        "m.tsv:2: názov „Ko\\x9aice“ nie je v kódovaní UTF-8"}, 1},
    Bad{"BlanksForSeparators", "Nitra 48.3 18.1\nPraha 5\nA 120 480\n", {
        "m.tsv:1: názov a poloha nie sú oddelené: „Nitra 48.3 18.1“ (stĺpce oddeľte tabulátorom, „;“ alebo „,“)",
        "m.tsv:3: názov a poloha nie sú oddelené: „A 120 480“ (stĺpce oddeľte tabulátorom, „;“ alebo „,“)"}, 1},
    Bad{"LongCellShownShort", QByteArray::fromStdString("A\t" + LONG_CELL + "x\t17\n"), {
        "m.tsv:1: zemepisná šírka „777777777777777777777777777777777777777777777777777777777777…“ nie je číslo od -90 do 90"}},
    Bad{"PixelsBad", "A\t-5\t10\nB\t3\nC\n", {
        "m.tsv:1: poloha x „-5“ nie je číslo 0 alebo väčšie",
        "m.tsv:2: chýba poloha y na obrázku",
        "m.tsv:3: chýba poloha na obrázku (x a y v pixeloch)"}, 0, PlaceCells::Pixels},
    Bad{"NoPlaces", "# nič\n\n;;\n", {"m.tsv: súbor neobsahuje žiadne miesto"}},
    Bad{"Empty", "", {"m.tsv: súbor neobsahuje žiadne miesto"}}
));
// clang-format on

TEST(Places, TheBundledListReadsWhole) {
    const QString path = sourcePath(QStringLiteral("data/sources/places.tsv"));
    const PlaceList list = engine::readPlaceFile(path, PlaceCells::Degrees, QStringLiteral("p"));
    ASSERT_TRUE(list.ok()) << list.messages().join('\n').toStdString();
    EXPECT_TRUE(list.notes.isEmpty());
    ASSERT_EQ(list.rows.size(), 71u);
    for (const auto& row : list.rows)
        EXPECT_EQ(row.position, Position::Geographic);
}

TEST(Places, Windows1250IsReadAsQtReadsItWithIcu) {
    QStringDecoder icu("windows-1250");
    if (!icu.isValid())
        GTEST_SKIP() << "this Qt is built without ICU";
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char byte = static_cast<char>(b);
        EXPECT_EQ(QString::fromStdString(engine::windows1250ToUtf8(std::string_view(&byte, 1))),
                  icu.decode(QByteArrayView(&byte, 1)))
            << "byte " << b;
    }
}

TEST(Places, AFileThatCannotBeReadIsOneProblemInSlovak) {
    DataFolder folder;
    const PlaceList missing = engine::readPlaceFile(folder.path("nie.tsv"), PlaceCells::Degrees,
                                                    QStringLiteral("nie.tsv"));
    EXPECT_EQ(missing.messages(), QStringList{"nie.tsv: súbor sa nedá otvoriť: neexistuje"});
    const PlaceList folderGiven = engine::readPlaceFile(folder.path());
    EXPECT_EQ(
        folderGiven.messages(),
        QStringList{folder.path() + QStringLiteral(": súbor sa nedá otvoriť: je to priečinok")});
    ASSERT_TRUE(QFile::link(folder.path("nie.tsv"), folder.path("odkaz.tsv")));
    EXPECT_EQ(engine::readPlaceFile(folder.path("odkaz.tsv"), PlaceCells::Degrees,
                                    QStringLiteral("odkaz.tsv"))
                  .messages(),
              QStringList{"odkaz.tsv: súbor sa nedá otvoriť: odkaz nikam nevedie"});
    // An outline file is told of in the same words.
    try {
        engine::readOutline(folder.path("odkaz.tsv"));
        ADD_FAILURE() << "a broken link was read";
    } catch (const engine::InputError& e) {
        EXPECT_TRUE(
            e.message().endsWith(QStringLiteral("súbor sa nedá otvoriť: odkaz nikam nevedie")))
            << e.what();
    }
    folder.write("dobre.tsv", "Nitra\t48.3\t18.1\n");
    const PlaceList good = engine::readPlaceFile(folder.path("dobre.tsv"));
    EXPECT_TRUE(good.ok());
    EXPECT_EQ(good.rows.size(), 1u);
}

TEST(Places, TheCallerAddsProblemsInLineOrder) {
    PlaceList list = engine::parsePlaces("A\t1\t2\nB\tx\t2\nC\t3\t4\n", QStringLiteral("m.tsv"));
    list.addProblem(3, QStringLiteral("mimo územia?"));
    list.addProblem(1, QStringLiteral("mimo mapy; ") + engine::swappedColumnsHint());
    EXPECT_EQ(list.messages(),
              (QStringList{"m.tsv:1: mimo mapy; zamenené stĺpce?",
                           "m.tsv:2: zemepisná šírka „x“ nie je číslo od -90 do 90",
                           "m.tsv:3: mimo územia?"}));
}

// A file of nothing but bad lines keeps a bounded number of messages and counts the rest.
TEST(Places, ManyBadLinesAreCountedBeyondTheLimit) {
    QByteArray bytes;
    const std::size_t bad = engine::MAX_PLACE_PROBLEMS + 1234;
    for (std::size_t i = 0; i < bad; ++i)
        bytes += "A\tx\t1\n";
    const PlaceList list = engine::parsePlaces(bytes, QStringLiteral("m.tsv"));
    EXPECT_EQ(list.problems.size(), engine::MAX_PLACE_PROBLEMS);
    EXPECT_EQ(list.problemsLeftOut, 1234u);
    EXPECT_EQ(list.problems.back().line, static_cast<int>(engine::MAX_PLACE_PROBLEMS));
    EXPECT_EQ(list.messages().last(), QStringLiteral("m.tsv: a ešte 1234 chýb (nevypísané)"));
}

} // namespace

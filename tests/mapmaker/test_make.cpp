// make: the picture frame, body.txt as the quiz reads it, names that find no room, and
// clear messages for malformed input.
#include "mapmaker_run.h"

#include "atlas/body_reader.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A country of four corners, 6 degrees wide and 2 high: wider than the picture's aspect,
// so its width decides the scale.
const std::string COUNTRY = "# four corners\n> Land\n17 47.5\n23 47.5\n23 49.5\n17 49.5\n17 47.5\n";

ToolRun make(const DataFolder& in, const std::string& places, const QStringList& more = {}) {
    in.write("places.tsv", places);
    in.write("country.txt", COUNTRY);
    return runMapmaker(QStringList{"make", "--places", in.path("places.tsv"), "--country",
                                   in.path("country.txt"), "--out", in.path("out")} +
                       more);
}

TEST(Make, FitsTheCountryIntoThePictureWithItsMarginAndCentresIt) {
    DataFolder in;
    const ToolRun run =
        make(in, "Západ\t47.5\t17\nVýchod\t47.5\t23\nSever\t49.5\t17\nJuh\t49,5\t23,0\n");
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    TTabulkaMiest table;
    ASSERT_FALSE(
        NACITAJBODY(table, QFile::encodeName(in.path("out/body.txt")).toStdString(), nullptr));
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0]->NAZOV, "Západ");
    int left = 770, right = 0, top = 580, bottom = 0;
    for (const auto& c : table) {
        left = std::min(left, c->X);
        right = std::max(right, c->X);
        top = std::min(top, c->Y);
        bottom = std::max(bottom, c->Y);
    }
    EXPECT_NEAR(left, 20, 1);
    EXPECT_NEAR(right, 749, 1);
    EXPECT_NEAR(top + bottom, 579, 2); // centred vertically
    EXPECT_GT(top, 20);
    // North is up, and the meridians of a conic map converge northwards.
    EXPECT_LT(table[2]->Y, table[0]->Y);
    EXPECT_GT(table[2]->X, table[0]->X);
    EXPECT_LT(table[3]->X, table[1]->X);
}

TEST(Make, WritesBodyFileEndingRightAfterTheLastPoint) {
    DataFolder in;
    ASSERT_EQ(make(in, "# comment\n\nNitra\t48.3\t18.1\r\nKošice\t48.7\t21.26\n").status, 0);
    QFile body(in.path("out/body.txt"));
    ASSERT_TRUE(body.open(QIODevice::ReadOnly));
    const QByteArray bytes = body.readAll();
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 5) << bytes.toStdString(); // four lines and nothing after the last
    EXPECT_EQ(lines[0], "Nitra");
    EXPECT_EQ(lines[2], "Košice");
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_FALSE(bytes.contains('\r'));
}

// Names 12 pixels apart in a grid: the markers fit, the names cannot all.
std::string crowd() {
    std::string places;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            places += "Miesto " + std::to_string(i * 6 + j) + "\t" +
                      std::to_string(48.2 + 0.066 * j) + "\t" + std::to_string(19.0 + 0.1 * i) +
                      "\n";
        }
    }
    return places;
}

TEST(Make, FailsWhenANameFindsNoRoom) {
    DataFolder in;
    const ToolRun run = make(in, crowd());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("sa na plnú mapu nezmestil")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("--allow-unplaced")));
}

TEST(Make, AllowsUnplacedNamesWhenAsked) {
    DataFolder in;
    const ToolRun run = make(in, crowd(), {"--allow-unplaced"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("sa na plnú mapu nezmestil")));
    EXPECT_TRUE(QFile::exists(in.path("out/cela.bmp")));
}

TEST(Make, ReportsTheCheckOfItsOutput) {
    DataFolder in;
    const ToolRun run = make(in, "Nitra\t48.3\t18.1\nNitra\t48.5\t19.1\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("VAROVANIE: mesto „Nitra“ (záznam 2) má rovnaký "
                                                "názov")))
        << run.err.toStdString();
}

struct BadInput {
    const char* name;
    std::string places;
    std::string country;
    const char* message;
};

void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class MakeRefuses : public ::testing::TestWithParam<BadInput> {};

TEST_P(MakeRefuses, MalformedInputWithItsLine) {
    const BadInput& c = GetParam();
    DataFolder in;
    in.write("places.tsv", c.places);
    in.write("country.txt", c.country);
    const ToolRun run = runMapmaker({"make", "--places", in.path("places.tsv"), "--country",
                                     in.path("country.txt"), "--out", in.path("out")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(in.path("out/body.txt")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inputs, MakeRefuses, ::testing::Values(
    BadInput{"TwoFields", "# c\nNitra\t48.3\n", COUNTRY,
             "places.tsv:2: čakajú sa 3 stĺpce oddelené tabulátorom (názov, zemepisná šírka, zemepisná dĺžka), riadok ich má 2"},
    BadInput{"SpacesForTabs", "Nitra 48.3 18.1\n", COUNTRY, "places.tsv:1: čakajú sa 3 stĺpce"},
    BadInput{"LatitudeNotANumber", "Nitra\t48.3\t18.1\nTrnava\t4x\t17.5\n", COUNTRY,
             "places.tsv:2: zemepisná šírka „4x“ nie je číslo od -90 do 90"},
    BadInput{"LongitudeOutOfRange", "Nitra\t48.3\t181\n", COUNTRY,
             "places.tsv:1: zemepisná dĺžka „181“ nie je číslo od -180 do 180"},
    BadInput{"EmptyName", "\t48.3\t18.1\n", COUNTRY, "places.tsv:1: prázdny názov miesta"},
    BadInput{"NameNotUtf8", "Ko\x9aice\t48.7\t21.26\n", COUNTRY,
             "places.tsv:1: názov „Ko\\x9aice“ nie je v kódovaní UTF-8"},
    BadInput{"NoPlaces", "# nothing\n\n", COUNTRY, "places.tsv: súbor neobsahuje žiadne miesto"},
    BadInput{"PointNotTwoNumbers", "Nitra\t48.3\t18.1\n", "> Land\n17 47.5\n23\n",
             "country.txt:3: čaká sa bod „dĺžka šírka“ (dve čísla), je tu „23“"},
    BadInput{"SegmentOfOnePoint", "Nitra\t48.3\t18.1\n", "> Land\n17 47.5\n18 47.5\n> Island\n18 48\n",
             "country.txt:4: úsek Island má menej ako 2 body"},
    BadInput{"NoOutline", "Nitra\t48.3\t18.1\n", "# empty\n", "country.txt: súbor neobsahuje obrys"}
), [](const ::testing::TestParamInfo<BadInput>& c) { return std::string(c.param.name); });
// clang-format on

TEST(Make, NamesAFileThatCannotBeOpened) {
    DataFolder in;
    const ToolRun run = runMapmaker({"make", "--places", in.path("none.tsv"), "--country",
                                     in.path("none.txt"), "--out", in.path("out")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(in.path("none.tsv") + QStringLiteral(": súbor sa nedá otvoriť")))
        << run.err.toStdString();
}

} // namespace

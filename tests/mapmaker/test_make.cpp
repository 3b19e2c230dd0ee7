// SPDX-License-Identifier: GPL-3.0-or-later
// make: the picture frame, body.txt as the quiz reads it, names that find no room, and
// clear messages for malformed input.
#include "mapmaker_run.h"

#include "engine/picture/full_map.h"
#include "engine/quiz/quiz_archive.h"

#include "atlas/body_reader.h"
#include "toolkit/bitmap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A country of four corners, 6 degrees wide and 2 high: wider than the picture's aspect,
// so its width decides the scale.
const std::string COUNTRY = "# four corners\n> Land\n17 47.5\n23 47.5\n23 49.5\n17 49.5\n17 47.5\n";

// Writes both inputs afresh, runs make into the folder's out directory and hands back status,
// stdout and stderr unjudged, so the same helper serves runs that must succeed and runs that must
// fail. The options in more go last, after the fixed ones.
ToolRun make(const DataFolder& in, const std::string& places, const QStringList& more = {}) {
    in.write("places.tsv", places);
    in.write("country.txt", COUNTRY);
    return runMapmaker(QStringList{"make", "--places", in.path("places.tsv"), "--country",
                                   in.path("country.txt"), "--out", in.path("out")} +
                       more);
}

// The four places are the country's own corners, in the order south-west, south-east, north-west,
// north-east, so their pixels show where the outline landed. The last line has decimal commas,
// which must read the same as points.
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
    // Each extreme starts at the opposite end of the picture, so the first place on the picture
    // replaces it. The loop then leaves the bounding box of all four corners.
    int left = 770, right = 0, top = 580, bottom = 0;
    for (const auto& c : table) {
        left = std::min(left, c->X);
        right = std::max(right, c->X);
        top = std::min(top, c->Y);
        bottom = std::max(bottom, c->Y);
    }
    // The margin is 20 pixels: columns run from 0 to 769, so the widest points belong at 20 and
    // 769 - 20 = 749. One pixel either way allows for rounding.
    EXPECT_NEAR(left, 20, 1);
    EXPECT_NEAR(right, 749, 1);
    // Rows run from 0 to 579, so equal space above and below makes top + bottom = 579. Both ends
    // may be rounded, hence the tolerance of 2.
    EXPECT_NEAR(top + bottom, 579, 2); // centred vertically
    // A top row below the margin proves that the width set the scale. Had the height set it, the
    // top corners would lie on the margin themselves.
    EXPECT_GT(top, 20);
    // North is up, and the meridians of a conic map converge northwards.
    EXPECT_LT(table[2]->Y, table[0]->Y);
    // On the west side the northern corner lies further right than the southern one, and on the
    // east side further left. A projection with parallel meridians would put each pair in the same
    // column.
    EXPECT_GT(table[2]->X, table[0]->X);
    EXPECT_LT(table[3]->X, table[1]->X);
}

// The input mixes a comment, an empty line and a CRLF line end. None of them may reach body.txt,
// where each place takes two lines, its name and its position, ended by a bare line feed.
TEST(Make, WritesBodyFileEndingRightAfterTheLastPoint) {
    DataFolder in;
    ASSERT_EQ(make(in, "# comment\n\nNitra\t48.3\t18.1\r\nKošice\t48.7\t21.26\n").status, 0);
    QFile body(in.path("out/body.txt"));
    ASSERT_TRUE(body.open(QIODevice::ReadOnly));
    const QByteArray bytes = body.readAll();
    const QList<QByteArray> lines = bytes.split('\n');
    // Two places give four lines, each ended by a line feed, so the split yields a fifth, empty
    // part. An extra blank line at the end would make it six.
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
            // The number i * 6 + j runs from 0 to 35, so no two names are the same. The country's
            // 6 degrees fill 729 pixels, about 121 a degree, so 0.1 degree of longitude is about
            // 12 pixels. A degree of latitude is about 180 pixels here, so 0.066 is about 12 as
            // well.
            places += "Miesto " + std::to_string(i * 6 + j) + "\t" +
                      std::to_string(48.2 + 0.066 * j) + "\t" + std::to_string(19.0 + 0.1 * i) +
                      "\n";
        }
    }
    return places;
}

// A name without room is an error by default, and the message must also name the option that lets
// it pass.
TEST(Make, FailsWhenANameFindsNoRoom) {
    DataFolder in;
    const ToolRun run = make(in, crowd());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("sa na plnú mapu nezmestil")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("--allow-unplaced")));
}

// The same crowd as in the failing case, so the option alone makes the difference. It changes the
// status, not the report: the names left out are still listed on stderr, and the full map is
// written without them.
TEST(Make, AllowsUnplacedNamesWhenAsked) {
    DataFolder in;
    const ToolRun run = make(in, crowd(), {"--allow-unplaced"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("sa na plnú mapu nezmestil")));
    EXPECT_TRUE(QFile::exists(in.path("out/cela.bmp")));
}

// The same name at two different positions is only a warning and the status stays 0. The same name
// at the same position is refused, as the ExactDuplicate case shows. Record 2 is the second place
// of the list.
TEST(Make, ReportsTheCheckOfItsOutput) {
    DataFolder in;
    const ToolRun run = make(in, "Nitra\t48.3\t18.1\nNitra\t48.5\t19.1\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("VAROVANIE: mesto „Nitra“ (záznam 2) má rovnaký "
                                                "názov")))
        << run.err.toStdString();
}

// One malformed input. The name becomes the end of the test's name, so it must be unique in the
// suite and hold letters, digits or underscores only. The message is a fragment that stderr must
// contain.
struct BadInput {
    const char* name;
    std::string places;
    std::string country;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadInput. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class MakeRefuses : public ::testing::TestWithParam<BadInput> {};

// Runs the tool directly instead of through make(), because that helper always writes the good
// COUNTRY and some cases need a damaged outline. The status is 1, for bad input, where a wrong
// command line gives 2.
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
             "places.tsv:2: chýba zemepisná dĺžka"},
    BadInput{"SpacesForTabs", "Nitra 48.3 18.1\n", COUNTRY,
             "places.tsv:1: názov a poloha nie sú oddelené: „Nitra 48.3 18.1“"},
    BadInput{"LatitudeNotANumber", "Nitra\t48.3\t18.1\nTrnava\t4x\t17.5\n", COUNTRY,
             "places.tsv:2: zemepisná šírka „4x“ nie je číslo od -90 do 90"},
    BadInput{"LongitudeOutOfRange", "Nitra\t48.3\t181\n", COUNTRY,
             "places.tsv:1: zemepisná dĺžka „181“ nie je číslo od -180 do 180"},
    BadInput{"EmptyName", "\t48.3\t18.1\n", COUNTRY, "places.tsv:1: prázdny názov miesta"},
    BadInput{"NoPlaces", "# nothing\n\n", COUNTRY, "places.tsv: súbor neobsahuje žiadne miesto"},
    BadInput{"PointNotTwoNumbers", "Nitra\t48.3\t18.1\n", "> Land\n17 47.5\n23\n",
             "country.txt:3: čaká sa bod „dĺžka šírka“ (dve čísla), je tu „23“"},
    BadInput{"SegmentOfOnePoint", "Nitra\t48.3\t18.1\n", "> Land\n17 47.5\n18 47.5\n> Island\n18 48\n",
             "country.txt:4: úsek Island má menej ako 2 body"},
    BadInput{"NoOutline", "Nitra\t48.3\t18.1\n", "# empty\n", "country.txt: súbor neobsahuje obrys"}
), [](const ::testing::TestParamInfo<BadInput>& c) { return std::string(c.param.name); });
// clang-format on

TEST(Make, NamesAFileThatCannotBeOpened) {
    // Neither input exists. The message about the places file is the one required, with its full
    // path in front.
    DataFolder in;
    const ToolRun run = runMapmaker({"make", "--places", in.path("none.tsv"), "--country",
                                     in.path("none.txt"), "--out", in.path("out")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(in.path("none.tsv") + QStringLiteral(": súbor sa nedá otvoriť")))
        << run.err.toStdString();
}

} // namespace

// What make refuses before it writes anything: every problem of the input at once, each on
// the teacher's own line, with a hint where one helps.
struct Refusal {
    const char* name;
    std::string places;
    // Appended after the options make() sets itself, so a case can narrow the area but still uses
    // the helper's places and country.
    QStringList more;                  // further options
    // All of them are looked for in the stderr of a single run.
    std::vector<const char*> messages; // every one must be reported
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class MakeRefusesPlaces : public ::testing::TestWithParam<Refusal> {};

// Covers what can be judged only against the whole list or the map. In SwappedColumns, 21.26 and
// 48.7 are both valid as latitude and longitude, so only the position off the map gives the
// mistake away. In OnThePictureOffTheArea, 49.7 is north of the outline's edge at 49.5 yet still
// within the picture's height.
TEST_P(MakeRefusesPlaces, AndWritesNothing) {
    const Refusal& c = GetParam();
    DataFolder in;
    const ToolRun run = make(in, c.places, c.more);
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    for (const char* message : c.messages) {
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(message))) << message << "\n"
                                                                  << run.err.toStdString();
    }
    EXPECT_TRUE(run.err.contains(QStringLiteral("Nič sa nezapísalo"))) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(in.path("out/body.txt")));
    EXPECT_FALSE(QFileInfo::exists(in.path("out/slepamapa.bmp")));
    // The names of written files are reported on stdout, so a refused run must leave it empty.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Places, MakeRefusesPlaces, ::testing::Values(
    Refusal{"EveryBadLine", "Nitra\t48.3\t18.1\nTrnava\t4x\t17.5\nZvolen\t48.57\nKošice\t48.7\t999\n", {},
            {"places.tsv:2: zemepisná šírka „4x“", "places.tsv:3: chýba zemepisná dĺžka",
             "places.tsv:4: zemepisná dĺžka „999“", "(3 chyby)"}},
    Refusal{"SwappedColumns", "Nitra\t48.3\t18.1\nKošice\t21.26\t48.7\n", {},
            {"places.tsv:2: miesto „Košice“ (21.26, 48.7) leží mimo mapy; zamenené stĺpce?"}},
    Refusal{"FarAway", "Nitra\t48.3\t18.1\nViedeň\t48.21\t16.37\n", {},
            {"places.tsv:2: miesto „Viedeň“ (48.21, 16.37) leží mimo mapy; mimo územia?"}},
    // On the picture, but beyond the country's outline: the picture is wider than the land.
    Refusal{"OnThePictureOffTheArea", "Nitra\t48.3\t18.1\nPoľsko\t49.7\t20\n", {},
            {"places.tsv:2: miesto „Poľsko“ (49.7, 20) leží mimo územia mapy"}},
    Refusal{"ExactDuplicate", "Nitra\t48.3\t18.1\nTrnava\t48.37\t17.58\nNitra\t48.3\t18.1\n", {},
            {"places.tsv:3: to isté miesto (názov aj poloha) ako na riadku 1"}},
    Refusal{"UnknownArea", "Nitra\t48.3\t18.1\n", {"--area", "Atlantída"},
            {"územie „Atlantída“ sa v obrysoch nenašlo (sú v nich: Land)"}}
), [](const ::testing::TestParamInfo<Refusal>& c) { return std::string(c.param.name); });
// clang-format on

TEST(Make, NamesTheFilesItWrote) {
    DataFolder in;
    const ToolRun run = make(in, "Nitra\t48.3\t18.1\n");
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    for (const char* name : {"body.txt", "slepamapa.bmp", "cela.bmp", "kviz.txt"}) {
        // The whole path is expected, built from the --out folder as it was given, not the bare
        // file name.
        EXPECT_TRUE(run.out.contains(QStringLiteral("zapísaný súbor ") + in.path("out/") + name))
            << run.out.toStdString();
    }
    // Nothing else is left in the folder: the three files and the recipe.
    EXPECT_EQ(QDir(in.path("out"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .size(),
              4);
}

TEST(Make, KeepsAnExistingQuizUnlessForced) {
    DataFolder in;
    ASSERT_TRUE(QDir().mkpath(in.path("out")));
    // A body.txt alone is enough for the folder to count as holding a quiz; no pictures are
    // needed.
    in.write("out/body.txt", "Stará\n1 1\n");
    ToolRun run = make(in, "Nitra\t48.3\t18.1\nTrnava\t4x\t17.5\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("už obsahuje kvíz (body.txt); prepíše sa len s --force")))
        << run.err.toStdString();
    // The list's own problems come out at the same time.
    EXPECT_TRUE(run.err.contains(QStringLiteral("places.tsv:2: zemepisná šírka „4x“")))
        << run.err.toStdString();
    QFile old(in.path("out/body.txt"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "Stará\n1 1\n");
    // Closed here because the same QFile is opened again after the forced run, and QFile refuses
    // to open a file that is already open.
    old.close();
    EXPECT_FALSE(QFileInfo::exists(in.path("out/slepamapa.bmp")));

    run = make(in, "Nitra\t48.3\t18.1\n", {"--force"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // Only the name is compared, as the pixel position after it depends on the projection.
    EXPECT_TRUE(old.readAll().startsWith("Nitra\n"));
}

// The quiz's own loader reads both pictures, which are 8-bit RLE8 files, and every place's
// click zone is its dot.
TEST(Make, WritesPalettePicturesTheQuizReads) {
    DataFolder in;
    ASSERT_EQ(make(in, "Nitra\t48.3\t18.1\nKošice\t48.72\t21.26\n").status, 0);
    for (const char* name : {"slepamapa.bmp", "cela.bmp"}) {
        QFile file(in.path(QStringLiteral("out/") + name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A file header of 14 bytes and an info header of 40 make 54, so the reads at offsets 28
        // and 30 below stay inside the data.
        ASSERT_GT(bytes.size(), 54);
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 8) << name;  // bits
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 30), 1u) << name; // BI_RLE8
        // Uncompressed, 580 rows of 770 bytes padded to 772 would take 447760 bytes. The limit
        // therefore holds only if the run lengths really save space.
        EXPECT_LT(bytes.size(), 200000) << name;
        toolkit::Bitmap bitmap;
        ASSERT_NO_THROW(bitmap.loadFromFile(in.path(QStringLiteral("out/") + name)));
        ASSERT_EQ(QSize(bitmap.width(), bitmap.height()), QSize(770, 580));
        TTabulkaMiest table;
        ASSERT_FALSE(
            NACITAJBODY(table, QFile::encodeName(in.path("out/body.txt")).toStdString(), nullptr));
        for (const auto& city : table) {
            // Checks the 5 by 5 pixels around each place, in both pictures. A dot drawn off centre
            // fails, and so does a name on the full map that covers part of one.
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx)
                    EXPECT_EQ(bitmap.image().pixel(city->X + dx, city->Y + dy), engine::DOT_COLOUR);
            }
        }
    }
}

// --fit places frames the places, not the country: the outermost ones lie on the margin.
TEST(Make, FitsThePlacesWhenAsked) {
    // Gives the option as --fit=places, the form with an equals sign. Fitted to the country
    // instead, place A at longitude 18 would lie about a sixth of the way across, not on the
    // margin.
    DataFolder in;
    const ToolRun run = make(in, "A\t48.0\t18.0\nB\t48.3\t19.0\nC\t48.2\t21.0\n", {"--fit=places"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    TTabulkaMiest table;
    ASSERT_FALSE(
        NACITAJBODY(table, QFile::encodeName(in.path("out/body.txt")).toStdString(), nullptr));
    ASSERT_EQ(table.size(), 3u);
    // Wider than high for the picture: the west and east places on the side margins.
    EXPECT_NEAR(table[0]->X, 20, 1);
    EXPECT_NEAR(table[2]->X, 749, 1);
    // Rows grow downwards, so the order from north to south is B at 48.3, C at 48.2 and A at 48.0.
    EXPECT_LT(table[1]->Y, table[2]->Y);
    EXPECT_LT(table[2]->Y, table[0]->Y);
}

// One command line and what it must give. A nullptr fragment means that stream is not checked, not
// that it must be empty.
struct Usage {
    QStringList arguments;
    int status;
    const char* out; // a fragment of stdout, or nullptr
    const char* err; // a fragment of stderr, or nullptr
};

// The statuses keep two kinds of failure apart: 2 for a command line that is wrong in itself, 1
// for a correct one whose input is bad, such as a folder that does not exist. File names like a, c
// and o are never created, so a case expecting 2 also shows that the options are judged before any
// file is opened.
TEST(Make, CommandLine) {
    const std::vector<Usage> cases = {
        {{"--help"}, 0, "kolvara-mapmaker PRÍKAZ --help", nullptr},
        {{"--version"}, 0, "kolvara-mapmaker 1.", nullptr},
        {{"make", "--help"}, 0, "Lambertovo konformné kužeľové", nullptr},
        {{"make", "--help"}, 0, "--fit area|places", nullptr},
        {{"check", "--help"}, 0, "Použitie: kolvara-mapmaker check [--fix] PRIEČINOK", nullptr},
        {{}, 2, nullptr, "chýba príkaz make, check alebo web"},
        {{"draw"}, 2, nullptr, "neznámy príkaz „draw“"},
        {{"make", "--colour", "red"}, 2, nullptr, "neznámy parameter „--colour“"},
        {{"make", "--places"}, 2, nullptr, "parametru --places chýba hodnota (SÚBOR)"},
        {{"make", "--force=yes"}, 2, nullptr, "parameter --force nemá hodnotu"},
        {{"make", "--out", "a", "--out=b"}, 2, nullptr, "parameter --out je zadaný dvakrát"},
        {{"make", "--fit", "world"}, 2, nullptr, "--fit je area alebo places, nie „world“"},
        {{"make"}, 2, nullptr, "Pomoc: kolvara-mapmaker make --help"},
        {{"check", "a", "b"}, 2, nullptr, "check chce práve jeden priečinok"},
        {{"web", "--help"},
         0,
         "Použitie: kolvara-mapmaker web [--out NÁZOV.html] PRIEČINOK|SÚBOR.kolvara",
         nullptr},
        {{"web"}, 2, nullptr, "web chce práve jeden priečinok alebo súbor s kvízom"},
        {{"web", "/nonexistent-kolvara"}, 1, nullptr, "priečinok /nonexistent-kolvara neexistuje"},
        {{"make", "--places", "a", "--select", "capitals", "--area", "SK", "--out", "o"},
         2,
         nullptr,
         "--places a --select naraz nejdú"},
        {{"make", "--select", "capitals", "--country", "c", "--out", "o"},
         2,
         nullptr,
         "--select vyberá z dodaných údajov: chce --area bez --country"},
        {{"make", "--places", "a", "--pixels", "--out", "o"},
         2,
         nullptr,
         "--picture a --pixels idú len spolu"},
    };
    for (const Usage& c : cases) {
        const ToolRun run = runMapmaker(c.arguments);
        // Put into each failure message, because all the rows share one test and nothing else
        // would tell which one failed.
        const std::string line = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.status, c.status) << line << "\n" << run.err.toStdString();
        if (c.out) {
            EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.out))) << line << "\n"
                                                                    << run.out.toStdString();
        }
        if (c.err) {
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << line << "\n"
                                                                    << run.err.toStdString();
        }
    }
}

// Messages about files in Slovak, never the system's English.
TEST(Make, SaysInSlovakWhyAFileCannotBeRead) {
    DataFolder in;
    // A directory with the name of a list: it exists, so the reason given must differ from that
    // for a missing file.
    ASSERT_TRUE(QDir().mkpath(in.path("folder.tsv")));
    in.write("country.txt", COUNTRY);
    ToolRun run = runMapmaker({"make", "--places", in.path("none.tsv"), "--country",
                               in.path("country.txt"), "--out", in.path("out")});
    EXPECT_TRUE(run.err.contains(in.path("none.tsv") +
                                 QStringLiteral(": súbor sa nedá otvoriť: neexistuje")))
        << run.err.toStdString();
    run = runMapmaker({"make", "--places", in.path("folder.tsv"), "--country",
                       in.path("country.txt"), "--out", in.path("out")});
    EXPECT_TRUE(run.err.contains(QStringLiteral("súbor sa nedá otvoriť: je to priečinok")))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("No such")));
}

// A save into the folder that was cut short (the new body.txt beside the old, the record)
// is finished before make looks at the folder, and said; then make writes over it.
TEST(Make, FinishesASaveCutShortFirst) {
    // Sets up by hand what an interrupted save leaves behind: the old body.txt, its replacement
    // under a name ending in .kolvara-new, and the record naming the file. The folder holds a quiz
    // either way, so make needs --force to go on.
    DataFolder in;
    ASSERT_TRUE(QDir().mkpath(in.path("out")));
    in.write("out/body.txt", "Stará\n100 100\n");
    in.write("out/body.txt.kolvara-new", "Nová\n200 200\n");
    in.write("out/.kolvara-save", "kolvara-save 1\n1 body.txt\n");
    const ToolRun run = make(in, "Nitra\t48.3\t18.1\n", {"--force"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The two streams are joined because the test requires the notice to be given, not which
    // stream carries it.
    EXPECT_TRUE((run.out + run.err).contains(QStringLiteral("dokončilo")))
        << run.out.toStdString() << run.err.toStdString();
    // QDir::Hidden matters: a leftover .kolvara-save starts with a dot and would otherwise go
    // unseen on Unix. entryList sorts by name, so the expected list must stay in alphabetical
    // order.
    EXPECT_EQ(QDir(in.path("out")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"body.txt", "cela.bmp", "kviz.txt", "slepamapa.bmp"}));
}

// In Windows-1250 the byte 9A is š and 8E is Ž. In UTF-8 both are continuation bytes that cannot
// follow a plain letter or begin a name, so the list is not valid UTF-8. The letter after each
// escape must not be a hex digit, or the compiler would read it as part of the number.
TEST(Make, TakesAWindows1250ListAndSaysSo) {
    DataFolder in;
    const ToolRun run = make(in, "Ko\x9aice\t48.7\t21.26\n\x8Eilina\t49.22\t18.74\n");
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The conversion is a notice on stderr and leaves the status at 0.
    EXPECT_TRUE(run.err.contains(QStringLiteral("súbor je v kódovaní Windows-1250, prevedený")));
    QFile body(in.path("out/body.txt"));
    ASSERT_TRUE(body.open(QIODevice::ReadOnly));
    EXPECT_TRUE(body.readAll().startsWith("Košice\n")) << "names turned into UTF-8";
}

// The teacher's own picture, twice the quiz's size.
bool writePicture(const DataFolder& in) {
    // A single colour survives any scaling unchanged and PNG keeps it exactly, so a test can
    // compare a pixel of the finished map with this very value. The result is false when the
    // picture could not be saved.
    QImage picture(1540, 1160, QImage::Format_RGB32);
    picture.fill(0xFF88AA66);
    return picture.save(in.path("mapa.png"));
}

// Places in pixels of the teacher's own picture, twice the quiz's size: the picture is
// fitted into the frame and the places with it; a place off the picture is refused.
TEST(Make, PutsPixelPlacesOnTheTeachersPicture) {
    DataFolder in;
    ASSERT_TRUE(writePicture(in));
    // Semicolons separate the columns and the first line is a heading, which must not become a
    // place: the table below has two entries, not three.
    in.write("places.csv", "Názov;x;y\nHrad;100;200\nMost;1500;1100\n");
    const QStringList args = {"make",      "--places",          in.path("places.csv"),
                              "--picture", in.path("mapa.png"), "--pixels",
                              "--out",     in.path("out")};
    const ToolRun run = runMapmaker(args);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    TTabulkaMiest table;
    ASSERT_FALSE(
        NACITAJBODY(table, QFile::encodeName(in.path("out/body.txt")).toStdString(), nullptr));
    ASSERT_EQ(table.size(), 2u);
    // The picture is halved in both directions, 1540 to 770 and 1160 to 580, so (100, 200) becomes
    // (50, 100) and (1500, 1100) becomes (750, 550).
    EXPECT_NEAR(table[0]->X, 50, 1);
    EXPECT_NEAR(table[0]->Y, 100, 1);
    EXPECT_NEAR(table[1]->X, 750, 1);
    EXPECT_NEAR(table[1]->Y, 550, 1);
    toolkit::Bitmap blank;
    ASSERT_NO_THROW(blank.loadFromFile(in.path("out/slepamapa.bmp")));
    // A point far from both places, so no dot covers it. The exact colour must come through the
    // scaling and the palette.
    EXPECT_EQ(blank.image().pixel(400, 300), 0xFF88AA66);
    EXPECT_EQ(blank.image().pixel(table[0]->X, table[0]->Y), engine::DOT_COLOUR);

    in.write("places.csv", "Hrad;100;200\nLes;1600;100\n");
    const ToolRun off = runMapmaker(args + QStringList{"--force"});
    EXPECT_EQ(off.status, 1);
    EXPECT_TRUE(off.err.contains(QStringLiteral(
        "places.csv:2: miesto „Les“: bod (1600, 100) leží mimo obrázka (1540 × 1160)")))
        << off.err.toStdString();
}

namespace {

// A file that cannot be opened reads as empty, so callers check the tool's status before they
// compare contents.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The recipe beside a made quiz makes it again: in its own folder without --force, on the
// teacher's picture too; with options of its own it is refused.
TEST(Make, MakesTheQuizAgainFromItsRecipe) {
    DataFolder in;
    ASSERT_TRUE(writePicture(in));
    in.write("pixels.csv", "Hrad;100;200\nMost;1500;1100\n");
    ASSERT_EQ(make(in, "Nitra\t48.3\t18.1\nKošice\t48.72\t21.26\n").status, 0);
    ASSERT_EQ(runMapmaker({"make", "--places", in.path("pixels.csv"), "--picture",
                           in.path("mapa.png"), "--pixels", "--out", in.path("pic")})
                  .status,
              0);
    for (const char* folder : {"out", "pic"}) {
        const QString recipe = in.path(QString::fromLatin1(folder) + "/kviz.txt");
        // Read before the recipe is run, because that run writes over the same file.
        const QByteArray blank = bytesOf(in.path(QString::fromLatin1(folder) + "/slepamapa.bmp"));
        // The inputs are gone: the recipe holds the places.
        QFile::remove(in.path("places.tsv"));
        // Without --out the quiz goes back into the recipe's own folder. That folder already holds
        // a body.txt, yet no --force is needed there.
        const ToolRun again = runMapmaker({"make", "--from", recipe});
        ASSERT_EQ(again.status, 0) << folder << again.err.toStdString();
        EXPECT_EQ(bytesOf(in.path(QString::fromLatin1(folder) + "/slepamapa.bmp")), blank);
        const QString b = in.path(QStringLiteral("again-") + folder);
        const ToolRun elsewhere = runMapmaker({"make", "--from", recipe, "--out", b});
        ASSERT_EQ(elsewhere.status, 0) << elsewhere.err.toStdString();
        // kviz.txt is compared too, so a quiz made from a recipe must write that same recipe
        // again, byte for byte.
        for (const char* name : {"body.txt", "slepamapa.bmp", "cela.bmp", "kviz.txt"}) {
            EXPECT_EQ(bytesOf(b + "/" + name),
                      bytesOf(in.path(QString::fromLatin1(folder) + "/") + name))
                << folder << " " << name;
        }
        // A folder of another quiz is only overwritten when asked.
        EXPECT_EQ(runMapmaker({"make", "--from", recipe, "--out", b}).status, 1);
        ASSERT_EQ(runMapmaker({"make", "--from", recipe, "--out", b, "--force"}).status, 0);
    }
    // A missing or damaged recipe is bad input (1), with its line.
    const ToolRun missing = runMapmaker({"make", "--from", in.path("none/kviz.txt")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("sa nedá otvoriť")))
        << missing.err.toStdString();
    in.write("bad.txt", "územie: SK\nmierka: veľká\nmiesta:\n");
    const ToolRun damaged = runMapmaker({"make", "--from", in.path("bad.txt")});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_TRUE(damaged.err.contains(QStringLiteral("bad.txt:2: čakám 1 čísla")))
        << damaged.err.toStdString();
    // The recipe itself is good here, but combining it with --area is a mistake of the command
    // line, hence status 2 and not 1.
    const ToolRun mixed = runMapmaker({"make", "--from", in.path("out/kviz.txt"), "--area", "SK"});
    EXPECT_EQ(mixed.status, 2);
    EXPECT_TRUE(mixed.err.contains(QStringLiteral("--area nejde s --from")))
        << mixed.err.toStdString();
}

} // namespace

namespace {

// web: a folder the quiz would start from becomes a page where --out says, its default name
// the folder's; a folder it would not start from (no cela.bmp) gives the reason and no page.
TEST(Make, WebWritesThePageOfAFolderTheQuizStartsFrom) {
    DataFolder data;
    QDir().mkpath(data.path("kviz"));
    data.write("kviz/body.txt", "Nitra\n100 100\n");
    data.writeMap("kviz/slepamapa.bmp", Qt::white);
    // The second argument is the folder the tool runs in: relative names are looked up there, and
    // a page without --out is put there.
    ToolRun run = runMapmaker({"web", data.path("kviz")}, data.path("kviz"));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("cela.bmp"))) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(data.path("kviz/kviz.html")));

    // Adding the one missing picture is the only change, so the run that follows succeeds because
    // of it.
    data.writeMap("kviz/cela.bmp", Qt::white);
    run = runMapmaker({"web", data.path("kviz")}, data.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The page is named after the quiz folder but lies in the folder the tool was run in, beside
    // kviz and not inside it.
    EXPECT_TRUE(QFileInfo::exists(data.path("kviz.html")));
    run = runMapmaker({"web", "--out", data.path("ine.html"), data.path("kviz")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QFile page(data.path("ine.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // Kept to compare with the page made from the packed file further down.
    const QByteArray ofFolder = page.readAll();
    EXPECT_TRUE(ofFolder.contains("\"Nitra\""));

    // A quiz file of the same folder makes the same page, named after the file.
    ASSERT_EQ(engine::packQuizFolder(data.path("kviz"), data.path("kviz.kolvara")), QString());
    // Writes kviz.html again over the page of the earlier folder run, which web does without
    // asking for --force.
    run = runMapmaker({"web", "kviz.kolvara"}, data.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QFile ofFile(data.path("kviz.html"));
    ASSERT_TRUE(ofFile.open(QIODevice::ReadOnly));
    // Equal bytes mean that the page shows neither its own file name nor whether it came from a
    // folder or a packed file.
    EXPECT_EQ(ofFile.readAll(), ofFolder);
    // Plain text under the right extension: a quiz file is judged by its content, and a refused
    // one must leave no page.
    data.write("zly.kolvara", "Nitra\n1 2\n");
    run = runMapmaker({"web", "zly.kolvara"}, data.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("zly.kolvara nie je kvíz Kolvara")))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(data.path("zly.html")));
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// One-command quizzes on the open data installed with the program: a country's district
// towns, a region, Europe's capitals from their names alone.
#include "mapmaker_run.h"
#include "support/great_circle.h"

#include "engine/geo/blank_map.h"
#include "engine/geo/geo_store.h"

#include "atlas/body_reader.h"
#include "toolkit/bitmap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

TTabulkaMiest bodyOf(const DataFolder& folder, const QString& out) {
    TTabulkaMiest table;
    EXPECT_FALSE(NACITAJBODY(table, QFile::encodeName(folder.path(out + "/body.txt")).toStdString(),
                             nullptr));
    return table;
}

const TMesto* city(const TTabulkaMiest& table, const std::string& name) {
    for (const auto& c : table) {
        if (c->NAZOV == name)
            return c.get();
    }
    ADD_FAILURE() << name << " is not on the map";
    return nullptr;
}

TEST(Shipped, CzechDistrictTownsInOneCommand) {
    DataFolder folder;
    const ToolRun run = runMapmaker(
        {"make", "--area", "CZ", "--select", "district-seats", "--out", folder.path("cz")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("bez chýb a varovaní"))) << run.out.toStdString();
    const TTabulkaMiest table = bodyOf(folder, "cz");
    EXPECT_GE(table.size(), 14u);
    const TMesto* praha = city(table, "Praha");
    const TMesto* brno = city(table, "Brno");
    const TMesto* ostrava = city(table, "Ostrava");
    ASSERT_TRUE(praha && brno && ostrava);
    // West to east, and Brno south of the other two.
    EXPECT_LT(praha->X, brno->X);
    EXPECT_LT(brno->X, ostrava->X);
    EXPECT_GT(brno->Y, praha->Y);
    EXPECT_GT(brno->Y, ostrava->Y);
}

// A kraj fills the map; the rest of Slovakia and the foreign countries have fills of their own.
TEST(Shipped, RegionQuizShowsItsCountryAndAbroadApart) {
    DataFolder folder;
    const ToolRun run = runMapmaker({"make", "--area", "Prešovský kraj", "--select",
                                     "district-seats", "--out", folder.path("po")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_NE(city(bodyOf(folder, "po"), "Prešov"), nullptr);
    toolkit::Bitmap blank;
    ASSERT_NO_THROW(blank.loadFromFile(folder.path("po/slepamapa.bmp")));
    std::map<QRgb, int> count;
    for (int y = 0; y < blank.height(); ++y) {
        for (int x = 0; x < blank.width(); ++x)
            ++count[blank.image().pixel(x, y)];
    }
    const int all = blank.width() * blank.height();
    EXPECT_GT(count[engine::AREA_FILL], all / 5);
    EXPECT_GT(count[engine::HOME_FILL], all / 20);
    EXPECT_GT(count[engine::NEIGHBOUR_FILL], all / 20);
}

// Slovak names alone, looked up in the gazetteer: each lands where the capital lies, as the
// distances between them show (within the conic's few per cent over Europe).
TEST(Shipped, EuropesCapitalsFromTheirNamesAlone) {
    const std::vector<std::pair<std::string, QPointF>> capitals = {
        {"Lisabon", {-9.14, 38.72}},    {"Madrid", {-3.70, 40.42}},   {"Paríž", {2.35, 48.86}},
        {"Londýn", {-0.13, 51.51}},     {"Berlín", {13.40, 52.52}},   {"Rím", {12.48, 41.89}},
        {"Viedeň", {16.37, 48.21}},     {"Varšava", {21.01, 52.23}},  {"Budapešť", {19.04, 47.50}},
        {"Atény", {23.73, 37.98}},      {"Helsinki", {24.94, 60.17}}, {"Kyjev", {30.52, 50.45}},
        {"Bratislava", {17.11, 48.15}}, {"Štokholm", {18.07, 59.33}}, {"Dublin", {-6.26, 53.35}},
    };
    DataFolder folder;
    std::string list = "# hlavné mestá\n";
    for (const auto& [name, where] : capitals)
        list += name + "\n";
    folder.write("capitals.txt", list);
    const ToolRun run = runMapmaker(
        {"make", "--places", folder.path("capitals.txt"), "--fit", "places", "--largest", "--area",
         "AT,DE,ES,FI,FR,GB,GR,HU,IE,IT,PL,PT,SE,SK,UA", "--out", folder.path("eu")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const TTabulkaMiest table = bodyOf(folder, "eu");
    ASSERT_EQ(table.size(), capitals.size());
    double low = INFINITY;
    double high = 0;
    for (std::size_t i = 0; i < capitals.size(); ++i) {
        EXPECT_EQ(table[i]->NAZOV, capitals[i].first);
        for (std::size_t j = i + 1; j < capitals.size(); ++j) {
            const double onMap = std::hypot(table[i]->X - table[j]->X, table[i]->Y - table[j]->Y);
            if (onMap < 100)
                continue;
            const double ratio = onMap / greatCircle(capitals[i].second, capitals[j].second);
            low = std::min(low, ratio);
            high = std::max(high, ratio);
        }
    }
    EXPECT_LT(high / low - 1, 0.05);
}

// A name the gazetteer does not know, or knows several times, is refused on its line.
TEST(Shipped, NamesItCannotPlaceAreRefusedOnTheirLines) {
    DataFolder folder;
    folder.write("list.txt", "Viedeň\nBratislavaa\nPraha\n");
    const ToolRun run = runMapmaker({"make", "--places", folder.path("list.txt"), "--area",
                                     "AT,CZ,SK", "--out", folder.path("out")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("list.txt:2: miesto „Bratislavaa“: ")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Bratislava"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder.path("out/body.txt")));
}

// Towns on a river have the river beside their dot on a map of their country: blue pixels
// (a river's, not the lakes' and the sea's paler blue) a few pixels from the dot.
TEST(Shipped, RiversReachTheirTowns) {
    const std::vector<std::pair<const char*, std::vector<const char*>>> countries = {
        // Poprad to Dolný Kubín: rivers WDBII lacks, from OpenStreetMap.
        {"SK",
         {"Bratislava", "Komárno", "Trenčín", "Žilina", "Košice", "Poprad", "Humenné", "Bardejov",
          "Svidník", "Čadca", "Dolný Kubín"}},
        {"CZ", {"Praha", "Děčín", "Pardubice"}},
        {"PL", {"Krakov", "Varšava", "Vroclav", "Poznaň"}},
    };
    const auto riverBlue = [](QRgb c) { return qBlue(c) - qRed(c) > 70; };
    for (const auto& [area, towns] : countries) {
        DataFolder folder;
        std::string list;
        for (const char* town : towns)
            list += std::string(town) + "\n";
        folder.write("list.txt", list);
        const ToolRun run = runMapmaker({"make", "--places", folder.path("list.txt"), "--area",
                                         area, "--out", folder.path("out")});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        toolkit::Bitmap bitmap;
        bitmap.loadFromFile(folder.path("out/slepamapa.bmp"));
        const QImage& map = bitmap.image();
        const TTabulkaMiest table = bodyOf(folder, "out");
        for (const auto& t : table) {
            constexpr int near = 6;
            int blue = 0;
            for (int dy = -near; dy <= near; ++dy) {
                for (int dx = -near; dx <= near; ++dx) {
                    const QPoint p(t->X + dx, t->Y + dy);
                    blue += map.rect().contains(p) && riverBlue(map.pixel(p));
                }
            }
            EXPECT_GT(blue, 0) << area << " " << t->NAZOV;
        }
    }
}

// The shipped data without OpenStreetMap's files, for the map maker run while it lives.
class WithoutOsmWaters {
public:
    WithoutOsmWaters() {
        const QDir shipped(sourcePath(QStringLiteral("data/geo")));
        for (const QString& name : engine::GeoStore::fileNames())
            EXPECT_TRUE(QFile::copy(shipped.filePath(name), dir_.filePath(name)))
                << name.toStdString();
        qputenv("KOLVARA_DATA_DIR", dir_.path().toUtf8());
    }
    ~WithoutOsmWaters() { qunsetenv("KOLVARA_DATA_DIR"); }
    WithoutOsmWaters(const WithoutOsmWaters&) = delete;
    WithoutOsmWaters& operator=(const WithoutOsmWaters&) = delete;

private:
    QTemporaryDir dir_;
};

QImage blankMap(const QStringList& arguments, const DataFolder& folder, const QString& out) {
    const ToolRun run =
        runMapmaker(QStringList{"make"} + arguments + QStringList{"--out", folder.path(out)});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    toolkit::Bitmap bitmap;
    bitmap.loadFromFile(folder.path(out + "/slepamapa.bmp"));
    return bitmap.image();
}

// Reservoirs GSHHG lacks come from OpenStreetMap: Liptovská Mara on a map of Slovakia is
// lake beside a dot put in its middle (the lake is 9 km long, 16 px), and without those
// files it is not there.
TEST(Shipped, LiptovskaMaraFromOpenStreetMap) {
    DataFolder folder;
    folder.write("list.txt", "Bratislava\nKošice\nLiptovská Mara;49.104;19.528\n");
    const QStringList arguments = {"--places", folder.path("list.txt"), "--area", "SK"};
    const auto lakeAround = [&](const QString& out) {
        const QImage map = blankMap(arguments, folder, out);
        const TTabulkaMiest table = bodyOf(folder, out);
        const TMesto* mara = city(table, "Liptovská Mara");
        int lake = 0;
        for (int dy = -12; mara && dy <= 12; ++dy) {
            for (int dx = -12; dx <= 12; ++dx)
                lake += map.pixel(mara->X + dx, mara->Y + dy) == engine::LAKE_FILL;
        }
        return lake;
    };
    EXPECT_GT(lakeAround("all"), 10);
    const WithoutOsmWaters gshhg;
    EXPECT_EQ(lakeAround("gshhg"), 0);
}

// OpenStreetMap's rivers and small lakes are for maps of a country or a region: a map of
// Europe's capitals, or of Germany's, is drawn as if they were not there.
TEST(Shipped, SmallScaleMapsDrawNoneOfOpenStreetMapsWaters) {
    // The shelf's capitals but Vatican City, whose dot needs the shelf's inset of Rome.
    DataFolder lists;
    QFile shelf(sourcePath("data/shelf/eu-hlavne-mesta.tsv"));
    ASSERT_TRUE(shelf.open(QIODevice::ReadOnly));
    QStringList capitals = QString::fromUtf8(shelf.readAll()).split(u'\n');
    capitals.removeIf([](const QString& line) { return line.startsWith(u"Vatikán"); });
    lists.write("eu.tsv", capitals.join(u'\n').toStdString());
    const QStringList europe = {
        "--places",
        lists.path("eu.tsv"),
        "--fit",
        "places",
        "--largest",
        "--area",
        "AD,AL,AT,BA,BE,BG,BY,CH,CY,CZ,DE,DK,EE,ES,FI,FR,GB,GR,HR,HU,IE,IS,IT,LI,LT,LU,LV,MC,MD,ME,"
        "MK,MT,NL,NO,PL,PT,RO,RS,RU,SE,SI,SK,SM,UA,XK"};
    const QStringList germany = {
        "--places", sourcePath("data/shelf/de-hlavne-mesta-spolkovych-krajin.tsv"), "--area", "DE"};
    for (const QStringList& arguments : {europe, germany}) {
        DataFolder folder;
        const QImage all = blankMap(arguments, folder, "all");
        const WithoutOsmWaters gshhg;
        EXPECT_TRUE(all == blankMap(arguments, folder, "gshhg")) << arguments.last().toStdString();
    }
}

// What make says about the gazetteer's answers: an unknown area once, not at every name;
// a name taken in one country where another has it too; a place left out of a selection,
// or a name to leave out that is not there; an unplaced name of a selection with no line.
struct GazetteerCase {
    QStringList arguments; // "LIST" stands for a list of the names below
    const char* list;
    int status;
    const char* said;    // a fragment of what make wrote (out and err)
    const char* notSaid; // nor this, or nullptr
};

TEST(Shipped, GazetteerMessages) {
    const std::vector<GazetteerCase> cases = {
        {{"--places", "LIST", "--area", "Mordorr"},
         "Viedeň\nPraha\nBrno\n",
         1,
         "neznáme územie „Mordorr“",
         "nemá polohu"},
        {{"--places", "LIST", "--area", "SC,CM", "--largest"},
         "Victoria\n",
         0,
         "list.txt:1: „Victoria“: vzaté Victoria",
         nullptr},
        {{"--area", "SK", "--select", "regional-seats", "--exclude", "nitra, Trnava"},
         "",
         0,
         "bez chýb a varovaní",
         nullptr},
        {{"--area", "SK", "--select", "regional-seats", "--exclude", "Viedeň"},
         "",
         1,
         "--exclude: „Viedeň“ medzi vybranými miestami nie je",
         nullptr},
        {{"--area", "SK", "--select", "population>=5000", "--allow-unplaced"},
         "",
         0,
         "sa na plnú mapu nezmestil",
         ":0:"},
    };
    for (const GazetteerCase& c : cases) {
        DataFolder folder;
        folder.write("list.txt", c.list);
        QStringList arguments = {"make"};
        for (const QString& a : c.arguments)
            arguments << (a == u"LIST" ? folder.path("list.txt") : a);
        arguments << "--out" << folder.path("out");
        const ToolRun run = runMapmaker(arguments);
        const QString said = run.out + run.err;
        const std::string line = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.status, c.status) << line << "\n" << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << line << "\n" << said.toStdString();
        if (c.notSaid) {
            EXPECT_FALSE(said.contains(QString::fromUtf8(c.notSaid))) << line << "\n"
                                                                      << said.toStdString();
        }
        EXPECT_EQ(said.count(u"neznáme územie"), c.status == 1 && c.list[0] ? 1 : 0) << line;
        if (c.arguments.contains(u"--exclude") && c.status == 0) {
            const TTabulkaMiest table = bodyOf(folder, "out");
            EXPECT_EQ(table.size(), 6u);
            for (const auto& t : table)
                EXPECT_NE(t->NAZOV.rfind("Nitra", 0), 0u) << t->NAZOV;
        }
    }
}

} // namespace

namespace {

// A country's far-off parts do not shrink it to a speck: France is framed without French
// Guiana and Réunion; Portugal's islands are then off the map, and the message says what
// frames them.
TEST(Shipped, FramesTheMainPartOfACountry) {
    DataFolder folder;
    const ToolRun run = runMapmaker({"make", "--area", "FR", "--select", "regional-seats",
                                     "--allow-unplaced", "--out", folder.path("fr")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const TTabulkaMiest table = bodyOf(folder, "fr");
    const TMesto* paris = city(table, "Paríž");
    const TMesto* marseille = city(table, "Marseille");
    ASSERT_TRUE(paris && marseille);
    EXPECT_GT(std::hypot(paris->X - marseille->X, paris->Y - marseille->Y), 250);

    const ToolRun islands = runMapmaker(
        {"make", "--area", "PT", "--select", "regional-seats", "--out", folder.path("pt")});
    EXPECT_EQ(islands.status, 1);
    EXPECT_TRUE(islands.err.contains(QStringLiteral("leží mimo mapy; mapa ukazuje hlavnú časť "
                                                    "územia; --fit places zaberie všetky miesta")))
        << islands.err.toStdString();
}

} // namespace

namespace {

// A continent as an area: Africa's capitals in one command, framed on the continent's main
// part. The Kerguelens' capital is left out as off the map, Brazzaville as unclickable beside
// Kinshasa; both are named. Europe stops at the Urals' side, not at the Pacific.
TEST(Shipped, ContinentsAreAreasFramedOnTheirMainPart) {
    DataFolder folder;
    const ToolRun run = runMapmaker(
        {"make", "--area", "afrika", "--select", "capitals", "--out", folder.path("af")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("vynechané: Port-aux-Français")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Brazzaville (pri Kinshasa)")))
        << run.err.toStdString();
    const TTabulkaMiest africa = bodyOf(folder, "af");
    EXPECT_GE(africa.size(), 50u);
    const TMesto* tunis = city(africa, "Tunis");
    const TMesto* maseru = city(africa, "Maseru");
    const TMesto* dakar = city(africa, "Dakar");
    ASSERT_TRUE(tunis && maseru && dakar);
    // North to south the continent fills the picture but the margins.
    EXPECT_LT(tunis->Y, 60);
    EXPECT_GT(maseru->Y, 480);
    EXPECT_LT(dakar->X, 200);

    const ToolRun europe = runMapmaker(
        {"make", "--area", "Európa", "--select", "capitals", "--out", folder.path("eu")});
    ASSERT_EQ(europe.status, 0) << europe.err.toStdString();
    const TTabulkaMiest capitals = bodyOf(folder, "eu");
    const TMesto* lisbon = city(capitals, "Lisabon");
    const TMesto* moscow = city(capitals, "Moskva");
    ASSERT_TRUE(lisbon && moscow);
    EXPECT_LT(lisbon->X, 120);
    EXPECT_GT(moscow->X, 450);
    EXPECT_LT(moscow->X, 650);
}

} // namespace

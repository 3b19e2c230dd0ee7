// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped open data: loading it, areas, looking up names, the selection rules, and
// damaged files refused with a Slovak message.
#include "engine/geo/gazetteer_locator.h"
#include "engine/geo/geo_lookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

const GeoStore& store() {
    static const GeoStore s = GeoStore::load(QStringLiteral(KOLVARA_GEO_DIR));
    return s;
}

std::string str(const QString& s) {
    return s.toStdString();
}

QStringList displayNames(const std::vector<const GeoPlace*>& places) {
    QStringList out;
    for (const GeoPlace* p : places)
        out << p->displayName();
    return out;
}

TEST(GeoStore, LoadsTheShippedLayers) {
    const GeoStore& s = store();
    EXPECT_GT(s.countries().size(), 200u);
    EXPECT_GT(s.regions().size(), 3000u);
    EXPECT_GT(s.lakes().size(), 500u);
    EXPECT_GT(s.rivers().size(), 500u);
    EXPECT_GT(s.places().size(), 100000u);

    const Country* sk = s.country(QStringLiteral("sk"));
    ASSERT_NE(sk, nullptr);
    EXPECT_EQ(str(sk->nameSk), "Slovensko");
    // Slovakia lies within 16.8..22.6 E, 47.7..49.7 N.
    EXPECT_NEAR(sk->box.west, 16.83, 0.05);
    EXPECT_NEAR(sk->box.east, 22.57, 0.05);
    EXPECT_NEAR(sk->box.south, 47.73, 0.05);
    EXPECT_NEAR(sk->box.north, 49.61, 0.05);
    for (const Segment& ring : sk->rings) {
        ASSERT_GE(ring.points.size(), 4u);
        EXPECT_EQ(ring.points.front(), ring.points.back());
    }

    int skRegions = 0;
    for (const Region& r : s.regions())
        skRegions += r.country == u"SK";
    EXPECT_EQ(skRegions, 8);
}

// The fuzzer's seeds are the shipped files cut small; they must stay readable.
TEST(GeoStore, LoadsTheFuzzSeeds) {
    const GeoStore seeds = GeoStore::load(QStringLiteral(KOLVARA_GEO_SEEDS));
    EXPECT_EQ(seeds.countries().size(), 2u);
    EXPECT_EQ(seeds.regions().size(), 3u);
    const Area sk = resolveArea(seeds, QStringLiteral("SK"));
    EXPECT_EQ(PlaceFinder(seeds, sk).find(QStringLiteral("Komárno")).outcome,
              Lookup::Outcome::Found);
}

TEST(GeoStore, FindsTheFolderFromTheEnvironment) {
    qputenv("KOLVARA_DATA_DIR", QByteArray(KOLVARA_GEO_DIR) + "/..");
    EXPECT_EQ(QDir(GeoStore::findFolder()).canonicalPath(),
              QDir(QStringLiteral(KOLVARA_GEO_DIR)).canonicalPath());
    QTemporaryDir empty;
    qputenv("KOLVARA_DATA_DIR", empty.path().toUtf8());
    try {
        GeoStore::findFolder();
        ADD_FAILURE() << "an empty folder was taken";
    } catch (const GeoError& e) {
        EXPECT_TRUE(e.message().startsWith(u"KOLVARA_DATA_DIR=")) << str(e.message());
        EXPECT_TRUE(e.message().contains(u"nie sú mapové údaje")) << str(e.message());
    }
    qunsetenv("KOLVARA_DATA_DIR");
}

struct AreaCase {
    const char* spec;
    const char* label;     // nullptr: refused
    const char* countries; // the area's countries, or a fragment of the message
    const char* placeIn;   // a place the area holds (display name)
    const char* placeOut;  // a place it does not
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.spec;
}

class Areas : public ::testing::TestWithParam<AreaCase> {};

TEST_P(Areas, Resolve) {
    const AreaCase& c = GetParam();
    if (!c.label) {
        try {
            resolveArea(store(), QString::fromUtf8(c.spec));
            ADD_FAILURE() << "accepted";
        } catch (const GeoError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.countries))) << str(e.message());
        }
        return;
    }
    const Area area = resolveArea(store(), QString::fromUtf8(c.spec));
    EXPECT_EQ(str(area.label), c.label);
    EXPECT_EQ(str(area.countries.join(u',')), c.countries);
    EXPECT_FALSE(area.outline.empty());
    const auto held = [&](const char* name) {
        const QString n = QString::fromUtf8(name);
        for (const GeoPlace& p : store().places()) {
            if (p.displayName() == n && p.population > 10000 && area.holds(p))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(held(c.placeIn));
    EXPECT_FALSE(held(c.placeOut));
}

INSTANTIATE_TEST_SUITE_P(
    GeoStore, Areas,
    ::testing::Values(
        AreaCase{"SK", "Slovensko", "SK", "Košice", "Viedeň"},
        AreaCase{"at, cz;DE HU,PL,SK", "Rakúsko, Česko, Nemecko, Maďarsko, Poľsko, Slovensko",
                 "AT,CZ,DE,HU,PL,SK", "Mníchov", "Kyjev"},
        AreaCase{"Prešovský kraj", "Prešovský kraj", "SK", "Poprad", "Košice"},
        AreaCase{"presovsky KRAJ", "Prešovský kraj", "SK", "Bardejov", "Žilina"},
        AreaCase{"Česko", "Česko", "CZ", "Brno", "Bratislava"},
        AreaCase{"Mazowieckie", "Mazovské vojvodstvo", "PL", "Varšava", "Krakov"},
        AreaCase{"juhomoravsky kraj", "Juhomoravský kraj", "CZ", "Brno", "Praha"},
        AreaCase{"Kharkivska oblast", "Charkovská oblasť", "UA", "Charkov", "Kyjev"},
        AreaCase{"Thüringen", "Durínsko", "DE", "Erfurt", "Lipsko"},
        // GeoNames has no code of the states of the US: the outline tells the places.
        AreaCase{"Texas", "Texas", "US", "Houston", "Chicago"},
        // World regions of the UN M49 scheme and our own, by any spelling.
        AreaCase{"zapadna europa", "Západná Európa", "AT,BE,CH,DE,FR,LI,LU,MC,NL", "Paríž",
                 "Praha"},
        AreaCase{"Baltic states", "Pobaltie", "EE,LT,LV", "Riga", "Minsk"},
        AreaCase{"stredna europa", "Stredná Európa", "AT,CZ,HU,PL,SI,SK", "Viedeň", "Berlín"},
        AreaCase{"Stredna Amerika", "Stredná Amerika", "BZ,CR,GT,HN,MX,NI,PA,SV", "Managua",
                 "Havana"},
        AreaCase{"Zapadna Afrik", nullptr, "podobné: Západná Afrika", "", ""},
        AreaCase{"Presovsky kra", nullptr, "podobné: Prešovský kraj", "", ""},
        AreaCase{"Mordor", nullptr, "neznáme územie „Mordor“", "", ""},
        AreaCase{"SK,QQ", nullptr, "neznámy kód krajiny: QQ", "", ""},
        AreaCase{"  ", nullptr, "územie nie je zadané", "", ""}));

TEST(GeoStore, LayersRoundARegion) {
    const Area area = resolveArea(store(), QStringLiteral("Prešovský kraj"));
    const LonLatBox frame = area.box.grown(0.1);
    const AreaLayers layers = layersFor(store(), area, frame);
    EXPECT_FALSE(layers.rest.empty()); // the rest of Slovakia
    bool poland = false;
    for (const Segment& s : layers.neighbours) {
        poland = poland || s.name == u"PL";
        EXPECT_NE(s.name, u"SK");
        for (const QPointF p : s.points)
            ASSERT_TRUE(frame.grown(1e-9).contains(p)) << p.x() << " " << p.y();
    }
    EXPECT_TRUE(poland);
    EXPECT_GE(layers.regions.size(), 3u); // Prešovský, Košický, Žilinský at least
    EXPECT_FALSE(layers.rivers.empty());
    for (const Segment& s : layers.rivers) {
        for (const QPointF p : s.points)
            ASSERT_TRUE(frame.grown(1e-9).contains(p));
    }
}

struct LookupCase {
    const char* area;
    const char* name;
    Lookup::Outcome outcome;
    const char* expected; // Found: display name; Ambiguous/Unknown: a fragment of the message
    bool largest = false;
    const char* note = ""; // a fragment of the note, or none when empty
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.area << " / " << c.name;
}

class Lookups : public ::testing::TestWithParam<LookupCase> {};

TEST_P(Lookups, Find) {
    const LookupCase& c = GetParam();
    const Area area = resolveArea(store(), QString::fromUtf8(c.area));
    const PlaceFinder finder(store(), area);
    const Lookup r = finder.find(QString::fromUtf8(c.name), c.largest);
    ASSERT_EQ(int(r.outcome), int(c.outcome)) << str(r.message);
    if (c.outcome == Lookup::Outcome::Found) {
        ASSERT_NE(r.place, nullptr);
        EXPECT_EQ(str(r.place->displayName()), c.expected);
        EXPECT_TRUE(r.message.isEmpty());
        if (*c.note)
            EXPECT_TRUE(r.note.contains(QString::fromUtf8(c.note))) << str(r.note);
        else
            EXPECT_TRUE(r.note.isEmpty()) << str(r.note);
    } else {
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.expected))) << str(r.message);
    }
    if (c.outcome == Lookup::Outcome::Ambiguous) {
        ASSERT_GE(r.candidates.size(), 2u);
        for (std::size_t i = 1; i < r.candidates.size(); ++i)
            EXPECT_GE(r.candidates[i - 1]->population, r.candidates[i]->population);
    }
}

INSTANTIATE_TEST_SUITE_P(
    GeoStore, Lookups,
    ::testing::Values(
        LookupCase{"AT,PL,DE,HU,IT", "Viedeň", Lookup::Outcome::Found, "Viedeň"},
        LookupCase{"AT,PL,DE,HU,IT", "Varšava", Lookup::Outcome::Found, "Varšava"},
        LookupCase{"AT,PL,DE,HU,IT", "Mníchov", Lookup::Outcome::Found, "Mníchov"},
        LookupCase{"AT,PL,DE,HU,IT", "Budapešť", Lookup::Outcome::Found, "Budapešť"},
        LookupCase{"AT,PL,DE,HU,IT", "Benátky", Lookup::Outcome::Found, "Benátky"},
        // The own name and an alternate name find the place as well.
        LookupCase{"AT", "Wien", Lookup::Outcome::Found, "Viedeň"},
        LookupCase{"PL", "Warszawa", Lookup::Outcome::Found, "Varšava"},
        // Case and diacritics only where no place has the exact form.
        LookupCase{"SK", "banska bystrica", Lookup::Outcome::Found, "Banská Bystrica"},
        LookupCase{"PL", "LODZ", Lookup::Outcome::Found, "Lodž"},
        LookupCase{"SK", "Prešov", Lookup::Outcome::Found, "Prešov"},
        LookupCase{"Prešovský kraj", "Poprad", Lookup::Outcome::Found, "Poprad"},
        // Košice lies outside the Prešov region.
        LookupCase{"Prešovský kraj", "Košice", Lookup::Outcome::Unknown, "neznáme miesto „Košice“"},
        LookupCase{"SK", "Bansk Bystrica", Lookup::Outcome::Unknown, "podobné: Banská Bystrica"},
        LookupCase{"SK", "Bansk Bystrica", Lookup::Outcome::Unknown,
                   "; pridajte za názov zemepisnú šírku a dĺžku"},
        // A capital before a town of the name elsewhere (Limbe was Victoria), with --largest
        // as well, though the town is larger; saying what it did not take.
        LookupCase{"SC,CM", "Victoria", Lookup::Outcome::Found, "Victoria", false,
                   "vzaté Victoria (English River, Seychely)"},
        LookupCase{"SC,CM", "Victoria", Lookup::Outcome::Found, "Victoria", true,
                   "rovnaký názov má v inej krajine aj Limbe"},
        LookupCase{"DE", "Frankfurt", Lookup::Outcome::Ambiguous, "Frankfurt nad Mohanom ("},
        LookupCase{"DE", "Frankfurt", Lookup::Outcome::Found, "Frankfurt nad Mohanom", true},
        LookupCase{"CZ", "Staré Město", Lookup::Outcome::Ambiguous, "--largest"},
        // Names of the current standard: the own name where Slovak has only a historical
        // one, the Slovak transcription of a Cyrillic name, whatever the list calls it.
        LookupCase{"AT", "Linz", Lookup::Outcome::Found, "Linz"},
        LookupCase{"HU", "Pécs", Lookup::Outcome::Found, "Pécs"},
        LookupCase{"HU", "Győr", Lookup::Outcome::Found, "Győr"},
        LookupCase{"HU", "Székesfehérvár", Lookup::Outcome::Found, "Székesfehérvár"},
        LookupCase{"PL", "Bydgoszcz", Lookup::Outcome::Found, "Bydgoszcz"},
        LookupCase{"PL", "Rzeszów", Lookup::Outcome::Found, "Rzeszów"},
        LookupCase{"DE", "Regensburg", Lookup::Outcome::Found, "Regensburg"},
        LookupCase{"DE", "Passau", Lookup::Outcome::Found, "Passau"},
        LookupCase{"DE", "Konstanz", Lookup::Outcome::Found, "Konstanz"},
        LookupCase{"DE", "Chemnitz", Lookup::Outcome::Found, "Kamenica"},
        LookupCase{"UA", "Kherson", Lookup::Outcome::Found, "Cherson"},
        LookupCase{"UA", "Khmelnytskyi", Lookup::Outcome::Found, "Chmeľnyckyj"},
        LookupCase{"UA", "Lutsk", Lookup::Outcome::Found, "Luck"},
        LookupCase{"UA", "Mykolayiv", Lookup::Outcome::Found, "Mykolajiv"},
        LookupCase{"UA", "Ternopil", Lookup::Outcome::Found, "Ternopiľ"},
        LookupCase{"UA", "Vinnytsya", Lookup::Outcome::Found, "Vinnycja"},
        LookupCase{"UA", "Zhytomyr", Lookup::Outcome::Found, "Žytomyr"},
        LookupCase{"UA", "Kropyvnytskyi", Lookup::Outcome::Found, "Kropyvnyckyj"},
        LookupCase{"RU", "Yaroslavl", Lookup::Outcome::Found, "Jaroslavľ"},
        LookupCase{"BY", "Homyel'", Lookup::Outcome::Found, "Homeľ"},
        LookupCase{"BG", "Targovishte", Lookup::Outcome::Found, "Tărgovište"},
        LookupCase{"BG", "Sliven", Lookup::Outcome::Found, "Sliven"},
        LookupCase{"GR", "Lárisa", Lookup::Outcome::Found, "Larisa"},
        LookupCase{"GR", "Chalkída", Lookup::Outcome::Found, "Chalkida"},
        LookupCase{"GR", "Alexandroúpoli", Lookup::Outcome::Found, "Alexandrupoli"},
        // GeoNames' empty record of the district seat is merged into the town.
        LookupCase{"SK", "Komárno", Lookup::Outcome::Found, "Komárno"}));

TEST(GeoStore, SelectionRules) {
    const auto select = [](const char* area, const char* rules) {
        return selectPlaces(store(), resolveArea(store(), QString::fromUtf8(area)),
                            parseSelection(QString::fromUtf8(rules)));
    };
    const auto polish = select("PL", "regional-seats");
    EXPECT_EQ(polish.size(), 16u) << str(displayNames(polish).join(u", "));
    const auto slovak = select("SK", "regional-seats");
    EXPECT_EQ(str(displayNames(slovak).join(u", ")),
              "Bratislava, Košice, Nitra, Prešov, Žilina, Banská Bystrica, Trnava, Trenčín");
    const auto capitals = select("AT,CZ,DE,HU,PL,SK", "capitals");
    EXPECT_EQ(str(displayNames(capitals).join(u", ")),
              "Berlín, Budapešť, Varšava, Viedeň, Praha, Bratislava");
    const auto big = select("SK", "regional-seats,population>=100000");
    EXPECT_EQ(str(displayNames(big).join(u", ")), "Bratislava, Košice");
    for (const GeoPlace* p : select("SK", "population>=50000"))
        EXPECT_GE(p->population, 50000);
    // Parts of cities are no places of their own: Petržalka is Bratislava's.
    const auto parts = select("SK", "population>=20000");
    for (const GeoPlace* p : parts)
        EXPECT_FALSE(p->partOrFormer()) << str(p->displayName()) << " " << str(p->featureCode);
    EXPECT_FALSE(displayNames(parts).contains(u"Petržalka"));
    // Warsaw's districts and Naples' quarters, kept by GeoNames as places of their own, are
    // no towns either; the towns beside those cities are.
    const QStringList polishTowns = displayNames(select("PL", "population>=100000"));
    for (const char16_t* district : {u"Mokotów", u"Wola", u"Ursynów", u"Praga Południe"})
        EXPECT_FALSE(polishTowns.contains(district)) << str(polishTowns.join(u", "));
    for (const char16_t* town : {u"Varšava", u"Chorzów", u"Ruda Śląska", u"Sosnowiec"})
        EXPECT_TRUE(polishTowns.contains(town)) << str(QString::fromUtf16(town));
    const QStringList italian = displayNames(select("IT", "population>=40000"));
    EXPECT_FALSE(italian.contains(u"Ponticelli")) << str(italian.join(u", "));
    EXPECT_TRUE(italian.contains(u"Neapol")) << str(italian.join(u", "));
    EXPECT_GE(select("SK", "district-seats").size(), 60u);

    for (const char* bad : {"capital", "population>20000", "population>=", ""}) {
        try {
            parseSelection(QString::fromUtf8(bad));
            ADD_FAILURE() << bad;
        } catch (const GeoError& e) {
            EXPECT_TRUE(e.message().contains(u"capitals, regional-seats")) << str(e.message());
        }
    }
}

TEST(GeoStore, FoldsNames) {
    EXPECT_EQ(str(foldName(QStringLiteral("  Łódź   Kaliska "))), "lodz kaliska");
    EXPECT_EQ(str(foldName(QStringLiteral("Žiar nad Hronom"))), "ziar nad hronom");
    EXPECT_EQ(str(foldName(QStringLiteral("Straße"))), "strasse");
}

// A copy of the shipped folder with one file replaced; loading it must fail with a Slovak
// message naming that file.
struct DamageCase {
    const char* name;
    const char* file;
    std::function<QByteArray(QByteArray)> damage;
    const char* message;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class Damaged : public ::testing::TestWithParam<DamageCase> {};

QByteArray repacked(const QByteArray& original, const std::function<void(QByteArray&)>& edit) {
    QByteArray payload = qUncompress(original.mid(8));
    edit(payload);
    return original.left(8) + qCompress(payload, 9);
}

TEST_P(Damaged, IsRefused) {
    const DamageCase& c = GetParam();
    QTemporaryDir dir;
    for (const QString& name : GeoStore::fileNames() + GeoStore::optionalFileNames()) {
        QFile in(QDir(QStringLiteral(KOLVARA_GEO_DIR)).filePath(name));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        if (name == QString::fromUtf8(c.file))
            bytes = c.damage(bytes);
        if (bytes.isNull())
            continue;
        QFile out(dir.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    try {
        GeoStore::load(dir.path());
        ADD_FAILURE() << "loaded";
    } catch (const GeoError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.file))) << str(e.message());
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << str(e.message());
    }
}

INSTANTIATE_TEST_SUITE_P(
    GeoStore, Damaged,
    ::testing::Values(
        DamageCase{"Empty", "places.kgeo", [](QByteArray) { return QByteArray(""); },
                   "nie je to súbor mapových údajov"},
        DamageCase{"Text", "borders.kgeo", [](QByteArray) { return QByteArray("SK\tSlovensko\n"); },
                   "nie je to súbor mapových údajov"},
        DamageCase{"CutInHalf", "borders.kgeo", [](QByteArray b) { return b.left(b.size() / 2); },
                   "obsah sa nedá rozbaliť"},
        DamageCase{"OtherLayer", "lakes.kgeo", [](QByteArray b) { return b.replace(5, 1, "W"); },
                   "neznáma verzia alebo vrstva"},
        DamageCase{"NewerVersion", "rivers.kgeo",
                   [](QByteArray b) { return b.replace(4, 1, "\x02"); },
                   "neznáma verzia alebo vrstva"},
        DamageCase{"HugeClaimedSize", "places.kgeo",
                   [](QByteArray b) { return b.replace(8, 4, "\x7f\xff\xff\xff"); },
                   "nezmyselná veľkosť obsahu"},
        DamageCase{
            "PayloadCut", "borders.kgeo",
            [](QByteArray b) { return repacked(b, [](QByteArray& p) { p.chop(p.size() / 3); }); },
            // Where the cut falls, a count runs past the end or a number stops short.
            "je poškodený ("},
        DamageCase{"HugeCount", "places.kgeo",
                   [](QByteArray b) {
                       return repacked(
                           b, [](QByteArray& p) { p = QByteArray("\xff\xff\xff\xff\x0f", 5) + p; });
                   },
                   "presahuje veľkosť súboru"},
        DamageCase{"TrailingBytes", "lakes.kgeo",
                   [](QByteArray b) { return repacked(b, [](QByteArray& p) { p.append('\0'); }); },
                   "nadbytočné údaje na konci"},
        // One country whose ring names an arc past the one there is, or is not closed.
        DamageCase{"ArcOutOfRange", "borders.kgeo",
                   [](QByteArray b) {
                       return b.left(8) + qCompress(QByteArray::fromHex("0102000004040102534b00000"
                                                                        "1011400"));
                   },
                   "odkaz mimo tabuľky"},
        DamageCase{"RingNotClosed", "borders.kgeo",
                   [](QByteArray b) {
                       return b.left(8) + qCompress(QByteArray::fromHex("0102000004040102534b00000"
                                                                        "1010000"));
                   },
                   "neuzavretý obvod"},
        // A null array: the file is left out.
        DamageCase{"Missing", "rivers.kgeo", [](QByteArray) { return QByteArray(); },
                   "sa nedá otvoriť"},
        // OpenStreetMap's files may be left out, but not be damaged.
        DamageCase{"OsmCutInHalf", "osm-rivers.kgeo",
                   [](QByteArray b) { return b.left(b.size() / 2); }, "obsah sa nedá rozbaliť"},
        DamageCase{"OsmOtherLayer", "osm-lakes.kgeo",
                   [](QByteArray b) { return b.replace(5, 1, "W"); },
                   "neznáma verzia alebo vrstva"}));

// Without OpenStreetMap's files the folder still loads, with GSHHG's waters alone.
TEST(GeoStore, LoadsWithoutTheOsmWaters) {
    QTemporaryDir dir;
    for (const QString& name : GeoStore::fileNames())
        ASSERT_TRUE(
            QFile::copy(QDir(QStringLiteral(KOLVARA_GEO_DIR)).filePath(name), dir.filePath(name)));
    const GeoStore gshhg = GeoStore::load(dir.path());
    EXPECT_GT(gshhg.rivers().size(), 500u);
    EXPECT_GT(store().rivers().size(), gshhg.rivers().size() + 500);
    EXPECT_GT(store().lakes().size(), gshhg.lakes().size() + 5000);
    EXPECT_EQ(store().places().size(), gshhg.places().size());
}

} // namespace

namespace {

// A name of a list found on a map of the area drawn from the open data: where the map maker
// puts it, and nothing for a place outside the area, an unknown name or a place off the
// picture.
TEST(GazetteerLocator, FindsTheOnePlaceOfANameInsideTheAreaOnTheMap) {
    const Area sk = resolveArea(store(), QStringLiteral("SK"));
    const MapFrame frame(sk.outline, 770, 580, 20);
    const GazetteerLocator locate(store(), sk, frame, {770, 580});
    const Lookup zilina = PlaceFinder(store(), sk).find(QStringLiteral("Žilina"));
    ASSERT_EQ(zilina.outcome, Lookup::Outcome::Found);
    const std::optional<QPoint> at = locate.locate("Žilina");
    ASSERT_TRUE(at);
    EXPECT_EQ(*at, frame.toPixel(zilina.place->lonLat()));
    EXPECT_TRUE(QRect(0, 0, 770, 580).contains(*at));
    EXPECT_TRUE(locate.locate("Bratislava"));
    EXPECT_FALSE(locate.locate("Viedeň")) << "outside the area";
    EXPECT_FALSE(locate.locate("Horná Dolná Lehota pri Nikde")) << "unknown";
    // The same area on a map framed on the west of it only: Košice lies off the picture.
    const MapFrame west(std::vector<QPointF>{{16.8, 47.7}, {18.5, 49.6}}, 770, 580, 20);
    const GazetteerLocator cut(store(), sk, west, {770, 580});
    EXPECT_TRUE(cut.locate("Bratislava"));
    EXPECT_FALSE(cut.locate("Košice")) << "off the picture";
}

} // namespace

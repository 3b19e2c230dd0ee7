// SPDX-License-Identifier: GPL-3.0-or-later
// What a full map made from the open data shows round its places, read off the pictures:
// a capital's and a seat's names bolder than a town's, the neighbours' names in their pale
// colour clear of every name and dot (on a region's map the neighbouring regions' too), a
// scale bar as long as the map's scale says, a frame round the area an inset enlarges.
#include "mapmaker_run.h"
#include "support/great_circle.h"

#include "engine/geo/blank_map.h"
#include "engine/geo/projection.h"
#include "engine/geo/recipe.h"
#include "engine/picture/full_map.h"
#include "engine/picture/map_context.h"

#include "atlas/body_reader.h"
#include "toolkit/bitmap.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr double EARTH_KM = 6371.0;

struct Place {
    std::string name;
    double latitude, longitude;
};

// Places spread across their countries, given with coordinates, so that the map's scale can
// be measured between their dots.
const std::vector<Place> SLOVAKIA = {{"Bratislava", 48.1486, 17.1077},
                                     {"Banská Bystrica", 48.7395, 19.1535},
                                     {"Snina", 48.9881, 22.1567}};
const std::vector<Place> CZECHIA = {{"Praha", 50.0875, 14.4214},
                                    {"Brno", 49.1952, 16.6080},
                                    {"Cheb", 50.0796, 12.3739},
                                    {"Ostrava", 49.8347, 18.2820}};

struct Made {
    QImage full;
    QImage blank;
    TTabulkaMiest table;
};

Made load(const DataFolder& folder, const QString& out) {
    Made made;
    toolkit::Bitmap bitmap;
    bitmap.loadFromFile(folder.path(out + "/cela.bmp"));
    made.full = bitmap.image().convertToFormat(QImage::Format_RGB32);
    bitmap.loadFromFile(folder.path(out + "/slepamapa.bmp"));
    made.blank = bitmap.image().convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(NACITAJBODY(
        made.table, QFile::encodeName(folder.path(out + "/body.txt")).toStdString(), nullptr));
    return made;
}

Made makeWithPlaces(const DataFolder& folder, const std::vector<Place>& places, const char* area,
                    const QString& out) {
    std::string list;
    for (const Place& p : places)
        list +=
            p.name + ";" + std::to_string(p.latitude) + ";" + std::to_string(p.longitude) + "\n";
    folder.write(out + ".txt", list);
    const ToolRun run = runMapmaker({"make", "--places", folder.path(out + ".txt"), "--area",
                                     QString::fromUtf8(area), "--out", folder.path(out)});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    return load(folder, out);
}

// A quiz of the shelf, as its arguments make it.
Made makeShelf(const DataFolder& folder, const QString& quiz) {
    QFile file(sourcePath(QStringLiteral("data/shelf/%1.args").arg(quiz)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList arguments = {QStringLiteral("make")};
    arguments << QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    arguments << QStringLiteral("--out") << folder.path(quiz);
    const ToolRun run = runMapmaker(arguments, sourcePath(QString()));
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    return load(folder, quiz);
}

int countIn(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    const QRect in = area.intersected(image.rect());
    for (int y = in.top(); y <= in.bottom(); ++y) {
        for (int x = in.left(); x <= in.right(); ++x)
            n += image.pixel(x, y) == colour;
    }
    return n;
}

// The pixels of a text's letters: dark, and not a dot. The map's colours are reduced, so its
// letters have fewer shades than the text set alone; what is dark stays dark.
int darkIn(const QImage& image, const QRect& area) {
    int n = 0;
    const QRect in = area.intersected(image.rect());
    for (int y = in.top(); y <= in.bottom(); ++y) {
        for (int x = in.left(); x <= in.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            n += c != engine::DOT_COLOUR && qGray(c) < 0x50;
        }
    }
    return n;
}

// The text set in the font in the names' colour, on white.
int inkOf(const QString& text, const QFont& font) {
    QImage image(300, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(QColor(engine::NAME_COLOUR));
    painter.drawText(QPoint(10, 28), text);
    painter.end();
    return darkIn(image, image.rect());
}

// A capital's name has more ink than the same text in a town's weight, a seat's in
// between; a town's has the same. The rank comes from the gazetteer for a name alone and for
// a name given with its coordinates alike.
TEST(MapContext, NamesAreWeightedByTheirPlacesRank) {
    DataFolder folder;
    std::string names;
    for (const Place& p : SLOVAKIA)
        names += p.name + "\n";
    folder.write("names.txt", names);
    const ToolRun run = runMapmaker({"make", "--places", folder.path("names.txt"), "--area", "SK",
                                     "--out", folder.path("by-name")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    for (const Made& sk : {makeWithPlaces(folder, SLOVAKIA, "SK", QStringLiteral("sk")),
                           load(folder, QStringLiteral("by-name"))}) {
        ASSERT_EQ(sk.table.size(), SLOVAKIA.size());
        std::vector<double> ratio;
        for (const auto& city : sk.table) {
            // The three places lie far apart: all the name's ink near a dot is its own.
            const QRect around(city->X - 130, city->Y - 30, 260, 60);
            const int onMap = darkIn(sk.full, around);
            ratio.push_back(double(onMap) /
                            inkOf(QString::fromStdString(city->NAZOV), engine::nameFont()));
        }
        EXPECT_GT(ratio[0], 1.4) << "capital";
        EXPECT_GT(ratio[1], 1.2) << "seat";
        EXPECT_GT(ratio[0], ratio[1] * 1.1);
        EXPECT_NEAR(ratio[2], 1.0, 0.2) << "town";
    }
}

struct Case {
    const char* name;
    std::function<Made(const DataFolder&)> make;
    std::vector<Place> places; // with coordinates; empty for the shelf's Europe
};

class ContextOfMaps : public testing::TestWithParam<Case> {};

// Every pixel of the neighbours' names and of the scale bar keeps clear of the places' names
// and dots; the blank map has none of them.
TEST_P(ContextOfMaps, NeighboursAndScaleTouchNoNameOrDot) {
    DataFolder folder;
    const Made made = GetParam().make(folder);
    const QImage& full = made.full;
    ASSERT_FALSE(full.isNull());
    int neighbourInk = 0;
    int scaleInk = 0;
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            const QRgb c = full.pixel(x, y);
            if (c != engine::NEIGHBOUR_NAME_COLOUR && c != engine::SCALE_COLOUR)
                continue;
            (c == engine::SCALE_COLOUR ? scaleInk : neighbourInk) += 1;
            const QRect near(x - 3, y - 3, 7, 7);
            ASSERT_EQ(countIn(full, near, engine::NAME_COLOUR), 0) << x << "," << y;
            ASSERT_EQ(countIn(full, near, engine::DOT_COLOUR), 0) << x << "," << y;
        }
    }
    // Even a short name has a few pixels wholly inside its thin letters.
    EXPECT_GT(neighbourInk, 8);
    EXPECT_GT(scaleInk, 100);
    EXPECT_EQ(countIn(made.blank, made.blank.rect(), engine::NEIGHBOUR_NAME_COLOUR), 0);
    EXPECT_EQ(countIn(made.blank, made.blank.rect(), engine::SCALE_COLOUR), 0);
}

// The bar's longest run of its colour is its length: a round number of kilometres (1, 2 or 5
// times a power of ten) at the scale measured between the places' dots, within a pixel.
// (Not across Europe, where the scale varies too much to be measured between two dots.)
class ScaleOfMaps : public ContextOfMaps {};

TEST_P(ScaleOfMaps, ScaleBarMatchesTheMapsScale) {
    const std::vector<Place>& places = GetParam().places;
    DataFolder folder;
    const Made made = GetParam().make(folder);
    ASSERT_EQ(made.table.size(), places.size());
    int bar = 0;
    for (int y = 0; y < made.full.height(); ++y) {
        int run = 0;
        for (int x = 0; x < made.full.width(); ++x) {
            run = made.full.pixel(x, y) == engine::SCALE_COLOUR ? run + 1 : 0;
            bar = std::max(bar, run);
        }
    }
    // The two places farthest apart on the map give its scale.
    double pixels = 0;
    double km = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            const TMesto& a = *made.table[i];
            const TMesto& b = *made.table[j];
            const double onMap = std::hypot(a.X - b.X, a.Y - b.Y);
            if (onMap > pixels) {
                pixels = onMap;
                km = EARTH_KM * greatCircle({places[i].longitude, places[i].latitude},
                                            {places[j].longitude, places[j].latitude});
            }
        }
    }
    const double kmPerPixel = km / pixels;
    double nearest = INFINITY;
    for (double power = 1; power <= 1e5; power *= 10) {
        for (const double step : {1.0, 2.0, 5.0})
            nearest = std::min(nearest, std::abs(power * step / kmPerPixel - bar));
    }
    EXPECT_GE(bar, 40);
    EXPECT_LE(nearest, 1.0) << "bar " << bar << " px at " << kmPerPixel << " km per pixel";
}

const Case SLOVAKIA_MAP{
    "Slovakia",
    [](const DataFolder& f) { return makeWithPlaces(f, SLOVAKIA, "SK", QStringLiteral("sk")); },
    SLOVAKIA};
const Case CZECHIA_MAP{
    "Czechia",
    [](const DataFolder& f) { return makeWithPlaces(f, CZECHIA, "CZ", QStringLiteral("cz")); },
    CZECHIA};

// Crowded maps, many neighbours, names near the borders.
Case shelf(const char* name, const char* quiz) {
    return {
        name, [quiz](const DataFolder& f) { return makeShelf(f, QString::fromUtf8(quiz)); }, {}};
}

std::string caseName(const testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Made, ContextOfMaps,
                         testing::Values(SLOVAKIA_MAP, CZECHIA_MAP,
                                         shelf("Europe", "eu-hlavne-mesta"),
                                         shelf("BratislavaRegion", "sk-bratislavsky-kraj"),
                                         shelf("PresovRegion", "sk-presovsky-kraj"),
                                         shelf("CentralEurope", "stredna-europa-velke-mesta")),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Made, ScaleOfMaps, testing::Values(SLOVAKIA_MAP, CZECHIA_MAP), caseName);

// A line of text in the neighbours' colour on a ground, as the map would show it: each pixel
// of the box round its advance, relative to its origin, the letters' pixels first.
struct LineLook {
    std::vector<std::pair<QPoint, QRgb>> pixels;
};

LineLook lookOf(const QString& text, const QFont& font, QRgb ground) {
    QImage image(400, 40, QImage::Format_RGB32);
    image.fill(ground);
    const QPoint origin(10, 28);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(QColor(engine::NEIGHBOUR_NAME_COLOUR));
    painter.drawText(origin, text);
    painter.end();
    const QFontMetrics metrics(font, &image);
    const QRect box = QRect(0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height())
                          .adjusted(-1, -1, 1, 1);
    LineLook look;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            look.pixels.emplace_back(QPoint(x, y), image.pixel(origin + QPoint(x, y)));
    }
    std::stable_sort(look.pixels.begin(), look.pixels.end(), [](const auto& a, const auto& b) {
        return qGray(a.second) < qGray(b.second);
    });
    return look;
}

// Whether the map shows the line at the origin: every pixel of its box as the line set alone,
// within what the reduction of the map's colours changes.
bool shows(const QImage& map, const LineLook& line, QPoint origin) {
    constexpr int REDUCED = 40;
    return std::all_of(line.pixels.begin(), line.pixels.end(), [&](const auto& pixel) {
        const QPoint at = pixel.first + origin;
        if (!map.rect().contains(at))
            return false;
        const QRgb c = map.pixel(at);
        return std::abs(qRed(c) - qRed(pixel.second)) + std::abs(qGreen(c) - qGreen(pixel.second)) +
                   std::abs(qBlue(c) - qBlue(pixel.second)) <=
               REDUCED;
    });
}

// Where a name stands in the pale type of the neighbours on its ground, in capitals: on one
// line, or on two lines split at a blank, one line spacing apart and centred on each other
// within a pixel, in any of the type's sizes. The box of each find.
std::vector<QRect> findAreaName(const QImage& map, const QString& name, bool region) {
    const QRgb ground = region ? engine::HOME_FILL : engine::NEIGHBOUR_FILL;
    const QStringList words = name.toUpper().split(QLatin1Char(' '));
    std::vector<QRect> found;
    for (const QFont& font : engine::areaNameFonts(region)) {
        const QFontMetrics metrics(font, &map);
        for (qsizetype split = 0; split < words.size(); ++split) {
            QStringList lines = {words.mid(0, split ? split : words.size()).join(' ')};
            if (split > 0)
                lines << words.mid(split).join(' ');
            std::vector<LineLook> looks;
            for (const QString& line : lines)
                looks.push_back(lookOf(line, font, ground));
            const auto boxAt = [&](qsizetype k, QPoint origin) {
                return QRect(origin.x(), origin.y() - metrics.ascent(),
                             metrics.horizontalAdvance(lines[k]), metrics.height());
            };
            for (int y = 0; y < map.height(); ++y) {
                for (int x = 0; x < map.width(); ++x) {
                    if (!shows(map, looks[0], {x, y}))
                        continue;
                    QRect box = boxAt(0, {x, y});
                    bool whole = lines.size() == 1;
                    const int centre = x + metrics.horizontalAdvance(lines[0]) / 2;
                    for (int dx = -1; dx <= 1 && !whole; ++dx) {
                        const QPoint at(centre - metrics.horizontalAdvance(lines[1]) / 2 + dx,
                                        y + metrics.lineSpacing());
                        whole = shows(map, looks[1], at);
                        if (whole)
                            box |= boxAt(1, at);
                    }
                    if (whole)
                        found.push_back(box);
                }
            }
        }
    }
    return found;
}

// The context is the full map's alone: the blank map made is the shelf's, byte for byte.
bool sameBlankAsShelf(const DataFolder& folder, const QString& quiz) {
    QFile shelf(sourcePath(QStringLiteral("data/%1/slepamapa.bmp").arg(quiz)));
    QFile made(folder.path(quiz + "/slepamapa.bmp"));
    return shelf.open(QIODevice::ReadOnly) && made.open(QIODevice::ReadOnly) &&
           made.readAll() == shelf.readAll();
}

struct RegionCase {
    const char* quiz;
    std::vector<const char*> regions;   // the neighbouring regions of the same country
    std::vector<const char*> countries; // and the neighbouring countries
    std::vector<const char*> absent;    // regions beyond the picture
};

class RegionMaps : public testing::TestWithParam<RegionCase> {};

// A kraj's map names each neighbouring kraj once in the pale type, clear of every name and
// dot, and still names the neighbouring countries; a kraj it does not show is nowhere.
TEST_P(RegionMaps, NamesTheNeighbouringRegionsAndCountries) {
    DataFolder folder;
    const Made made = makeShelf(folder, QString::fromUtf8(GetParam().quiz));
    ASSERT_FALSE(made.full.isNull());
    const auto expect = [&](const char* name, bool region, std::size_t times) {
        const std::vector<QRect> found = findAreaName(made.full, QString::fromUtf8(name), region);
        ASSERT_EQ(found.size(), times) << name;
        for (const QRect& box : found) {
            const QRect near = box.adjusted(-2, -2, 2, 2);
            EXPECT_EQ(countIn(made.full, near, engine::NAME_COLOUR), 0) << name;
            EXPECT_EQ(countIn(made.full, near, engine::DOT_COLOUR), 0) << name;
            EXPECT_EQ(countIn(made.blank, box, engine::NEIGHBOUR_NAME_COLOUR), 0) << name;
        }
    };
    for (const char* name : GetParam().regions)
        expect(name, true, 1);
    for (const char* name : GetParam().countries)
        expect(name, false, 1);
    for (const char* name : GetParam().absent)
        expect(name, true, 0);
    EXPECT_TRUE(sameBlankAsShelf(folder, QString::fromUtf8(GetParam().quiz)));
}

INSTANTIATE_TEST_SUITE_P(Shelf, RegionMaps,
                         // Žilinský kraj's narrow strip at the west edge is crossed by
                         // rivers: no room for its name there.
                         testing::Values(RegionCase{"sk-presovsky-kraj",
                                                    {"Košický kraj", "Banskobystrický kraj"},
                                                    {"Poľsko", "Ukrajina"},
                                                    {"Bratislavský kraj", "Trenčiansky kraj"}},
                                         RegionCase{"sk-trenciansky-kraj",
                                                    {"Žilinský kraj", "Banskobystrický kraj",
                                                     "Nitriansky kraj", "Trnavský kraj"},
                                                    {"Česko"},
                                                    {"Košický kraj", "Prešovský kraj"}}),
                         [](const testing::TestParamInfo<RegionCase>& param) {
                             return std::string(param.param.quiz[3] == 'p' ? "Presov" : "Trencin");
                         });

// The rectangle "LAT,LON,LAT,LON" of an inset in the recipe, as longitudes across and
// latitudes up.
std::optional<QRectF> degreesOf(const QString& inset) {
    static const QRegularExpression rectangle(
        QStringLiteral("^([-\\d.]+),([-\\d.]+),([-\\d.]+),([-\\d.]+)@"));
    const QRegularExpressionMatch m = rectangle.match(inset);
    if (!m.hasMatch())
        return std::nullopt;
    return QRectF(QPointF(m.captured(2).toDouble(), m.captured(1).toDouble()),
                  QPointF(m.captured(4).toDouble(), m.captured(3).toDouble()))
        .normalized();
}

// The area's extent on the main map: its sides as the main map's projection draws them.
QRectF projected(const engine::MapFrame& frame, const QRectF& degrees) {
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (int k = 0; k <= 20; ++k) {
        const double t = k / 20.0;
        for (const QPointF p : {QPointF(degrees.left() + t * degrees.width(), degrees.top()),
                                QPointF(degrees.left() + t * degrees.width(), degrees.bottom()),
                                QPointF(degrees.left(), degrees.top() + t * degrees.height()),
                                QPointF(degrees.right(), degrees.top() + t * degrees.height())}) {
            const QPointF at = frame.toPicture(p);
            left = std::min(left, at.x());
            right = std::max(right, at.x());
            top = std::min(top, at.y());
            bottom = std::max(bottom, at.y());
        }
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

class EnlargedAreas : public testing::TestWithParam<const char*> {};

// The frame's colour is on the full map along the edge of one rectangle, round the inset's
// area as the main map projects it (a speck of a city's centre in a frame of the least size
// round it); none for Iceland, which lies off the main map. No frame pixel is next to a name
// or a dot, and the blank map has no frame: it is the shelf's, byte for byte.
TEST_P(EnlargedAreas, FrameMarksWhereTheInsetsAreaLies) {
    DataFolder folder;
    const QString quiz = QString::fromUtf8(GetParam());
    const Made made = makeShelf(folder, quiz);
    const engine::RecipeRead recipe = engine::readRecipe(folder.path(quiz + "/kviz.txt"));
    ASSERT_TRUE(recipe.recipe && recipe.recipe->frame);
    const engine::MapFrame frame(*recipe.recipe->frame);
    std::vector<QRectF> areas;
    for (const QString& inset : recipe.recipe->insets) {
        if (const std::optional<QRectF> degrees = degreesOf(inset))
            areas.push_back(projected(frame, *degrees));
        else // a country: Iceland
            EXPECT_FALSE(QRectF(0, 0, 770, 580).contains(frame.toPicture({-19.0, 65.0})));
    }
    ASSERT_EQ(areas.size(), 1u);
    QRect drawn;
    std::vector<QPoint> pixels;
    for (int y = 0; y < made.full.height(); ++y) {
        for (int x = 0; x < made.full.width(); ++x) {
            if (made.full.pixel(x, y) != engine::ENLARGED_FRAME)
                continue;
            pixels.emplace_back(x, y);
            drawn |= QRect(x, y, 1, 1);
            EXPECT_EQ(countIn(made.full, QRect(x - 1, y - 1, 3, 3), engine::NAME_COLOUR), 0);
            EXPECT_EQ(countIn(made.full, QRect(x - 1, y - 1, 3, 3), engine::DOT_COLOUR), 0);
        }
    }
    ASSERT_FALSE(pixels.empty());
    for (const QPoint& p : pixels) {
        EXPECT_TRUE(p.x() == drawn.left() || p.x() == drawn.right() || p.y() == drawn.top() ||
                    p.y() == drawn.bottom())
            << p.x() << ", " << p.y() << " inside the frame " << drawn.left() << "," << drawn.top();
    }
    // Most of the edge is drawn (a name or a marker over it leaves a gap).
    EXPECT_GT(pixels.size(), std::size_t(drawn.width() + drawn.height()));
    // The frame's lines (their pixels' centres) on the area's sides, within the rounding.
    const QRectF area = areas[0];
    const QRectF lines(QPointF(drawn.left() + 0.5, drawn.top() + 0.5),
                       QPointF(drawn.right() + 0.5, drawn.bottom() + 0.5));
    EXPECT_NEAR(lines.center().x(), area.center().x(), 1.0);
    EXPECT_NEAR(lines.center().y(), area.center().y(), 1.0);
    if (area.width() >= engine::LEAST_ENLARGED) {
        EXPECT_NEAR(lines.left(), area.left(), 1.5);
        EXPECT_NEAR(lines.right(), area.right(), 1.5);
    } else {
        EXPECT_EQ(drawn.width(), engine::LEAST_ENLARGED) << area.width();
    }
    if (area.height() >= engine::LEAST_ENLARGED) {
        EXPECT_NEAR(lines.top(), area.top(), 1.5);
        EXPECT_NEAR(lines.bottom(), area.bottom(), 1.5);
    } else {
        EXPECT_EQ(drawn.height(), engine::LEAST_ENLARGED) << area.height();
    }
    EXPECT_TRUE(sameBlankAsShelf(folder, quiz));
}

INSTANTIATE_TEST_SUITE_P(Shelf, EnlargedAreas,
                         testing::Values("de-hlavne-mesta-spolkovych-krajin", "eu-hlavne-mesta"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param[0] == 'd' ? "Germany" : "Europe");
                         });

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// What a full map made from the open data shows round its places, read off the pictures:
// a capital's and a seat's names bolder than a town's, the neighbours' names in their pale
// colour clear of every name and dot, a scale bar as long as the map's scale says.
#include "mapmaker_run.h"
#include "support/great_circle.h"

#include "engine/picture/full_map.h"
#include "engine/picture/map_context.h"

#include "atlas/body_reader.h"
#include "toolkit/bitmap.h"

#include <QFile>
#include <QPainter>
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
                                         shelf("CentralEurope", "stredna-europa-velke-mesta")),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Made, ScaleOfMaps, testing::Values(SLOVAKIA_MAP, CZECHIA_MAP), caseName);

} // namespace

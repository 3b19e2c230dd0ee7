// SPDX-License-Identifier: GPL-3.0-or-later
// The recipe kviz.txt: what it writes reads back the same, names that would break a list line
// survive, and a damaged recipe is refused with its line.
#include "engine/geo/recipe.h"

#include <gtest/gtest.h>

namespace {

using engine::PlaceRow;
using engine::Recipe;

PlaceRow place(const char* name, double a, double b, PlaceRow::Position position) {
    PlaceRow p;
    p.name = name;
    p.position = position;
    if (position == PlaceRow::Position::Pixels) {
        p.x = a;
        p.y = b;
    } else {
        p.latitude = a;
        p.longitude = b;
    }
    return p;
}

void expectSame(const Recipe& a, const Recipe& b) {
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.area, b.area);
    EXPECT_EQ(a.fitPlaces, b.fitPlaces);
    EXPECT_EQ(a.margin, b.margin);
    EXPECT_EQ(a.picture, b.picture);
    EXPECT_EQ(a.select, b.select);
    EXPECT_EQ(a.largest, b.largest);
    ASSERT_EQ(a.frame.has_value(), b.frame.has_value());
    if (a.frame) {
        // Bit for bit: the quiz is drawn again on this very frame.
        EXPECT_EQ(a.frame->standard1, b.frame->standard1);
        EXPECT_EQ(a.frame->centralMeridian, b.frame->centralMeridian);
        EXPECT_EQ(a.frame->scale, b.frame->scale);
        EXPECT_EQ(a.frame->centreX, b.frame->centreX);
        EXPECT_EQ(a.frame->centreY, b.frame->centreY);
        EXPECT_EQ(a.frame->width, b.frame->width);
    }
    ASSERT_EQ(a.places.size(), b.places.size());
    for (std::size_t i = 0; i < a.places.size(); ++i) {
        EXPECT_EQ(a.places[i].name, b.places[i].name);
        EXPECT_EQ(a.places[i].latitude, b.places[i].latitude) << a.places[i].name;
        EXPECT_EQ(a.places[i].longitude, b.places[i].longitude) << a.places[i].name;
        EXPECT_EQ(a.places[i].x, b.places[i].x) << a.places[i].name;
        EXPECT_EQ(a.places[i].y, b.places[i].y) << a.places[i].name;
    }
}

TEST(Recipe, ReadsBackWhatItWrites) {
    Recipe map;
    map.title = QStringLiteral("Prešovský kraj: okresné mestá");
    map.area = QStringLiteral("Prešovský kraj");
    map.select = QStringLiteral("district-seats");
    map.largest = true;
    map.frame = engine::FrameParameters{48.87556666666667,
                                        49.334633333333336,
                                        49.1,
                                        21.2,
                                        23933.0973930123,
                                        1.9774468829169244e-05,
                                        -9e-06,
                                        770,
                                        580};
    // A tab, a quote, a leading '#' and blanks would otherwise split, end or hide the line.
    map.places = {place("Prešov", 48.998400000000004, 21.2339, PlaceRow::Position::Geographic),
                  place("Tab\tu", 0.1 + 0.2, -179.99999999999997, PlaceRow::Position::Geographic),
                  place("\"Úvodzovky\"", -45, 1e-7, PlaceRow::Position::Geographic),
                  place("#1 mesto", 10, 20, PlaceRow::Position::Geographic),
                  place("Názov", 11, 21, PlaceRow::Position::Geographic)};
    Recipe picture;
    picture.picture = QStringLiteral("../obrazky/mapa.png");
    picture.fitPlaces = true;
    picture.margin = 0;
    picture.places = {place("Hrad", 100.5, 200, PlaceRow::Position::Pixels)};
    for (const Recipe& r : {map, picture}) {
        const engine::RecipeRead read = engine::parseRecipe(engine::recipeText(r), "kviz.txt");
        ASSERT_TRUE(read.recipe) << read.errors.join('\n').toStdString();
        expectSame(r, *read.recipe);
        EXPECT_EQ(engine::recipeText(*read.recipe), engine::recipeText(r));
    }
}

TEST(Recipe, TakesTheByteOrderMarkOfAnEditor) {
    const engine::RecipeRead read =
        engine::parseRecipe("\xEF\xBB\xBFúzemie: SK\nmiesta:\nNitra\t48.3\t18.1\n", "kviz.txt");
    ASSERT_TRUE(read.recipe) << read.errors.join('\n').toStdString();
    EXPECT_EQ(read.recipe->area, QStringLiteral("SK"));
    EXPECT_EQ(read.recipe->places.at(0).line, 3) << "the file's own line numbers";
}

struct Damage {
    const char* name;
    const char* text;
    const char* error;
};

class RecipeRefuses : public ::testing::TestWithParam<Damage> {};

TEST_P(RecipeRefuses, NamingTheLine) {
    const engine::RecipeRead read = engine::parseRecipe(GetParam().text, "kviz.txt");
    EXPECT_FALSE(read.recipe);
    EXPECT_TRUE(read.errors.join('\n').contains(QString::fromUtf8(GetParam().error)))
        << read.errors.join('\n').toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Damages, RecipeRefuses, ::testing::Values(
    Damage{"UnknownKey", "územie: SK\nfarba: modrá\nmiesta:\n", "kviz.txt:2: neznámy riadok „farba: modrá“"},
    Damage{"NoPlaces", "územie: SK\n", "kviz.txt:1: chýba riadok „miesta:“"},
    Damage{"BadNumber", "mierka: 1,5\nmiesta:\n", "kviz.txt:1: čakám 1 čísla"},
    Damage{"NotANumber", "stred: nan 1\nmiesta:\n", "kviz.txt:1: čakám 2 čísla"},
    Damage{"HalfAFrame", "mierka: 15\nmiesta:\n", "zobrazenie, mierka, stred a rozmer idú len spolu"},
    Damage{"FrameOffTheGlobe", "zobrazenie: 90 90 90 0\nmierka: 0\nstred: 0 0\nrozmer: 770 580\nmiesta:\n", "kviz.txt:5: zobrazenie, mierka alebo stred sú mimo rozsahu"},
    Damage{"HugeSize", "rozmer: 5e12 580\nmiesta:\n", "kviz.txt:1: rozmer obrázka sú dva celé kladné počty pixelov"},
    Damage{"BadFit", "rámec: všetko\nmiesta:\n", "kviz.txt:1: rámec je area alebo places"},
    Damage{"BadFlag", "najľudnatejšie: hej\nmiesta:\n", "kviz.txt:1: čakám „áno“ alebo „nie“"},
    Damage{"BadMargin", "okraj: -5\nmiesta:\n", "kviz.txt:1: okraj je počet pixelov"},
    Damage{"BadPlace", "miesta:\nNázov\tŠírka\tDĺžka\nNitra\t148.3\t18.1\n", "kviz.txt:3: zemepisná šírka"}
), [](const ::testing::TestParamInfo<Damage>& c) { return std::string(c.param.name); });
// clang-format on

} // namespace

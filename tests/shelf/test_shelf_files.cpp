// SPDX-License-Identifier: GPL-3.0-or-later
// Every quiz of the shelf: made from its committed inputs byte for byte, every point on its
// dot, and nothing for the checker to report.
#include "engine/picture/full_map.h"
#include "engine/quiz/body_file.h"
#include "engine/quiz/quiz_writer.h"
#include "engine/text/text_encoding.h"
#include "mapmaker/make.h"
#include "mapmaker_run.h"
#include "name_rule_oracle.h"
#include "shelf_list.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"
#include "atlas/zistibod.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class ShelfQuiz : public ::testing::TestWithParam<std::string> {
protected:
    QString folder() const {
        return shelfSourcePath(QStringLiteral("data/") + QString::fromStdString(GetParam()));
    }
};

TEST(Shelf, ListsTheDefaultQuizFirstAndAtLeastSeventeen) {
    const std::vector<std::string> folders = shelfFolders();
    ASSERT_GE(folders.size(), 17u);
    EXPECT_EQ(folders.front(), "slovensko");
}

// The map maker runs in the source tree, as scripts/make-bundled-map.sh runs it, so that the
// inputs' relative paths hold.
TEST_P(ShelfQuiz, IsWhatTheMapMakerMakesFromItsInputs) {
    const QStringList arguments = shelfMakeArguments(GetParam());
    ASSERT_FALSE(arguments.isEmpty());
    // Every name must find room on the full map.
    EXPECT_FALSE(arguments.contains(QStringLiteral("--allow-unplaced")));
    DataFolder out;
    const ToolRun run =
        runMapmaker(QStringList{"make"} + arguments + QStringList{"--out", out.path()},
                    shelfSourcePath(QString()));
    ASSERT_EQ(run.status, 0) << run.err.toStdString() << run.out.toStdString();
    for (const char* name : {"body.txt", "slepamapa.bmp", "cela.bmp"}) {
        const QString file = QString::fromLatin1(name);
        EXPECT_TRUE(contents(out.path(file)) == contents(folder() + "/" + file))
            << name << " differs from data/" << GetParam() << "; run scripts/make-bundled-map.sh";
    }
}

// The recipe kept beside the quiz makes the same three files again, wherever it is run.
TEST_P(ShelfQuiz, IsMadeAgainFromItsRecipe) {
    DataFolder out;
    const ToolRun run =
        runMapmaker({"make", "--from", folder() + "/kviz.txt", "--out", out.path()}, out.path());
    ASSERT_EQ(run.status, 0) << run.err.toStdString() << run.out.toStdString();
    for (const char* name : {"body.txt", "slepamapa.bmp", "cela.bmp"}) {
        const QString file = QString::fromLatin1(name);
        EXPECT_TRUE(contents(out.path(file)) == contents(folder() + "/" + file))
            << name << " made from data/" << GetParam() << "/kviz.txt differs";
    }
}

// What the player sees is what a click accepts: the click zone round each point is all
// dot, and the ring just outside it holds dot colour only where another place's zone is.
TEST_P(ShelfQuiz, EveryPointLiesOnItsDot) {
    TTabulkaMiest table;
    const std::string body = QFile::encodeName(folder() + "/body.txt").toStdString();
    ASSERT_FALSE(NACITAJBODY(table, body, nullptr));
    ASSERT_FALSE(table.empty());
    const auto inAnotherZone = [&](const TMesto& self, int x, int y) {
        for (const auto& other : table) {
            if (other.get() != &self && std::abs(other->X - x) <= DOSAH_KLIKU &&
                std::abs(other->Y - y) <= DOSAH_KLIKU)
                return true;
        }
        return false;
    };
    for (const char* picture : {"slepamapa.bmp", "cela.bmp"}) {
        QImageReader reader(folder() + "/" + picture, "bmp");
        const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), QSize(SIRKA_MAPY, VYSKA_MAPY)) << picture;
        for (const auto& city : table) {
            constexpr int ring = DOSAH_KLIKU + 1;
            for (int dy = -ring; dy <= ring; ++dy) {
                for (int dx = -ring; dx <= ring; ++dx) {
                    const int x = city->X + dx;
                    const int y = city->Y + dy;
                    const bool dot = image.pixel(x, y) == engine::DOT_COLOUR;
                    if (std::abs(dx) <= DOSAH_KLIKU && std::abs(dy) <= DOSAH_KLIKU) {
                        EXPECT_TRUE(dot)
                            << picture << " " << city->NAZOV << " at " << x << "," << y;
                    } else if (dot) {
                        EXPECT_TRUE(inAnotherZone(*city, x, y))
                            << picture << " " << city->NAZOV << ": dot colour at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// The names of the full map, placed again from the blank map and body.txt as the map maker
// placed them, each unmistakable.
// What the full map of a quiz the map maker made from the shipped data is drawn on, as its
// recipe makes it again: the blank map before its colours are reduced for the file, and the
// context round the names (ranks, neighbours, scale). For any other quiz, its blank map.
struct Ground {
    QImage blank;
    engine::MapContext context;
};

Ground groundOf(const QString& folder) {
    QImageReader file(folder + "/slepamapa.bmp", "bmp");
    Ground ground{file.read(), {}};
    const QString recipe = folder + "/" + QString::fromLatin1(engine::RECIPE_FILE);
    if (!QFileInfo::exists(recipe))
        return ground;
    std::vector<QString> errors;
    std::optional<mapmaker::MakeRequest> request =
        mapmaker::requestFromRecipe(recipe, folder, true, errors);
    EXPECT_TRUE(request) << QStringList(errors.begin(), errors.end()).join('\n').toStdString();
    if (!request)
        return ground;
    mapmaker::Problems problems;
    std::optional<mapmaker::QuizInput> input = mapmaker::readInput(*request, problems);
    std::optional<mapmaker::QuizMap> map;
    if (input)
        map = mapmaker::projectAndDraw(*request, *input, problems, false);
    EXPECT_TRUE(map)
        << QStringList(problems.errors.begin(), problems.errors.end()).join('\n').toStdString();
    if (map && map->frame)
        ground = {map->quiz.blank, map->context};
    return ground;
}

TEST_P(ShelfQuiz, EveryNameIsUnmistakable) {
    const engine::BodyFile body = engine::readBodyFile(folder() + "/body.txt");
    ASSERT_EQ(body.state, engine::BodyFile::State::Read);
    std::vector<QPoint> points;
    std::vector<std::string> names;
    std::vector<QString> shown;
    for (const engine::Record& r : body.records) {
        points.emplace_back(r.x, r.y);
        bool lossy = false;
        names.push_back(engine::toUtf8(QByteArray::fromStdString(r.name), body.encoding, lossy));
        shown.push_back(QString::fromStdString(names.back()));
    }
    const Ground ground = groundOf(folder());
    const engine::FullMap full =
        engine::drawFullMap(ground.blank, points, names, {}, {}, ground.context);
    QImageReader drawn(folder() + "/cela.bmp", "bmp");
    EXPECT_EQ(full.image.convertToFormat(QImage::Format_RGB32),
              drawn.read().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(full.unplaced.empty());
    EXPECT_EQ(brokenNameRule(points, full.labels, shown), QStringList());
}

TEST_P(ShelfQuiz, CheckerFindsNothing) {
    const ToolRun run = runMapmaker({"check", folder()});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.findings().isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("bez chýb a varovaní"))) << run.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shelf, ShelfQuiz, ::testing::ValuesIn(shelfFolders()), shelfTestName);

} // namespace

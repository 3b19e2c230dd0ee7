// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's model without a window: places in body.txt order, undo and redo back to the
// opened state, the dots of the blank map, fitting a picture.
#include "editor/model/quiz.h"

#include "engine/picture/full_map.h"
#include "engine/picture/labels.h"
#include "engine/picture/picture_fit.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using editor::Place;
using editor::Quiz;

QImage plain(QColor colour) {
    QImage picture(770, 580, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

std::vector<Place> three() {
    return {{"Nitra", {100, 100}}, {"Žilina", {300, 120}}, {"Košice", {600, 300}}};
}

void open(Quiz& quiz, std::vector<Place> places) {
    editor::Opened opened;
    opened.picture = plain(Qt::white);
    opened.places = std::move(places);
    quiz.reset(std::move(opened));
}

bool same(const std::vector<Place>& a, const std::vector<Place>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Place& p, const Place& q) {
        return p.name == q.name && p.pos == q.pos;
    });
}

// Each edit, then all of them undone to the opened state and redone to the last.
TEST(EditorModel, EveryEditUndoesToTheOpenedStateAndRedoes) {
    Quiz quiz;
    open(quiz, three());
    EXPECT_FALSE(quiz.isDirty());

    struct Step {
        const char* what;
        std::function<void(Quiz&)> edit;
        std::vector<Place> after;
    };
    const std::vector<Step> steps = {
        {"add at the end",
         [](Quiz& q) {
             q.addPlace(3, {"Prešov", {620, 250}});
         },
         {{"Nitra", {100, 100}},
          {"Žilina", {300, 120}},
          {"Košice", {600, 300}},
          {"Prešov", {620, 250}}}},
        {"move",
         [](Quiz& q) {
             q.movePlace(0, {101, 99});
         },
         {{"Nitra", {101, 99}},
          {"Žilina", {300, 120}},
          {"Košice", {600, 300}},
          {"Prešov", {620, 250}}}},
        {"rename",
         [](Quiz& q) { q.renamePlace(1, "Trenčín"); },
         {{"Nitra", {101, 99}},
          {"Trenčín", {300, 120}},
          {"Košice", {600, 300}},
          {"Prešov", {620, 250}}}},
        {"down",
         [](Quiz& q) { q.moveInOrder(0, +1); },
         {{"Trenčín", {300, 120}},
          {"Nitra", {101, 99}},
          {"Košice", {600, 300}},
          {"Prešov", {620, 250}}}},
        {"up",
         [](Quiz& q) { q.moveInOrder(3, -1); },
         {{"Trenčín", {300, 120}},
          {"Nitra", {101, 99}},
          {"Prešov", {620, 250}},
          {"Košice", {600, 300}}}},
        {"remove",
         [](Quiz& q) { q.removePlace(1); },
         {{"Trenčín", {300, 120}}, {"Prešov", {620, 250}}, {"Košice", {600, 300}}}},
    };
    std::vector<std::vector<Place>> states = {three()};
    for (const Step& s : steps) {
        s.edit(quiz);
        EXPECT_TRUE(same(quiz.places(), s.after)) << s.what;
        EXPECT_TRUE(quiz.isDirty()) << s.what;
        states.push_back(s.after);
    }
    // The table the hit test sees follows every step.
    for (int i = 0; i < quiz.count(); ++i) {
        EXPECT_EQ(quiz.table()[static_cast<std::size_t>(i)]->NAZOV, quiz.place(i).name);
        EXPECT_EQ(quiz.placeAt(quiz.place(i).pos), i);
    }
    for (std::size_t k = steps.size(); k-- > 0;) {
        quiz.undoStack()->undo();
        EXPECT_TRUE(same(quiz.places(), states[k])) << "undo of " << steps[k].what;
        EXPECT_EQ(quiz.rowCount(), static_cast<int>(states[k].size()));
    }
    EXPECT_FALSE(quiz.isDirty());
    EXPECT_FALSE(quiz.undoStack()->canUndo()) << "undo goes no further than the opened state";
    while (quiz.undoStack()->canRedo())
        quiz.undoStack()->redo();
    EXPECT_TRUE(same(quiz.places(), steps.back().after));
}

TEST(EditorModel, ADragIsOneStepBackToWhereItStarted) {
    Quiz quiz;
    open(quiz, three());
    for (int x = 301; x <= 320; ++x)
        quiz.dragTo(1, {x, 130});
    quiz.movePlace(1, {320, 130});
    EXPECT_EQ(quiz.place(1).pos, QPoint(320, 130));
    EXPECT_EQ(quiz.undoStack()->count(), 1);
    quiz.undoStack()->undo();
    EXPECT_EQ(quiz.place(1).pos, QPoint(300, 120));
    EXPECT_FALSE(quiz.isDirty());
}

TEST(EditorModel, TheTableShowsAndEditsNameXAndY) {
    Quiz quiz;
    open(quiz, three());
    EXPECT_EQ(quiz.index(1, Quiz::NameColumn).data().toString(), QStringLiteral("Žilina"));
    EXPECT_EQ(quiz.index(1, Quiz::XColumn).data().toInt(), 300);
    EXPECT_EQ(quiz.index(1, Quiz::YColumn).data().toInt(), 120);
    EXPECT_TRUE(quiz.setData(quiz.index(1, Quiz::NameColumn), QStringLiteral("Banská Bystrica"),
                             Qt::EditRole));
    EXPECT_TRUE(quiz.setData(quiz.index(1, Quiz::YColumn), 140, Qt::EditRole));
    EXPECT_EQ(quiz.place(1).name, "Banská Bystrica");
    EXPECT_EQ(quiz.place(1).pos, QPoint(300, 140));
    EXPECT_EQ(quiz.undoStack()->count(), 2);
}

// A name with bytes that are not UTF-8 (from an opened file) keeps them until renamed.
TEST(EditorModel, ANameThatIsNotUtf8KeepsItsBytesWhenItsRowIsEditedUnchanged) {
    Quiz quiz;
    open(quiz, {{"Ko\x9A"
                 "ice",
                 {100, 100}}});
    const QString shown = quiz.index(0, Quiz::NameColumn).data().toString();
    EXPECT_EQ(shown, QStringLiteral("Ko\\x9aice"));
    quiz.setData(quiz.index(0, Quiz::NameColumn), shown, Qt::EditRole);
    EXPECT_EQ(quiz.place(0).name, "Ko\x9A"
                                  "ice");
    EXPECT_FALSE(quiz.isDirty());
}

TEST(EditorModel, TheBlankMapHasADotOverExactlyEachClickZone) {
    Quiz quiz;
    open(quiz, {{"Roh", {0, 0}}, {"Stred", {385, 290}}, {"Kraj", {769, 579}}});
    const QImage blank = quiz.blankMap();
    ASSERT_EQ(blank.size(), QSize(770, 580));
    for (int y = 0; y < 580; ++y) {
        for (int x = 0; x < 770; ++x) {
            const bool inZone = quiz.placeAt({x, y}) >= 0;
            ASSERT_EQ(blank.pixel(x, y), inZone ? engine::DOT_COLOUR : qRgb(255, 255, 255))
                << x << ", " << y;
        }
    }
    quiz.setDots(false);
    EXPECT_EQ(quiz.blankMap().pixel(385, 290), qRgb(255, 255, 255));
    quiz.undoStack()->undo();
    EXPECT_EQ(quiz.blankMap().pixel(385, 290), engine::DOT_COLOUR);
}

TEST(EditorModel, AMoveRedrawsTheDotAtTheNewPixelOnly) {
    Quiz quiz;
    open(quiz, three());
    quiz.movePlace(0, {200, 200});
    const QImage blank = quiz.blankMap();
    EXPECT_EQ(blank.pixel(100, 100), qRgb(255, 255, 255));
    EXPECT_EQ(blank.pixel(198, 198), engine::DOT_COLOUR);
    EXPECT_EQ(blank.pixel(202, 202), engine::DOT_COLOUR);
    EXPECT_EQ(blank.pixel(203, 200), qRgb(255, 255, 255));
}

TEST(EditorModel, TheFullMapCarriesTheNamesAndTheDots) {
    Quiz quiz;
    open(quiz, three());
    const QImage full = quiz.fullMap();
    EXPECT_TRUE(quiz.unplaced().empty());
    EXPECT_NE(full, quiz.blankMap()) << "no name was drawn";
    EXPECT_EQ(full.pixel(100, 100), engine::DOT_COLOUR);
    // The same as the map maker's drawing of the same places.
    EXPECT_EQ(full, engine::drawFullMap(quiz.blankMap(), quiz.points(), quiz.names()).image);
}

TEST(EditorModel, ANameTooLongForThePictureIsUnplaced) {
    Quiz quiz;
    open(quiz, {{std::string(300, 'W'), {385, 290}}, {"Nitra", {100, 100}}});
    quiz.fullMap();
    EXPECT_EQ(quiz.unplaced(), std::vector<std::size_t>{0});
}

TEST(EditorModel, AnOwnFullMapIsUsedWithTheDots) {
    Quiz quiz;
    open(quiz, three());
    quiz.setOwnFullMap(plain(Qt::yellow));
    EXPECT_EQ(quiz.fullMap().pixel(5, 5), QColor(Qt::yellow).rgb());
    EXPECT_EQ(quiz.fullMap().pixel(100, 100), engine::DOT_COLOUR);
    quiz.undoStack()->undo();
    EXPECT_TRUE(quiz.ownFullMap().isNull());
}

// A picture of any size goes into the quiz's frame through the engine's fitting; a margin
// colour chosen later fits it again, undoably.
TEST(EditorModel, AMarginColourFitsThePictureAgain) {
    Quiz quiz;
    QImage source(1000, 750, QImage::Format_RGB32);
    source.fill(Qt::blue);
    const engine::FittedPicture fitted = engine::fitPicture(source, Qt::white);
    EXPECT_EQ(fitted.status, QStringLiteral("zmenšené na 770 × 578, okraje 1 px"));
    editor::Opened opened;
    opened.picture = fitted.image;
    quiz.reset(std::move(opened));
    EXPECT_EQ(quiz.blankMap().pixel(300, 0), qRgb(255, 255, 255));
    quiz.setPictureAndMargin(engine::fitPicture(source, Qt::red).image, Qt::red);
    EXPECT_EQ(quiz.blankMap().pixel(300, 0), qRgb(255, 0, 0));
    EXPECT_EQ(quiz.blankMap().pixel(300, 1), qRgb(0, 0, 255));
    EXPECT_EQ(quiz.blankMap().pixel(300, 579), qRgb(255, 0, 0));
    quiz.undoStack()->undo();
    EXPECT_EQ(quiz.blankMap().pixel(300, 0), qRgb(255, 255, 255));
}

TEST(EditorModel, FindingsNameTheirPlaces) {
    Quiz quiz;
    open(quiz, {{"Nitra", {100, 100}}, {"Nitra", {300, 300}}, {"Blízko", {101, 101}}});
    const std::vector<engine::Finding> findings = quiz.findings();
    const auto about = [&](std::size_t place, engine::Finding::Severity severity) {
        return std::any_of(findings.begin(), findings.end(), [&](const engine::Finding& f) {
            return f.severity == severity && !f.places.empty() && f.places.front() == place;
        });
    };
    EXPECT_TRUE(about(2, engine::Finding::Severity::Error)) << "a point in an earlier zone";
    EXPECT_TRUE(about(1, engine::Finding::Severity::Warning)) << "a name used twice";
}

} // namespace

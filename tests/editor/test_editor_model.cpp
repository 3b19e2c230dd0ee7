// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's model without a window: places in body.txt order, undo and redo back to the
// opened state, the dots of the blank map, fitting a picture.
#include "editor/model/places_table.h"
#include "editor/model/quiz.h"

#include "engine/picture/full_map.h"
#include "engine/picture/labels.h"
#include "engine/picture/picture_fit.h"

#include <QAbstractItemModelTester>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using editor::Place;
using editor::PlacesTable;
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
    PlacesTable list(quiz);
    // Every row change the table tells its views is one Qt's views can follow.
    const QAbstractItemModelTester rows(&list,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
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
        EXPECT_EQ(list.rowCount(), static_cast<int>(states[k].size()));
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

// A map with a place where it cannot be kept (an inset's box): refused edits leave no step and
// put a drag back; a position the map shows elsewhere is one step to there.
TEST(EditorModel, APlaceRuleRefusesOrMovesItsPlaces) {
    Quiz quiz;
    open(quiz, three());
    const QRect box(0, 0, 200, 200);
    quiz.setPlaceRule([&](QPoint p, QString& why) -> std::optional<QPoint> {
        if (p.x() >= 700)
            return QPoint(150, 150); // shown in the box
        if (box.contains(p) && p != QPoint(150, 150) && p != QPoint(100, 100)) {
            why = QStringLiteral("nie tu");
            return std::nullopt;
        }
        return p;
    });
    QSignalSpy refused(&quiz, &Quiz::refused);
    EXPECT_FALSE(quiz.addPlace(3, {"Trnava", {50, 50}}));
    EXPECT_FALSE(quiz.nudgePlace(0, {101, 100}));
    for (int x = 300; x >= 190; x -= 10)
        quiz.dragTo(1, {x, 120});
    EXPECT_FALSE(quiz.movePlace(1, {190, 120}));
    EXPECT_EQ(quiz.place(1).pos, QPoint(300, 120)) << "the drag put back";
    EXPECT_EQ(quiz.count(), 3);
    EXPECT_EQ(quiz.undoStack()->count(), 0);
    ASSERT_EQ(refused.count(), 3);
    EXPECT_EQ(refused.front().front().toString(), QStringLiteral("nie tu"));

    quiz.dragTo(2, {720, 300});
    EXPECT_TRUE(quiz.movePlace(2, {720, 300}));
    EXPECT_EQ(quiz.place(2).pos, QPoint(150, 150));
    EXPECT_TRUE(quiz.addPlace(3, {"Trnava", {710, 10}}));
    EXPECT_EQ(quiz.place(3).pos, QPoint(150, 150));
    EXPECT_EQ(quiz.undoStack()->count(), 2);
    quiz.undoStack()->undo();
    quiz.undoStack()->undo();
    EXPECT_EQ(quiz.place(2).pos, QPoint(600, 300));
    EXPECT_FALSE(quiz.isDirty());
}

// Nudges of one place in a row are one step; anything else between them starts another.
TEST(EditorModel, NudgesOfOnePlaceInARowAreOneStep) {
    Quiz quiz;
    open(quiz, three());
    quiz.nudgePlace(1, {301, 120});
    quiz.nudgePlace(1, {302, 120});
    quiz.nudgePlace(1, {302, 119});
    EXPECT_EQ(quiz.undoStack()->count(), 1);
    quiz.nudgePlace(2, {601, 300}); // another place
    quiz.movePlace(2, {610, 300});  // not a nudge
    quiz.nudgePlace(2, {611, 300});
    EXPECT_EQ(quiz.undoStack()->count(), 4);
    quiz.undoStack()->undo();
    EXPECT_EQ(quiz.place(2).pos, QPoint(610, 300));
    quiz.undoStack()->undo();
    quiz.undoStack()->undo();
    EXPECT_EQ(quiz.place(2).pos, QPoint(600, 300));
    quiz.undoStack()->undo();
    EXPECT_EQ(quiz.place(1).pos, QPoint(300, 120));
    EXPECT_FALSE(quiz.isDirty());

    // Back where the step began: no step is left, and the quiz is as it was.
    quiz.nudgePlace(0, {101, 100});
    quiz.nudgePlace(0, {100, 100});
    EXPECT_EQ(quiz.undoStack()->count(), 0);
    EXPECT_FALSE(quiz.isDirty());

    // A save ends the step: undo goes back to the saved place, not beyond.
    quiz.nudgePlace(0, {101, 100});
    quiz.markSaved();
    quiz.nudgePlace(0, {102, 100});
    quiz.undoStack()->undo();
    EXPECT_EQ(quiz.place(0).pos, QPoint(101, 100));
    EXPECT_FALSE(quiz.isDirty());
}

TEST(EditorModel, TheTableShowsAndEditsNameXAndY) {
    Quiz quiz;
    PlacesTable list(quiz);
    open(quiz, three());
    EXPECT_EQ(list.index(1, PlacesTable::NameColumn).data().toString(), QStringLiteral("Žilina"));
    EXPECT_EQ(list.index(1, PlacesTable::XColumn).data().toInt(), 300);
    EXPECT_EQ(list.index(1, PlacesTable::YColumn).data().toInt(), 120);
    EXPECT_TRUE(list.setData(list.index(1, PlacesTable::NameColumn),
                             QStringLiteral("Banská Bystrica"), Qt::EditRole));
    EXPECT_TRUE(list.setData(list.index(1, PlacesTable::YColumn), 140, Qt::EditRole));
    EXPECT_EQ(quiz.place(1).name, "Banská Bystrica");
    EXPECT_EQ(quiz.place(1).pos, QPoint(300, 140));
    EXPECT_EQ(quiz.undoStack()->count(), 2);
}

// A name with bytes that are not UTF-8 (from an opened file) keeps them until renamed.
TEST(EditorModel, ANameThatIsNotUtf8KeepsItsBytesWhenItsRowIsEditedUnchanged) {
    Quiz quiz;
    PlacesTable list(quiz);
    open(quiz, {{"Ko\x9A"
                 "ice",
                 {100, 100}}});
    const QString shown = list.index(0, PlacesTable::NameColumn).data().toString();
    EXPECT_EQ(shown, QStringLiteral("Ko\\x9aice"));
    list.setData(list.index(0, PlacesTable::NameColumn), shown, Qt::EditRole);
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
}

// Where a name stands on a picture: the pixels wholly inside its letters, as the name
// alone drawn in the names' font gives them, and the box of all its ink.
struct Lettering {
    std::vector<QPoint> core;  // relative to the text's origin
    std::vector<QPoint> clear; // within the ink's box, untouched by the letters
    QRect ink;
};

Lettering letteringOf(const QString& name) {
    const QFont font = engine::nameFont();
    const QFontMetrics metrics(font);
    const QPoint origin(4, 4 + metrics.ascent());
    QImage image(metrics.horizontalAdvance(name) + 8, metrics.height() + 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(font);
    painter.setPen(QColor(engine::NAME_COLOUR));
    painter.drawText(origin, name);
    painter.end();
    Lettering out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == engine::NAME_COLOUR)
                out.core.push_back(QPoint(x, y) - origin);
            if (c != qRgb(255, 255, 255))
                out.ink |= QRect(QPoint(x, y) - origin, QSize(1, 1));
        }
    }
    for (int y = out.ink.top(); y <= out.ink.bottom(); ++y) {
        for (int x = out.ink.left(); x <= out.ink.right(); ++x) {
            if (image.pixel(QPoint(x, y) + origin) == qRgb(255, 255, 255))
                out.clear.emplace_back(x, y);
        }
    }
    return out;
}

// The origins at which every core pixel of the name is in the names' colour, and no pixel
// between its letters is.
std::vector<QPoint> whereWritten(const QImage& map, const Lettering& name) {
    std::vector<QPoint> found;
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            const auto written = [&](QPoint c) {
                const QPoint p = QPoint(x, y) + c;
                return map.rect().contains(p) && map.pixel(p) == engine::NAME_COLOUR;
            };
            if (std::all_of(name.core.begin(), name.core.end(), written) &&
                std::none_of(name.clear.begin(), name.clear.end(), written))
                found.emplace_back(x, y);
        }
    }
    return found;
}

// What a student sees on the full map of a crowded corner: every name once, whole, on the
// picture; no name over another or over a place's marker; every dot whole.
TEST(EditorModel, TheFullMapShowsEveryNameClearOfTheOthersAndTheDots) {
    Quiz quiz;
    open(quiz, {{"Senica", {40, 40}},
                {"Skalica", {60, 52}},
                {"Myjava", {75, 35}},
                {"Piešťany", {52, 70}},
                {"Trnava", {90, 60}},
                {"Nitra", {760, 570}},
                {"Holíč", {30, 62}}});
    const QImage full = quiz.fullMap().convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(quiz.unplaced().empty());
    std::vector<QRect> inks;
    for (const Place& p : quiz.places()) {
        const QString name = QString::fromStdString(p.name);
        const Lettering lettering = letteringOf(name);
        ASSERT_FALSE(lettering.core.empty()) << p.name;
        const std::vector<QPoint> at = whereWritten(full, lettering);
        ASSERT_EQ(at.size(), 1u) << p.name << " is not written once";
        const QRect ink = lettering.ink.translated(at.front());
        EXPECT_TRUE(full.rect().contains(ink)) << p.name << " runs off the picture";
        inks.push_back(ink);
    }
    for (std::size_t i = 0; i < inks.size(); ++i) {
        const std::string& name = quiz.place(static_cast<int>(i)).name;
        for (std::size_t j = 0; j < inks.size(); ++j) {
            if (j != i) {
                EXPECT_FALSE(inks[i].intersects(inks[j])) << name << " over another name";
            }
        }
        for (const Place& p : quiz.places()) {
            EXPECT_FALSE(inks[i].intersects(engine::markerSquare(p.pos)))
                << name << " under the marker of " << p.name;
            const QRect dot = engine::clickZone(p.pos).intersected(full.rect());
            for (int y = dot.top(); y <= dot.bottom(); ++y) {
                for (int x = dot.left(); x <= dot.right(); ++x)
                    ASSERT_EQ(full.pixel(x, y), engine::DOT_COLOUR) << "the dot of " << p.name;
            }
        }
    }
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

// The full map a folder was opened with, told later to be the names' own, is the names' from
// then on: no undo of a step taken meanwhile brings it back as the teacher's, and no step
// is added (the quiz is as it was opened).
TEST(EditorModel, AnOpenedFullMapFoundToBeTheNamesOwnStaysSo) {
    Quiz quiz;
    editor::Opened opened;
    opened.picture = plain(Qt::white);
    opened.places = three();
    opened.ownFull = plain(Qt::yellow);
    const QImage cela = opened.ownFull;
    quiz.reset(std::move(opened));
    quiz.setDots(false);
    EXPECT_FALSE(quiz.dropOpenedFullMap(plain(Qt::yellow))) << "another picture of the same";
    ASSERT_TRUE(quiz.dropOpenedFullMap(cela));
    EXPECT_TRUE(quiz.ownFullMap().isNull());
    EXPECT_EQ(quiz.undoStack()->count(), 1);
    quiz.undoStack()->undo();
    EXPECT_TRUE(quiz.dots());
    EXPECT_TRUE(quiz.ownFullMap().isNull());
    EXPECT_FALSE(quiz.isDirty());
    quiz.undoStack()->redo();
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

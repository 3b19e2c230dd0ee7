// SPDX-License-Identifier: GPL-3.0-or-later
// A list of names placed click by click, and names moved on the full map, kept in mena.txt.
#include "editor_fixture.h"

#include "editor/model/name_pins.h"
#include "editor/name_drag.h"
#include "editor/name_placing.h"

#include "engine/geo/gazetteer_locator.h"
#include "engine/picture/full_map.h"
#include "engine/picture/labels.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QUndoStack>

namespace {

// Thirty Slovak towns, Žilina third, the first line a spreadsheet's heading.
const QStringList TOWNS = {
    QStringLiteral("Bratislava"),
    QStringLiteral("Košice"),
    QStringLiteral("Žilina"),
    QStringLiteral("Prešov"),
    QStringLiteral("Nitra"),
    QStringLiteral("Banská Bystrica"),
    QStringLiteral("Trnava"),
    QStringLiteral("Trenčín"),
    QStringLiteral("Martin"),
    QStringLiteral("Poprad"),
    QStringLiteral("Prievidza"),
    QStringLiteral("Zvolen"),
    QStringLiteral("Považská Bystrica"),
    QStringLiteral("Michalovce"),
    QStringLiteral("Nové Zámky"),
    QStringLiteral("Spišská Nová Ves"),
    QStringLiteral("Komárno"),
    QStringLiteral("Levice"),
    QStringLiteral("Humenné"),
    QStringLiteral("Bardejov"),
    QStringLiteral("Liptovský Mikuláš"),
    QStringLiteral("Lučenec"),
    QStringLiteral("Piešťany"),
    QStringLiteral("Ružomberok"),
    QStringLiteral("Topoľčany"),
    QStringLiteral("Trebišov"),
    QStringLiteral("Čadca"),
    QStringLiteral("Dubnica nad Váhom"),
    QStringLiteral("Rimavská Sobota"),
    QStringLiteral("Partizánske"),
};

QPoint spot(int k) {
    return {60 + (k % 6) * 120, 50 + (k / 6) * 110};
}

class NamesTest : public EditorTest {
protected:
    editor::NamePlacing& placing() { return *window->namePlacing(); }
    QString banner() {
        return placing().banner()->isVisible() ? placing().banner()->text() : QString();
    }
    QString status() {
        auto* label = window->findChild<QLabel*>(QStringLiteral("namePromptStatus"));
        return label && label->isVisible() ? label->text() : QString();
    }
};

TEST_F(NamesTest, ThirtyNamesByThirtyClicksThenUndone) {
    openPlainPicture();
    placing().enterNames = [] {
        return QStringLiteral("Názov\r\n") + TOWNS.join(QStringLiteral("\r\n")) +
               QStringLiteral("\r\n");
    };
    window->action(QStringLiteral("placeNames"))->trigger();
    ASSERT_TRUE(placing().active());
    EXPECT_EQ(banner(), QStringLiteral("Kliknite na: Bratislava (1 z 30)"))
        << "the heading skipped";
    for (int k = 0; k < 30; ++k) {
        if (k == 2) {
            EXPECT_EQ(banner(), QStringLiteral("Kliknite na: Žilina (3 z 30)"));
            // Dark letters on its light ground, whatever the dark surround of the map.
            const QImage shown = placing().banner()->grab().toImage();
            int dark = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 2; x < shown.width() - 2; ++x)
                    dark += qGray(shown.pixel(x, y)) < 60 ? 1 : 0;
            EXPECT_GT(dark, 100);
            EXPECT_EQ(shown.pixel(3, 3), qRgb(0xFF, 0xF3, 0xB0));
            EXPECT_TRUE(status().startsWith(QStringLiteral("Kliknite na: Žilina (3 z 30)")))
                << status().toStdString();
        }
        clickPixel(spot(k));
        EXPECT_EQ(map()->nameField(), nullptr) << "a click places the name, no field opens";
    }
    EXPECT_FALSE(placing().active());
    EXPECT_TRUE(banner().isEmpty());
    QStringList expected;
    for (int k = 0; k < 30; ++k)
        expected << QStringLiteral("%1 %2 %3").arg(TOWNS[k]).arg(spot(k).x()).arg(spot(k).y());
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(quiz().undoStack()->count(), 30) << "one step per name";
    for (int k = 0; k < 30; ++k)
        key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(quiz().count(), 0);
    EXPECT_FALSE(quiz().isDirty());
}

TEST_F(NamesTest, BackspaceGoesBackEscStopsAndQuizNamesAreSkipped) {
    openPlainPicture();
    addPlace({700, 500}, QStringLiteral("Nitra"));
    QApplication::clipboard()->setText(QStringLiteral("Mesto\tKraj\nTrnava\tTT\nNitra\tNR\n"
                                                      "Žilina\tZA\nMartin\tZA\n"));
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(placing().active());
    EXPECT_EQ(banner(), QStringLiteral("Kliknite na: Trnava (1 z 3)"));
    EXPECT_TRUE(status().contains(QStringLiteral("už sú v kvíze: „Nitra“")))
        << status().toStdString();

    clickPixel({100, 100});
    clickPixel({200, 100});
    EXPECT_EQ(banner(), QStringLiteral("Kliknite na: Martin (3 z 3)"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(banner(), QStringLiteral("Kliknite na: Žilina (2 z 3)"));
    EXPECT_EQ(quiz().count(), 2) << "Žilina's place went";
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace); // nothing before the first
    EXPECT_EQ(banner(), QStringLiteral("Kliknite na: Trnava (1 z 3)"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Nitra 700 500")});
    clickPixel({300, 300});
    EXPECT_EQ(banner(), QStringLiteral("Kliknite na: Žilina (2 z 3)"));
    // An undo steps back as Backspace does, and a redo forward again.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(banner(), QStringLiteral("Kliknite na: Trnava (1 z 3)"));
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(banner(), QStringLiteral("Kliknite na: Žilina (2 z 3)"));
    EXPECT_EQ(quiz().count(), 2);
    key(Qt::Key_Backspace);
    EXPECT_EQ(banner(), QStringLiteral("Kliknite na: Trnava (1 z 3)"));
    clickPixel({300, 300});

    key(Qt::Key_Escape);
    EXPECT_FALSE(placing().active());
    EXPECT_TRUE(banner().isEmpty());
    EXPECT_EQ(rows(),
              QStringList({QStringLiteral("Nitra 700 500"), QStringLiteral("Trnava 300 300")}));
    // The map is the map again: a click opens the name field.
    clickPixel({500, 400});
    EXPECT_NE(map()->nameField(), nullptr);
}

TEST_F(NamesTest, ANameAskedForAfterAnotherEditStillGoesBack) {
    openPlainPicture();
    ASSERT_TRUE(placing().start(QStringLiteral("Trnava\nNitra")));
    clickPixel({100, 100});
    // A dot moved meanwhile: Backspace takes the place made for Trnava all the same.
    quiz().movePlace(0, {120, 100});
    key(Qt::Key_Backspace);
    EXPECT_EQ(quiz().count(), 0);
    EXPECT_EQ(banner(), QStringLiteral("Kliknite na: Trnava (1 z 2)"));
    // A list of names all in the quiz asks for nothing.
    key(Qt::Key_Escape);
    addPlace({400, 400}, QStringLiteral("Poprad"));
    EXPECT_FALSE(placing().start(QStringLiteral("Obec\nPoprad\n")));
    EXPECT_FALSE(placing().active());
}

// On a map of Slovakia made from the open data, the names the gazetteer knows go on the map
// at once, in one step, and only the rest are asked for.
TEST_F(NamesTest, NamesTheGazetteerFindsArePlacedAtOnce) {
    openPlainPicture();
    static const engine::GeoStore store = engine::GeoStore::loadDefault();
    const engine::Area sk = engine::resolveArea(store, QStringLiteral("SK"));
    const auto gazetteer = std::make_shared<engine::GazetteerLocator>(
        store, sk, engine::MapFrame(sk.outline, 770, 580, 20), QSize(770, 580));
    placing().setLocator([gazetteer](const std::string& name) { return gazetteer->locate(name); });
    ASSERT_TRUE(placing().start(QStringLiteral("Mesto\nŽilina\nMoje Mestečko\nKošice\n")));
    EXPECT_EQ(banner(), QStringLiteral("Kliknite na: Moje Mestečko (1 z 1)"));
    EXPECT_TRUE(status().contains(QStringLiteral("2 umiestnené názvy podľa databázy miest")))
        << status().toStdString();
    ASSERT_EQ(quiz().count(), 2);
    EXPECT_EQ(quiz().place(0).name, "Žilina");
    EXPECT_EQ(quiz().place(0).pos, gazetteer->locate("Žilina").value());
    EXPECT_EQ(quiz().place(1).name, "Košice");
    clickPixel({100, 100});
    EXPECT_FALSE(placing().active());
    EXPECT_EQ(quiz().undoStack()->count(), 2) << "the names found one step, the click another";
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(quiz().count(), 2);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(quiz().count(), 0);
}

// The pixels of the name's text: those darker than the map round them.
int inkIn(const QImage& image, const QRect& box) {
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
    }
    return ink;
}

TEST_F(NamesTest, ANameDraggedOnTheFullMapStaysThroughARedrawAndAReopen) {
    // A plain light map, so that the name's ink is all that is dark.
    ASSERT_TRUE(window->openPicture(writePicture("svetla.png", [] {
        QImage light(770, 580, QImage::Format_RGB32);
        light.fill(qRgb(230, 240, 220));
        return light;
    }())));
    addPlace({200, 200}, QStringLiteral("Bratislava"));
    addPlace({500, 300}, QStringLiteral("Košice"));
    map()->select(-1);
    window->action(QStringLiteral("fullMap"))->trigger();
    window->refreshNow();
    ASSERT_TRUE(quiz().fullMapLabels()[0].has_value());
    const QRect before = quiz().fullMapLabels()[0]->box;
    ASSERT_GT(inkIn(quiz().fullMap(), before), 20);

    // Grab the name by its middle and drop it up and to the left, its line away from where
    // it was.
    const QPoint grip = before.center();
    const QPoint drop = grip - QPoint(150, 100);
    EXPECT_EQ(window->nameDrag()->nameAt(grip), 0);
    dragPixel(grip, drop);
    const QRect moved = before.translated(-150, -100);
    window->refreshNow();
    const QImage full = quiz().fullMap();
    EXPECT_EQ(quiz().fullMapLabels()[0]->box, moved);
    EXPECT_GT(inkIn(full, moved), 20) << "the name is where it was dropped";
    EXPECT_EQ(inkIn(full, before), 0) << "and gone from where it was";
    ASSERT_TRUE(quiz().fullMapLabels()[0]->leader.has_value()) << "its line follows it";
    EXPECT_EQ(quiz().pins().at("Bratislava"), (engine::PinnedLabel{moved.topLeft(), 0}));
    map()->select(-1); // the drag selected the place; its mark lies beside the old box
    const QImage shown = map()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(inkIn(shown, moved), 20) << "the view shows it there";
    EXPECT_EQ(inkIn(shown, before), 0);
    EXPECT_TRUE(window->findings().empty());

    // Another edit places the names again; the moved one stays, renamed too.
    addPlace({600, 100}, QStringLiteral("Prešov"));
    window->refreshNow();
    EXPECT_EQ(quiz().fullMapLabels()[0]->box, moved);
    EXPECT_GT(inkIn(quiz().fullMap(), moved), 20);
    quiz().renamePlace(0, "Bratislavaa");
    window->refreshNow();
    EXPECT_EQ(quiz().fullMapLabels()[0]->box.topLeft(), moved.topLeft());
    quiz().renamePlace(0, "Bratislava");
    window->refreshNow();
    EXPECT_EQ(quiz().fullMapLabels()[0]->box.topLeft(), moved.topLeft());

    const QString out = folder.path("kviz");
    ASSERT_TRUE(QDir().mkpath(out));
    folderToChoose = out;
    ASSERT_TRUE(window->save());
    QFile pins(out + "/mena.txt");
    ASSERT_TRUE(pins.open(QIODevice::ReadOnly));
    EXPECT_EQ(pins.readAll(),
              QStringLiteral("Bratislava\n%1 %2\n").arg(moved.left()).arg(moved.top()).toUtf8());
    const QImage saved = quiz().fullMap();

    editor::EditorWindow again;
    again.dialogs.tell = [this](const QString& text) { told << text; };
    ASSERT_TRUE(again.openFolder(out));
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    again.refreshNow(); // the names are placed on another thread to tell
    EXPECT_TRUE(again.quiz().ownFullMap().isNull()) << "the saved full map is the names' own";
    EXPECT_EQ(again.quiz().fullMap(), saved);
    EXPECT_GT(inkIn(again.quiz().fullMap(), moved), 20);
    again.action(QStringLiteral("fullMap"))->trigger();
    again.refreshNow();
    EXPECT_GT(inkIn(again.map()->grab().toImage().convertToFormat(QImage::Format_RGB32), moved), 20)
        << "the reopened window shows it where it was dropped";

    // A mena.txt spoilt by hand is named, and what is good in it still holds.
    QFile spoilt(out + "/mena.txt");
    ASSERT_TRUE(spoilt.open(QIODevice::Append));
    spoilt.write("Košice\nvpravo hore\n");
    spoilt.close();
    editor::EditorWindow third;
    third.dialogs.tell = [this](const QString& text) { told << text; };
    ASSERT_TRUE(third.openFolder(out));
    EXPECT_EQ(told, QStringList{
                        QStringLiteral("mena.txt, riadok 3: nie je názov a pod ním poloha „x y“")});
    EXPECT_EQ(third.quiz().pins().size(), 1u);
    told.clear();

    // Undone, the name goes back to the placement's own choice, and mena.txt goes with a save.
    while (quiz().pins().count("Bratislava") && quiz().undoStack()->canUndo())
        key(Qt::Key_Z, Qt::ControlModifier);
    window->refreshNow();
    EXPECT_EQ(quiz().fullMapLabels()[0]->box, before);
    ASSERT_TRUE(window->save());
    EXPECT_FALSE(QFile::exists(out + "/mena.txt"));
}

TEST_F(NamesTest, ANameDroppedOnADotIsAWarningAndEscPutsADragBack) {
    openPlainPicture();
    addPlace({200, 200}, QStringLiteral("Bratislava"));
    addPlace({400, 300}, QStringLiteral("Košice"));
    map()->select(-1);
    window->action(QStringLiteral("fullMap"))->trigger();
    window->refreshNow();
    const QRect box = quiz().fullMapLabels()[0]->box;

    // Esc in the middle of a drag: nothing moves.
    QTest::mousePress(map(), Qt::LeftButton, {}, at(box.center()));
    QTest::mouseMove(map(), at(box.center() + QPoint(40, 40)));
    key(Qt::Key_Escape);
    QTest::mouseRelease(map(), Qt::LeftButton, {}, at(box.center() + QPoint(40, 40)));
    EXPECT_TRUE(quiz().pins().empty());
    EXPECT_EQ(quiz().undoStack()->count(), 2) << "the two places only";

    // Its text right over Košice's dot.
    dragPixel(box.center(), QPoint(400, 300));
    window->refreshNow();
    ASSERT_EQ(window->findings().size(), 1u);
    EXPECT_EQ(window->findings().front().text,
              QStringLiteral("presunutý názov „Bratislava“ na plnej mape zakrýva bod „Košice“"));
    EXPECT_EQ(window->findings().front().severity, engine::Finding::Severity::Warning);
    EXPECT_EQ(window->findings().front().places, (std::vector<std::size_t>{0, 1}));
}

} // namespace

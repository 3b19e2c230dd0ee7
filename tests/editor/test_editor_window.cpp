// SPDX-License-Identifier: GPL-3.0-or-later
// The real editor window offscreen, driven as a teacher drives it: clicks, typing, drags,
// keys and the zoom; the list, the map and the findings follow.
#include "editor_fixture.h"

#include "engine/picture/full_map.h"
#include "engine/picture/labels.h"
#include "engine/picture/picture_fit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>

namespace {

TEST_F(EditorTest, AloneItOffersAPictureOrAQuiz) {
    auto* picture = window->findChild<QPushButton*>(QStringLiteral("openPictureButton"));
    auto* quizButton = window->findChild<QPushButton*>(QStringLiteral("openQuizButton"));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(quizButton, nullptr);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->text(), QStringLiteral("Otvoriť obrázok mapy…"));
    EXPECT_EQ(quizButton->text(), QStringLiteral("Otvoriť kvíz…"));
    EXPECT_FALSE(window->action(QStringLiteral("save"))->isEnabled());

    pictureToChoose = writePicture("mapa.png", patternPicture(770, 580));
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_TRUE(quiz().hasPicture());
    EXPECT_TRUE(map()->isVisible());
    EXPECT_EQ(window->fitStatus(), QStringLiteral("bez zmeny, 770 × 580"));
}

// A click adds a place, typing names it, a drag moves it, Delete removes it, undo brings it
// back; the list follows each step.
TEST_F(EditorTest, ClickNameDragDeleteUndo) {
    openPlainPicture();
    clickPixel({100, 120});
    QLineEdit* field = map()->nameField();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasFocus());
    typeText(field, QStringLiteral("Žilina"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(map()->nameField(), nullptr);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Žilina 100 120")});
    EXPECT_EQ(quiz().place(0).name, "Žilina");
    EXPECT_EQ(map()->current(), 0) << "the new place is selected";

    addPlace({300, 200}, QStringLiteral("Nitra"));
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("Žilina 100 120"), QStringLiteral("Nitra 300 200")}));

    // Grabbed off its centre: the place moves by the pointer's way, not to the pointer.
    dragPixel({101, 121}, {111, 126});
    EXPECT_EQ(rows().first(), QStringLiteral("Žilina 110 125"));
    EXPECT_EQ(map()->current(), 0);
    EXPECT_EQ(window->list()->currentIndex().row(), 0) << "the dragged dot is selected in the list";

    key(Qt::Key_Delete);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Nitra 300 200")});
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rows().first(), QStringLiteral("Žilina 110 125"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rows().first(), QStringLiteral("Žilina 100 120"));
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(rows().first(), QStringLiteral("Žilina 110 125"));
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Nitra 300 200")});
    // The dot went with its place.
    EXPECT_EQ(quiz().blankMap().pixel(110, 125), patternPicture(770, 580).pixel(110, 125));
}

// A key that changes the places while a dot is being dragged ends the drag with the dot back
// where it started; the rest of the drag moves nothing and the steps undo cleanly.
struct KeyInDrag {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int dragged;        // the place held by the mouse
    QStringList after;  // the rows once the mouse is let go
    QStringList undone; // the rows after Ctrl+Z (Ctrl+Y after an undo)
};

class EditorKeyInDrag : public EditorTest, public ::testing::WithParamInterface<KeyInDrag> {};

TEST_P(EditorKeyInDrag, EndsTheDragWithTheDotBack) {
    const KeyInDrag& c = GetParam();
    openPlainPicture();
    addPlace({100, 120}, QStringLiteral("Žilina"));
    addPlace({300, 200}, QStringLiteral("Nitra"));
    const QPoint start = quiz().place(c.dragged).pos;
    editor::MapView* view = map();
    QTest::mousePress(view, Qt::LeftButton, {}, at(start));
    QTest::mouseMove(view, at(start + QPoint(5, 5)));
    QTest::mouseMove(view, at(start + QPoint(20, 10)));
    ASSERT_EQ(quiz().place(c.dragged).pos, start + QPoint(20, 10));
    QTest::keyClick(view, c.key, c.modifiers);
    // The hand goes on and lets go somewhere else.
    QTest::mouseMove(view, at(start + QPoint(40, 30)));
    QTest::mouseMove(view, at({700, 500}));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at({700, 500}));
    EXPECT_EQ(rows(), c.after);
    if (c.key == Qt::Key_Escape) {
        EXPECT_EQ(quiz().undoStack()->count(), 2) << "an abandoned drag is no step";
    }
    if (c.key == Qt::Key_Z)
        key(Qt::Key_Y, Qt::ControlModifier);
    else
        key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rows(), c.undone);
}

const QStringList BOTH = {QStringLiteral("Žilina 100 120"), QStringLiteral("Nitra 300 200")};
const QStringList FIRST = {QStringLiteral("Žilina 100 120")};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, EditorKeyInDrag, ::testing::Values(
    KeyInDrag{"Delete", Qt::Key_Delete, {}, 1, FIRST, BOTH},
    KeyInDrag{"DeleteTheFirst", Qt::Key_Delete, {}, 0, {QStringLiteral("Nitra 300 200")}, BOTH},
    KeyInDrag{"Undo", Qt::Key_Z, Qt::ControlModifier, 1, FIRST, BOTH},
    KeyInDrag{"Escape", Qt::Key_Escape, {}, 0, BOTH, FIRST}),
    [](const auto& p) { return std::string(p.param.name); });
// clang-format on

TEST_F(EditorTest, EscapeDropsTheNewPlaceAndAnEmptyNameAddsNothing) {
    openPlainPicture();
    clickPixel({200, 200});
    ASSERT_NE(map()->nameField(), nullptr);
    typeText(map()->nameField(), QStringLiteral("Trnava"));
    QTest::keyClick(map()->nameField(), Qt::Key_Escape);
    EXPECT_EQ(map()->nameField(), nullptr);
    EXPECT_TRUE(rows().isEmpty());
    clickPixel({200, 200});
    QTest::keyClick(map()->nameField(), Qt::Key_Return);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_FALSE(quiz().isDirty());
}

TEST_F(EditorTest, ClickingAnotherSpotKeepsTheNameBeingTyped) {
    openPlainPicture();
    clickPixel({200, 200});
    typeText(map()->nameField(), QStringLiteral("Senica"));
    clickPixel({400, 300});
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().first(), QStringLiteral("Senica 200 200"));
    ASSERT_NE(map()->nameField(), nullptr) << "the second click opens its own field";
}

TEST_F(EditorTest, ArrowsMoveOnePixelAndTenWithShift) {
    openPlainPicture();
    addPlace({300, 300}, QStringLiteral("Levice"));
    map()->setFocus();
    key(Qt::Key_Right);
    key(Qt::Key_Up);
    EXPECT_EQ(quiz().place(0).pos, QPoint(301, 299));
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(quiz().place(0).pos, QPoint(291, 309));
    // The adding, and the four presses of the arrows as one step.
    EXPECT_EQ(quiz().undoStack()->count(), 2);
    quiz().undoStack()->undo();
    EXPECT_EQ(quiz().place(0).pos, QPoint(300, 300));
}

TEST_F(EditorTest, F2AndADoubleClickRename) {
    openPlainPicture();
    addPlace({300, 300}, QStringLiteral("Levice"));
    map()->setFocus();
    key(Qt::Key_F2);
    QLineEdit* field = map()->nameField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("Levice"));
    field->clear();
    typeText(field, QStringLiteral("Lučenec"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(quiz().place(0).name, "Lučenec");
    EXPECT_EQ(quiz().place(0).pos, QPoint(300, 300));

    QTest::mouseDClick(map(), Qt::LeftButton, {}, at({300, 300}));
    field = map()->nameField();
    ASSERT_NE(field, nullptr);
    field->clear();
    typeText(field, QStringLiteral("Poprad"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(quiz().place(0).name, "Poprad");
    EXPECT_EQ(quiz().count(), 1);

    // In the list, F2 edits the row there.
    window->list()->setFocus();
    window->list()->setCurrentIndex(quiz().index(0, 0));
    key(Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    auto* line = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(line, nullptr);
    line->selectAll();
    typeText(line, QStringLiteral("Ružomberok"));
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents(); // the list commits an edit through its event queue
    EXPECT_EQ(quiz().place(0).name, "Ružomberok");
}

TEST_F(EditorTest, TheOrderChangesWithTheButtons) {
    openPlainPicture();
    addPlace({100, 100}, QStringLiteral("A"));
    addPlace({200, 100}, QStringLiteral("B"));
    addPlace({300, 100}, QStringLiteral("C"));
    auto* up = window->findChild<QPushButton*>(QStringLiteral("moveUpButton"));
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->isEnabled());
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(rows(), (QStringList{"C 300 100", "A 100 100", "B 200 100"}));
    EXPECT_EQ(map()->current(), 0);
    EXPECT_FALSE(up->isEnabled()) << "the first cannot go higher";
}

// A click means the same map pixel at every zoom: each screen pixel of a map pixel's square.
TEST_F(EditorTest, AClickMeansTheSamePixelAtEveryZoom) {
    openPlainPicture();
    EXPECT_EQ(map()->zoom(), 1.0);
    EXPECT_EQ(map()->size(), QSize(770, 580)) << "1:1 by default";
    key(Qt::Key_Plus, Qt::ControlModifier);
    key(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(map()->zoom(), 3.0);
    EXPECT_EQ(map()->size(), QSize(2310, 1740));
    int n = 0;
    for (const QPoint corner : {QPoint(0, 0), QPoint(2, 0), QPoint(0, 2), QPoint(2, 2)}) {
        const QPoint pixel(100 + 20 * n, 100);
        QTest::mouseClick(map(), Qt::LeftButton, {}, QPoint(pixel.x() * 3, pixel.y() * 3) + corner);
        ASSERT_NE(map()->nameField(), nullptr);
        typeText(map()->nameField(), QStringLiteral("M%1").arg(n));
        QTest::keyClick(map()->nameField(), Qt::Key_Return);
        EXPECT_EQ(quiz().place(n).pos, pixel) << "corner " << corner.x() << ", " << corner.y();
        ++n;
    }
    // Ctrl with the wheel zooms out again; the wheel alone scrolls.
    QWheelEvent wheel(QPointF(300, 300), map()->mapToGlobal(QPointF(300, 300)), {}, {0, -120},
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(map(), &wheel);
    EXPECT_EQ(map()->zoom(), 2.0);
    key(Qt::Key_Minus, Qt::ControlModifier);
    key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(map()->zoom(), 0.5);
    clickPixel({400, 400});
    ASSERT_NE(map()->nameField(), nullptr);
    typeText(map()->nameField(), QStringLiteral("Z"));
    QTest::keyClick(map()->nameField(), Qt::Key_Return);
    EXPECT_EQ(quiz().place(4).pos, QPoint(400, 400));
    // Dragging at a zoom moves by map pixels.
    key(Qt::Key_0, Qt::ControlModifier);
    key(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(map()->zoom(), 2.0);
    dragPixel({400, 400}, {405, 398});
    EXPECT_EQ(quiz().place(4).pos, QPoint(405, 398));
}

TEST_F(EditorTest, ListAndMapShareTheSelection) {
    openPlainPicture();
    addPlace({100, 100}, QStringLiteral("A"));
    addPlace({200, 100}, QStringLiteral("B"));
    QTableView* list = window->list();
    const QRect row = list->visualRect(quiz().index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(map()->current(), 0);
    clickPixel({200, 100});
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(1));
}

// Findings appear as the teacher works and a click on one selects its place.
TEST_F(EditorTest, FindingsFollowTheEditsAndSelectTheirPlace) {
    openPlainPicture();
    addPlace({100, 100}, QStringLiteral("Nitra"));
    addPlace({300, 300}, QStringLiteral("Trnava"));
    window->refreshNow();
    EXPECT_TRUE(window->findings().empty());
    EXPECT_EQ(window->findingsList()->count(), 0);
    // Right next to Nitra's dot: its zone overlaps Nitra's.
    addPlace({104, 100}, QStringLiteral("Nitra"));
    window->refreshNow();
    QListWidget* list = window->findingsList();
    ASSERT_GE(list->count(), 2);
    QListWidgetItem* duplicate = nullptr;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().contains(QStringLiteral("rovnaký názov")))
            duplicate = list->item(i);
    }
    ASSERT_NE(duplicate, nullptr);
    EXPECT_TRUE(duplicate->text().startsWith(QStringLiteral("Varovanie: ")));
    map()->select(0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(duplicate).center());
    EXPECT_EQ(map()->current(), 2);
    key(Qt::Key_Delete);
    window->refreshNow();
    EXPECT_EQ(list->count(), 0);
}

TEST_F(EditorTest, TheFullMapToggleShowsTheNames) {
    openPlainPicture();
    addPlace({200, 200}, QStringLiteral("Bratislava"));
    map()->select(-1);
    const QImage blank = map()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    window->action(QStringLiteral("fullMap"))->trigger();
    window->refreshNow();
    const QImage full = map()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(blank, full);
    // What the view shows is the full map the quiz will get, names and all; only the
    // place's marker outline is the editor's own.
    const QImage made = quiz().fullMap();
    const QRect marker = engine::markerSquare({200, 200});
    int differing = 0;
    for (int y = 0; y < 580; ++y) {
        for (int x = 0; x < 770; ++x)
            differing += !marker.contains(x, y) && full.pixel(x, y) != made.pixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(full.pixel(200, 200), engine::DOT_COLOUR);
    window->action(QStringLiteral("fullMap"))->trigger();
    EXPECT_EQ(map()->grab().toImage().convertToFormat(QImage::Format_RGB32), blank);
}

TEST_F(EditorTest, ANameWithNoRoomOnTheFullMapIsAFinding) {
    openPlainPicture();
    // One word wider than the whole map: no line break can help it.
    addPlace({385, 290}, QStringLiteral("Ž") + QString(120, QLatin1Char('W')));
    window->refreshNow();
    ASSERT_EQ(window->findings().size(), 1u);
    EXPECT_TRUE(window->findings().front().text.contains(QStringLiteral("nezmestil")));
    EXPECT_EQ(window->findings().front().places, std::vector<std::size_t>{0});
    window->action(QStringLiteral("fullMap"))->trigger();
    window->refreshNow();
    EXPECT_EQ(map()->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(380, 300),
              patternPicture(770, 580).pixel(380, 300))
        << "no name drawn over the map";
    map()->select(-1);
    addPlace({100, 100}, QStringLiteral("Nitra"));
    window->refreshNow();
    EXPECT_EQ(window->findings().size(), 1u) << "a name that fits is no finding";
}

// The names are placed on another thread; an edit that lands while they are stops that job,
// and the full map that comes is the one of the places as they are now, which a save takes
// as it is.
TEST_F(EditorTest, AnEditWhileTheNamesArePlacedGetsItsOwnFullMap) {
    openPlainPicture();
    for (int i = 0; i < 300; ++i)
        quiz().addPlace(i,
                        {"Miesto " + std::to_string(i), {20 + (i % 25) * 29, 20 + (i / 25) * 40}});
    const QString placing = QStringLiteral("Umiestňujem názvy na plnú mapu…");
    QTRY_COMPARE(window->statusBar()->currentMessage(), placing);
    ASSERT_FALSE(quiz().fullMapReady());
    addPlace({760, 570}, QStringLiteral("Roh"));
    const std::uint64_t revision = quiz().revision();
    QTRY_VERIFY_WITH_TIMEOUT(quiz().fullMapReady(), 60000);
    EXPECT_EQ(quiz().revision(), revision);
    EXPECT_EQ(quiz().fullMap(), editor::Quiz::makeFullMap(quiz().fullMapJob()).image);
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());

    const QString out = folder.path("kviz");
    ASSERT_TRUE(QDir().mkpath(out));
    folderToChoose = out;
    const QImage made = quiz().fullMap();
    ASSERT_TRUE(window->save());
    EXPECT_EQ(QImage(out + "/cela.bmp", "BMP").convertToFormat(QImage::Format_RGB32), made);
}

// A new quiz with no place yet asks for the first one instead of calling it an error.
TEST_F(EditorTest, ANewQuizAsksForItsFirstPlace) {
    openPlainPicture();
    window->refreshNow();
    auto* title = window->findChild<QLabel*>(QStringLiteral("findingsTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->text().contains(QStringLiteral("Kliknite na mapu a pridajte prvé miesto")))
        << title->text().toStdString();
    EXPECT_TRUE(window->findings().empty());
    EXPECT_EQ(window->findingsList()->count(), 0);
    addPlace({100, 100}, QStringLiteral("Nitra"));
    window->refreshNow();
    EXPECT_TRUE(title->text().contains(QStringLiteral("v poriadku")));
}

// Hundreds of findings (places heaped on one spot: clashes, and names with no room on the
// full map): the first are listed, the rest counted on one line.
TEST_F(EditorTest, AFloodOfFindingsIsListedInPart) {
    openPlainPicture();
    for (int i = 0; i < 400; ++i)
        quiz().addPlace(i, {"Miesto " + std::to_string(i), {300 + i % 3, 300}});
    window->refreshNow();
    const std::size_t listed = editor::EditorWindow::LISTED_FINDINGS;
    ASSERT_GT(window->findings().size(), listed);
    QListWidget* list = window->findingsList();
    EXPECT_LE(list->count(), static_cast<int>(listed) + 20) << "mends below some findings";
    const QString last = list->item(list->count() - 1)->text();
    EXPECT_TRUE(last.startsWith(QStringLiteral("… a ďalších "))) << last.toStdString();
    EXPECT_TRUE(last.contains(QString::number(window->findings().size() - listed)))
        << last.toStdString();
}

TEST_F(EditorTest, ClosingWithUnsavedChangesAsks) {
    openPlainPicture();
    addPlace({200, 200}, QStringLiteral("Bratislava"));
    answers = {QMessageBox::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(QStringLiteral("neuložené zmeny")));
    answers = {QMessageBox::Discard};
    EXPECT_TRUE(window->close());
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// "Nový kvíz z mapy…" driven as a teacher drives it: an area typed without diacritics and
// chosen from the completion, a checkbox, a pasted list with an unknown and an ambiguous
// name resolved in the table, and the quiz made and opened in the editor, its places on the
// pixels the map maker gives for the same request.
#include "editor_fixture.h"

#include "editor/name_placing.h"
#include "editor/new_map_dialog.h"
#include "mapmaker/make.h"

#include "atlas/body_reader.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>

namespace {

using editor::NewMapDialog;

class NewMapTest : public EditorTest {
protected:
    NewMapDialog* open() {
        window->action(QStringLiteral("newFromMap"))->trigger();
        auto* dialog = window->findChild<NewMapDialog*>();
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }

    // Types into a field and picks the completion as the keyboard does.
    static void complete(QLineEdit* field, QCompleter* completer, const QString& typed,
                         const QString& shown) {
        field->setFocus();
        typeText(field, typed);
        QAbstractItemView* popup = completer->popup();
        ASSERT_TRUE(popup->isVisible()) << typed.toStdString();
        const QAbstractItemModel* model = popup->model();
        int row = -1;
        for (int i = 0; i < model->rowCount(); ++i) {
            if (model->index(i, 0).data().toString() == shown)
                row = i;
        }
        ASSERT_GE(row, 0) << shown.toStdString() << " not offered for " << typed.toStdString();
        const QModelIndex index = model->index(row, 0);
        popup->scrollTo(index);
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(index).center());
        QApplication::processEvents();
    }

    void chooseArea(NewMapDialog* dialog, const QString& typed, const QString& shown) {
        complete(dialog->areaField(), dialog->completer(), typed, shown);
        ASSERT_FALSE(dialog->areas()->findItems(shown, Qt::MatchExactly).isEmpty())
            << dialog->message()->text().toStdString();
    }

    // The quiz the map maker makes for the same request, as records.
    std::vector<engine::Record> madeByTheMapMaker(const QString& area, const QString& select) {
        const mapmaker::MakeRequest r = made(area, select, QStringLiteral("by-mapmaker"));
        TTabulkaMiest table;
        EXPECT_FALSE(
            NACITAJBODY(table, QFile::encodeName(r.out + "/body.txt").toStdString(), nullptr));
        std::vector<engine::Record> out;
        for (const auto& c : table)
            out.push_back({c->NAZOV, c->X, c->Y});
        return out;
    }

    // A quiz made by the map maker in the data folder, with its recipe.
    mapmaker::MakeRequest made(const QString& area, const QString& select, const QString& into) {
        mapmaker::MakeRequest r;
        r.area = area;
        r.select = select;
        r.out = folder.path(into);
        EXPECT_FALSE(mapmaker::makeQuiz(r).written.isEmpty());
        return r;
    }

    void make(NewMapDialog* dialog, const QString& into) {
        dialog->refreshNow();
        ASSERT_TRUE(dialog->makeButton()->isEnabled()) << dialog->message()->text().toStdString();
        folderToChoose = folder.path(into);
        QTest::mouseClick(dialog->makeButton(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(quiz().folder(), QDir(folderToChoose).absolutePath())
            << dialog->message()->text().toStdString();
    }
};

QString describedRegion(const engine::GeoPlace& p) {
    const engine::Region* r = editor::shippedStore()->region(p.country, p.region);
    return r ? r->displayName() : QString();
}

bool sameRecords(const std::vector<engine::Record>& a, const std::vector<engine::Record>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    }
    return true;
}

TEST_F(NewMapTest, DistrictTownsOfAKrajAtTheMapMakersPixels) {
    NewMapDialog* dialog = open();
    ASSERT_TRUE(dialog);
    chooseArea(dialog, QStringLiteral("presov"), QStringLiteral("Prešovský kraj (Slovensko)"));
    QTest::mouseClick(dialog->districtSeats(), Qt::LeftButton);
    dialog->refreshNow();
    EXPECT_GE(dialog->table()->rowCount(), 10) << dialog->message()->text().toStdString();
    // The preview shows the dots where the quiz will have them.
    ASSERT_FALSE(dialog->preview().isNull());
    for (QPoint p : dialog->previewPoints())
        EXPECT_EQ(dialog->preview().pixel(p), engine::DOT_COLOUR);
    const int rows = dialog->table()->rowCount();
    make(dialog, QStringLiteral("presov")); // the dialog is gone then

    const std::vector<engine::Record> expected =
        madeByTheMapMaker(QStringLiteral("Prešovský kraj"), QStringLiteral("district-seats"));
    EXPECT_TRUE(sameRecords(quiz().records(), expected));
    EXPECT_EQ(quiz().count(), rows);
    EXPECT_TRUE(QFileInfo::exists(folder.path("presov/kviz.txt")));
    EXPECT_FALSE(quiz().isDirty());
}

// The names a teacher types for the same country, and a continent.
TEST_F(NewMapTest, FindsAreasByAnySpelling) {
    NewMapDialog* dialog = open();
    ASSERT_TRUE(dialog);
    for (const char* typed : {"cesko", "Česká republika", "CZ"})
        chooseArea(dialog, QString::fromUtf8(typed), QStringLiteral("Česko (CZ)"));
    EXPECT_EQ(dialog->areas()->count(), 1);
    chooseArea(dialog, QStringLiteral("SK"), QStringLiteral("Slovensko (SK)"));
    EXPECT_EQ(dialog->areas()->count(), 2) << "countries add up";
    EXPECT_EQ(dialog->request()->area, QStringLiteral("CZ,SK"));
    chooseArea(dialog, QStringLiteral("zapadna af"),
               QStringLiteral("Západná Afrika (oblasť sveta)"));
    EXPECT_EQ(dialog->areas()->count(), 3);
}

TEST_F(NewMapTest, PastedListWithAnUnknownAndAnAmbiguousName) {
    NewMapDialog* dialog = open();
    ASSERT_TRUE(dialog);
    chooseArea(dialog, QStringLiteral("cesko"), QStringLiteral("Česko (CZ)"));
    // "Staré Město" is several towns; "Jihlavaa" none.
    dialog->listField()->setFocus();
    dialog->listField()->setPlainText(
        QStringLiteral("Praha\nBrno\nOstrava\nPlzeň\nLiberec\nOlomouc\nZlín\nPardubice\n"
                       "Staré Město\nJihlavaa\n"));
    dialog->refreshNow();
    QTableWidget* table = dialog->table();
    ASSERT_EQ(table->rowCount(), 10);
    EXPECT_FALSE(dialog->makeButton()->isEnabled()) << "never silently the largest";
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("Juhomoravský kraj, Česko"));
    auto* ambiguous = qobject_cast<QComboBox*>(table->cellWidget(8, 3));
    auto* unknown = qobject_cast<QComboBox*>(table->cellWidget(9, 3));
    ASSERT_TRUE(ambiguous && unknown);
    EXPECT_TRUE(table->item(8, 0)->background().color() == QColor(255, 214, 214));
    ASSERT_GE(ambiguous->count(), 4); // the prompt, two towns at least, "vynechať"
    EXPECT_EQ(unknown->itemText(1), QStringLiteral("Jihlava?"));
    // The second Staré Město, and the spelling offered for the unknown one.
    const QString second = ambiguous->itemText(2);
    ambiguous->setCurrentIndex(2);
    dialog->refreshNow();
    unknown = qobject_cast<QComboBox*>(table->cellWidget(9, 3));
    ASSERT_TRUE(unknown);
    unknown->setCurrentIndex(1);
    dialog->refreshNow();
    EXPECT_TRUE(dialog->makeButton()->isEnabled()) << dialog->message()->text().toStdString();
    const NewMapDialog::Place& chosen = dialog->places()[8];
    ASSERT_GE(chosen.candidates.size(), 2u);
    EXPECT_EQ(chosen.place, chosen.candidates[1]) << "not the first (most populous) one";
    EXPECT_TRUE(second.contains(describedRegion(*chosen.place))) << second.toStdString();
    make(dialog, QStringLiteral("zoznam"));
    ASSERT_EQ(quiz().count(), 10);
    EXPECT_EQ(quiz().place(8).name, "Staré Město");
    EXPECT_EQ(quiz().place(9).name, "Jihlava");
}

// A spreadsheet's "Text (tab-delimited)" of Slovak Windows: Windows-1250, a header, names
// with coordinates and a name alone.
TEST_F(NewMapTest, OpensAListInWindows1250) {
    NewMapDialog* dialog = open();
    ASSERT_TRUE(dialog);
    chooseArea(dialog, QStringLiteral("SK"), QStringLiteral("Slovensko (SK)"));
    // "Košice", "Žilina", "Šírka", "Dĺžka" in Windows-1250.
    folder.write("zoznam.txt", "N\xe1zov\t\x8a\xedrka\tD\xe5\x9eka\r\n"
                               "Ko\x9aice\t48,7164\t21,2611\r\n\x8eilina\r\n");
    dialog->chooseListFile = [this] { return folder.path("zoznam.txt"); };
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("openList")), Qt::LeftButton);
    dialog->refreshNow();
    QTableWidget* table = dialog->table();
    ASSERT_EQ(table->rowCount(), 2) << dialog->message()->text().toStdString();
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Košice"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("poloha zo zoznamu"));
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("Žilina"));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("Žilinský kraj, Slovensko"));
    EXPECT_TRUE(dialog->makeButton()->isEnabled()) << dialog->message()->text().toStdString();
}

TEST_F(NewMapTest, AfricaWithItsCapitals) {
    NewMapDialog* dialog = open();
    ASSERT_TRUE(dialog);
    chooseArea(dialog, QStringLiteral("afrika"), QStringLiteral("Afrika (oblasť sveta)"));
    QTest::mouseClick(dialog->capitals(), Qt::LeftButton);
    make(dialog, QStringLiteral("afrika"));
    EXPECT_TRUE(sameRecords(
        quiz().records(), madeByTheMapMaker(QStringLiteral("Afrika"), QStringLiteral("capitals"))));
    EXPECT_GE(quiz().count(), 50);
}

} // namespace

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A made quiz opened again: a place removed leaves no dot, a place added by name lies at its
// projected position, and the recipe saved with them makes the same three files again.
TEST_F(NewMapTest, ReopenedQuizAddsByNameAndRedrawsTheBlankMap) {
    const mapmaker::MakeRequest r = made(QStringLiteral("Prešovský kraj"),
                                         QStringLiteral("district-seats"), QStringLiteral("made"));
    ASSERT_TRUE(window->openFolder(r.out));
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    QAction* byName = window->action(QStringLiteral("addByName"));
    ASSERT_TRUE(byName->isEnabled());

    // Svidník goes; Lipany, no district seat, comes by name.
    int svidnik = -1;
    for (int i = 0; i < quiz().count(); ++i) {
        if (quiz().place(i).name == "Svidník")
            svidnik = i;
    }
    ASSERT_GE(svidnik, 0);
    const QPoint gone = quiz().place(svidnik).pos;
    map()->select(svidnik);
    key(Qt::Key_Delete);
    window->dialogs.chooseName = [] { return QStringLiteral("Lipany"); };
    byName->trigger();
    ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    const editor::Place added = quiz().place(quiz().count() - 1);
    EXPECT_EQ(added.name, "Lipany");

    const engine::RecipeRead recipe = engine::readRecipe(r.out + "/kviz.txt");
    ASSERT_TRUE(recipe.recipe && recipe.recipe->frame);
    const auto store = editor::shippedStore();
    const engine::Area area = engine::resolveArea(*store, r.area);
    const engine::Lookup lipany = engine::PlaceFinder(*store, area).find(QStringLiteral("Lipany"));
    ASSERT_TRUE(lipany.place);
    EXPECT_EQ(added.pos, engine::MapFrame(*recipe.recipe->frame).toPixel(lipany.place->lonLat()));

    // A pasted list: the names the area knows go at once, the rest are asked for.
    editor::NamePlacing& placing = *window->namePlacing();
    ASSERT_TRUE(placing.start(QStringLiteral("Giraltovce\nMoje Mestečko\n")));
    key(Qt::Key_Escape);
    ASSERT_EQ(quiz().place(quiz().count() - 1).name, "Giraltovce");
    EXPECT_EQ(quiz().place(quiz().count() - 1).pos,
              engine::MapFrame(*recipe.recipe->frame)
                  .toPixel(engine::PlaceFinder(*store, area)
                               .find(QStringLiteral("Giraltovce"))
                               .place->lonLat()));

    ASSERT_TRUE(window->save());
    QImage blank(r.out + "/slepamapa.bmp");
    ASSERT_FALSE(blank.isNull());
    EXPECT_NE(blank.pixel(gone), engine::DOT_COLOUR) << "no stale dot where Svidník was";
    EXPECT_EQ(blank.pixel(added.pos), engine::DOT_COLOUR);

    const QString again = folder.path(QStringLiteral("again"));
    mapmaker::Problems problems;
    std::vector<QString> errors;
    const std::optional<mapmaker::MakeRequest> from =
        mapmaker::requestFromRecipe(r.out + "/kviz.txt", again, false, errors);
    ASSERT_TRUE(from);
    const mapmaker::Made made = mapmaker::makeQuiz(*from);
    ASSERT_FALSE(made.written.isEmpty()) << made.problems.errors.front().toStdString();
    for (const char* name : {"body.txt", "slepamapa.bmp", "cela.bmp"}) {
        EXPECT_TRUE(bytesOf(again + "/" + name) == bytesOf(r.out + "/" + name))
            << name << " made from the saved recipe differs from the editor's";
    }
}

// A name several places of the area have: the teacher chooses one, and it is that one.
TEST_F(NewMapTest, ReopenedQuizAsksWhichPlaceOfAnAmbiguousName) {
    const mapmaker::MakeRequest r =
        made(QStringLiteral("CZ"), QStringLiteral("regional-seats"), QStringLiteral("cz"));
    ASSERT_TRUE(window->openFolder(r.out));
    QStringList offered;
    window->dialogs.chooseName = [] { return QStringLiteral("Staré Město"); };
    window->dialogs.chooseOne = [&](const QString&, const QStringList& items) {
        offered = items;
        return 1;
    };
    window->action(QStringLiteral("addByName"))->trigger();
    ASSERT_GE(offered.size(), 2);
    const auto store = editor::shippedStore();
    const engine::Area area = engine::resolveArea(*store, r.area);
    const engine::Lookup found =
        engine::PlaceFinder(*store, area).find(QStringLiteral("Staré Město"));
    ASSERT_GE(found.candidates.size(), 2u);
    const engine::RecipeRead recipe = engine::readRecipe(r.out + "/kviz.txt");
    ASSERT_TRUE(recipe.recipe && recipe.recipe->frame);
    const editor::Place& added = quiz().place(quiz().count() - 1);
    EXPECT_EQ(added.name, "Staré Město");
    EXPECT_EQ(added.pos,
              engine::MapFrame(*recipe.recipe->frame).toPixel(found.candidates[1]->lonLat()));
    EXPECT_TRUE(offered[1].contains(editor::regionOf(*store, *found.candidates[1])));
}

// A blank map changed elsewhere is kept: the recipe is not used, and the teacher is told.
TEST_F(NewMapTest, ABlankMapChangedElsewhereIsNotDrawnOver) {
    const mapmaker::MakeRequest r =
        made(QStringLiteral("SK"), QStringLiteral("regional-seats"), QStringLiteral("sk"));
    QImage blank = QImage(r.out + "/slepamapa.bmp").convertToFormat(QImage::Format_RGB32);
    blank.setPixel(5, 5, qRgb(255, 0, 0));
    ASSERT_TRUE(blank.save(r.out + "/slepamapa.bmp", "BMP"));
    ASSERT_TRUE(window->openFolder(r.out));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains(QStringLiteral("nie je to, čo recept nakreslí")))
        << told.front().toStdString();
    EXPECT_FALSE(window->action(QStringLiteral("addByName"))->isEnabled());
    EXPECT_EQ(quiz().blankMap().pixel(5, 5), qRgb(255, 0, 0));
}

QStringList filesDiffering(const QString& a, const QString& b) {
    QStringList differ;
    for (const char* name : {"body.txt", "slepamapa.bmp", "cela.bmp", "kviz.txt"}) {
        const QByteArray mine = bytesOf(a + "/" + name);
        if (mine.isEmpty() || mine != bytesOf(b + "/" + name))
            differ << QString::fromLatin1(name);
    }
    return differ;
}

// The insets of a recipe as the map maker plans them.
std::vector<mapmaker::Inset> insetsOf(const QString& recipe) {
    std::vector<QString> errors;
    std::optional<mapmaker::MakeRequest> r =
        mapmaker::requestFromRecipe(recipe, QString(), false, errors);
    EXPECT_TRUE(r);
    if (!r)
        return {};
    r->store = editor::shippedStore();
    mapmaker::Problems problems;
    const std::optional<mapmaker::QuizInput> input = mapmaker::readInput(*r, problems);
    EXPECT_TRUE(input);
    return input ? mapmaker::planInsets(*r, *input, problems) : std::vector<mapmaker::Inset>();
}

int placeNamed(const editor::Quiz& quiz, const std::string& name) {
    for (int i = 0; i < quiz.count(); ++i) {
        if (quiz.place(i).name == name)
            return i;
    }
    return -1;
}

std::optional<engine::PlaceRow> rowNamed(const QString& recipe, const std::string& name) {
    const engine::RecipeRead read = engine::readRecipe(recipe);
    EXPECT_TRUE(read.recipe) << read.errors.join('\n').toStdString();
    if (read.recipe) {
        for (const engine::PlaceRow& p : read.recipe->places) {
            if (p.name == name)
                return p;
        }
    }
    return std::nullopt;
}

// The files make --from the recipe writes into the folder again that differ from the quiz's.
QStringList remadeDiffering(const QString& quiz, const QString& again) {
    std::vector<QString> errors;
    const std::optional<mapmaker::MakeRequest> remade =
        mapmaker::requestFromRecipe(quiz + "/kviz.txt", again, false, errors);
    if (!remade)
        return {errors.front()};
    const mapmaker::Made made = mapmaker::makeQuiz(*remade);
    if (made.written.isEmpty())
        return {made.problems.errors.front()};
    return filesDiffering(again, quiz);
}

// A made quiz keeps its places on its area, as make does: a place dragged abroad goes back and
// says why, so the saved recipe makes the same quiz again.
TEST_F(NewMapTest, APlaceOffTheAreaIsRefusedAndTheRecipeStaysMakeable) {
    const mapmaker::MakeRequest r =
        made(QStringLiteral("SK"), QStringLiteral("regional-seats"), QStringLiteral("made"));
    ASSERT_TRUE(window->openFolder(r.out));
    const engine::RecipeRead recipe = engine::readRecipe(r.out + "/kviz.txt");
    ASSERT_TRUE(recipe.recipe && recipe.recipe->frame);
    const engine::MapFrame frame(*recipe.recipe->frame);
    const int bratislava = placeNamed(quiz(), "Bratislava");
    ASSERT_GE(bratislava, 0);
    const QPoint home = quiz().place(bratislava).pos;
    const int steps = quiz().undoStack()->index();
    for (const QPointF abroad : {QPointF(16.70, 48.10), QPointF(18.00, 47.60)}) {
        dragPixel(home, frame.toPixel(abroad));
        EXPECT_EQ(quiz().place(bratislava).pos, home);
        EXPECT_TRUE(window->statusBar()->currentMessage().contains(
            QStringLiteral("leží mimo územia mapy (Slovensko)")))
            << window->statusBar()->currentMessage().toStdString();
        EXPECT_EQ(quiz().undoStack()->index(), steps);
    }
    const QPoint inland = frame.toPixel({18.50, 48.50});
    dragPixel(home, inland);
    ASSERT_EQ(quiz().place(bratislava).pos, inland);
    ASSERT_TRUE(window->save());
    EXPECT_EQ(remadeDiffering(r.out, folder.path(QStringLiteral("again"))), QStringList());
}

class InsetTest : public NewMapTest {
protected:
    // Europe's capitals with an Iceland inset, as the map maker is asked for them.
    mapmaker::MakeRequest europeMade() {
        mapmaker::MakeRequest r;
        r.area = QStringLiteral("Európa");
        r.select = QStringLiteral("capitals");
        r.insets = {QStringLiteral("IS")};
        r.out = folder.path("eu");
        return r;
    }

    // Europe's capitals with Iceland in a box, chosen in the dialog as a teacher does.
    NewMapDialog* europeWithIceland() {
        NewMapDialog* dialog = open();
        if (!dialog)
            return nullptr;
        chooseArea(dialog, QStringLiteral("europa"), QStringLiteral("Európa (oblasť sveta)"));
        QTest::mouseClick(dialog->capitals(), Qt::LeftButton);
        complete(dialog->insetAreaField(), dialog->insetCompleter(), QStringLiteral("island"),
                 QStringLiteral("Island (IS)"));
        QTest::mouseClick(dialog->addInsetButton(), Qt::LeftButton);
        dialog->refreshNow();
        return dialog;
    }
};

// The dialog's quiz is the map maker's for the same arguments, byte for byte; the preview
// shows the box with Reykjavík in it.
TEST_F(InsetTest, DialogMakesWhatMakeMakes) {
    NewMapDialog* dialog = europeWithIceland();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->insets()->count(), 1);
    EXPECT_EQ(dialog->insets()->item(0)->text(), QStringLiteral("Island (IS) · vľavo hore"));
    ASSERT_EQ(dialog->request()->insets, QStringList{QStringLiteral("IS@top-left")});
    ASSERT_FALSE(dialog->preview().isNull()) << dialog->message()->text().toStdString();
    const auto reykjavik = std::find_if(
        dialog->places().begin(), dialog->places().end(),
        [](const NewMapDialog::Place& p) { return p.name == QStringLiteral("Reykjavík"); });
    ASSERT_NE(reykjavik, dialog->places().end());
    const QPoint dot = dialog->previewPoints()[std::size_t(reykjavik - dialog->places().begin())];
    const QRect box(6, 6, 170, 125); // top-left, Iceland's shape
    EXPECT_TRUE(box.contains(dot)) << dot.x() << "," << dot.y();
    EXPECT_EQ(dialog->preview().pixel(dot), engine::DOT_COLOUR);
    const QString area = dialog->request()->area;
    make(dialog, QStringLiteral("dialog"));

    const mapmaker::MakeRequest r = europeMade();
    EXPECT_EQ(r.area, area);
    ASSERT_FALSE(mapmaker::makeQuiz(r).written.isEmpty());
    EXPECT_EQ(filesDiffering(folder.path("dialog"), r.out), QStringList());
}

// A box over a place of the main map: the map maker's message, and nothing made.
TEST_F(InsetTest, ABoxOverAPlaceIsRefusedInTheDialog) {
    NewMapDialog* dialog = europeWithIceland();
    ASSERT_TRUE(dialog);
    dialog->insets()->setCurrentRow(0);
    QTest::mouseClick(dialog->insetSized(), Qt::LeftButton);
    dialog->insetWidth()->setValue(385);
    dialog->insetHeight()->setValue(290);
    QTest::mouseClick(dialog->changeInsetButton(), Qt::LeftButton);
    dialog->refreshNow();
    EXPECT_EQ(dialog->request()->insets, QStringList{QStringLiteral("IS@top-left:385x290")});
    EXPECT_TRUE(dialog->message()->text().contains(QStringLiteral("leží na mape pod výrezom "
                                                                  "„Island“; dajte výrez do "
                                                                  "iného rohu")))
        << dialog->message()->text().toStdString();
    EXPECT_FALSE(dialog->makeButton()->isEnabled());
    EXPECT_FALSE(dialog->makeInto(folder.path("over")));
    EXPECT_FALSE(QFileInfo::exists(folder.path("over/body.txt")));
    // A size the map maker does not take is said, and not added.
    dialog->insetWidth()->setValue(40);
    dialog->insetHeight()->setValue(40);
    dialog->insetAreaField()->setText(QStringLiteral("91,0,92,1"));
    QTest::mouseClick(dialog->addInsetButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->insets()->count(), 1);
    EXPECT_TRUE(dialog->message()->text().contains(QStringLiteral("obdĺžnik sú dva protiľahlé")))
        << dialog->message()->text().toStdString();
    // Removed, the quiz can be made again.
    dialog->insets()->setCurrentRow(0);
    QTest::mouseClick(dialog->removeInsetButton(), Qt::LeftButton);
    dialog->refreshNow();
    EXPECT_EQ(dialog->insets()->count(), 0);
    EXPECT_TRUE(dialog->makeButton()->isEnabled()) << dialog->message()->text().toStdString();
}

// A made quiz with an inset opens as made: a place moved in the box is saved through the
// inset's projection, one put where the recipe cannot keep it is refused, and make --from
// the saved recipe makes the editor's files again.
TEST_F(InsetTest, PlacesMovedInTheBoxAreSavedThroughItsProjection) {
    const mapmaker::MakeRequest r = europeMade();
    ASSERT_FALSE(mapmaker::makeQuiz(r).written.isEmpty());
    const QString recipe = r.out + "/kviz.txt";
    const std::vector<mapmaker::Inset> insets = insetsOf(recipe);
    ASSERT_EQ(insets.size(), 1u);
    const mapmaker::Inset& iceland = insets.front();
    ASSERT_TRUE(window->openFolder(r.out));
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    ASSERT_TRUE(window->action(QStringLiteral("addByName"))->isEnabled());

    const int reykjavik = placeNamed(quiz(), "Reykjavík");
    ASSERT_GE(reykjavik, 0);
    const QPoint from = quiz().place(reykjavik).pos;
    ASSERT_TRUE(iceland.box().contains(from));
    const QPoint to = from + QPoint(12, 3); // inland
    dragPixel(from, to);
    ASSERT_EQ(quiz().place(reykjavik).pos, to)
        << window->statusBar()->currentMessage().toStdString();
    quiz().undoStack()->undo();
    EXPECT_EQ(quiz().place(reykjavik).pos, from);
    quiz().undoStack()->redo();
    map()->select(reykjavik);
    key(Qt::Key_Down);
    const QPoint moved = to + QPoint(0, 1);
    ASSERT_EQ(quiz().place(reykjavik).pos, moved);

    // From the main map onto the box's sea, and next to the box: put back, and said why.
    const int dublin = placeNamed(quiz(), "Dublin");
    ASSERT_GE(dublin, 0);
    const QPoint home = quiz().place(dublin).pos;
    const int steps = quiz().undoStack()->index();
    struct Refusal {
        QPoint at;
        const char* says;
    };
    for (const Refusal& c : {Refusal{iceland.box().topLeft() + QPoint(3, 3), "Vo výreze „Island“"},
                             Refusal{QPoint(iceland.box().right() + 3, iceland.box().center().y()),
                                     "pod výrezom „Island“"}}) {
        dragPixel(home, c.at);
        EXPECT_EQ(quiz().place(dublin).pos, home);
        EXPECT_TRUE(window->statusBar()->currentMessage().contains(QString::fromUtf8(c.says)))
            << window->statusBar()->currentMessage().toStdString();
        EXPECT_EQ(quiz().undoStack()->index(), steps);
    }

    // By name: a town of Iceland goes into the box, at the inset's pixel.
    window->dialogs.chooseName = [] { return QStringLiteral("Akureyri"); };
    window->action(QStringLiteral("addByName"))->trigger();
    ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    const editor::Place akureyri = quiz().place(quiz().count() - 1);
    ASSERT_EQ(akureyri.name, "Akureyri");
    const auto store = editor::shippedStore();
    const engine::Lookup found =
        engine::PlaceFinder(*store, engine::resolveArea(*store, r.area)).find("Akureyri");
    ASSERT_TRUE(found.place);
    EXPECT_EQ(akureyri.pos, iceland.pixel(found.place->lonLat()));

    ASSERT_TRUE(window->save());
    const std::optional<engine::PlaceRow> saved = rowNamed(recipe, "Reykjavík");
    ASSERT_TRUE(saved);
    const QPointF lonLat(saved->longitude, saved->latitude);
    EXPECT_EQ(iceland.pixel(lonLat), moved);
    // Within a pixel's worth of where the drag and the key put it.
    const QPointF centre = QPointF(moved - iceland.box().topLeft()) + QPointF(0.5, 0.5);
    const QPointF shown = iceland.frame().toLonLat(centre);
    const QPointF step = iceland.frame().toLonLat(centre + QPointF(1, 1)) - shown;
    EXPECT_LE(std::abs(lonLat.x() - shown.x()), std::abs(step.x()));
    EXPECT_LE(std::abs(lonLat.y() - shown.y()), std::abs(step.y()));
    EXPECT_EQ(rowNamed(recipe, "Akureyri")->latitude, found.place->latitude);
    EXPECT_TRUE(QString::fromUtf8(bytesOf(recipe)).contains(QStringLiteral("výrez: IS@top-left:")));

    EXPECT_EQ(remadeDiffering(r.out, folder.path("again")), QStringList());
}

// "Upraviť mapu…": the dialog on the open quiz's recipe shows its very map; an inset added
// there, the quiz is made again into its folder with both boxes.
TEST_F(InsetTest, EditMapAddsAnInsetToAMadeQuiz) {
    const mapmaker::MakeRequest r = europeMade();
    ASSERT_FALSE(mapmaker::makeQuiz(r).written.isEmpty());
    ASSERT_TRUE(window->openFolder(r.out));
    QAction* editMap = window->action(QStringLiteral("editMap"));
    ASSERT_TRUE(editMap->isEnabled());
    // A change not saved: the map is made again only from the quiz saved.
    map()->select(placeNamed(quiz(), "Berlín"));
    key(Qt::Key_Right);
    ASSERT_TRUE(quiz().isDirty());
    answers.push_back(QMessageBox::Cancel);
    editMap->trigger();
    EXPECT_EQ(window->findChild<NewMapDialog*>(), nullptr);
    answers.push_back(QMessageBox::Save);
    editMap->trigger();
    EXPECT_FALSE(quiz().isDirty());
    const std::vector<QPoint> before = quiz().points();
    auto* dialog = window->findChild<NewMapDialog*>();
    ASSERT_TRUE(dialog && dialog->isVisible());
    dialog->refreshNow();
    ASSERT_EQ(dialog->areas()->count(), 1);
    EXPECT_EQ(dialog->areas()->item(0)->text(), QStringLiteral("Európa (oblasť sveta)"));
    ASSERT_EQ(dialog->insets()->count(), 1);
    EXPECT_EQ(dialog->insets()->item(0)->text(),
              QStringLiteral("Island (IS) · vľavo hore · 170 × 125"));
    EXPECT_EQ(dialog->previewPoints(), before) << dialog->message()->text().toStdString();

    // Rome's centre in a box of its own, bottom right.
    dialog->insetAreaField()->setFocus();
    typeText(dialog->insetAreaField(), QStringLiteral("41.87,12.42,41.92,12.52"));
    dialog->insetCorner()->setCurrentIndex(3);
    QTest::mouseClick(dialog->insetSized(), Qt::LeftButton);
    dialog->insetWidth()->setValue(120);
    dialog->insetHeight()->setValue(100);
    QTest::mouseClick(dialog->addInsetButton(), Qt::LeftButton);
    dialog->refreshNow();
    ASSERT_EQ(dialog->insets()->count(), 2);
    answers.push_back(QMessageBox::Yes); // the folder holds a quiz: overwrite it
    make(dialog, QStringLiteral("eu"));
    EXPECT_FALSE(quiz().isDirty());

    const QString recipe = r.out + "/kviz.txt";
    const QString text = QString::fromUtf8(bytesOf(recipe));
    EXPECT_TRUE(
        text.contains(QStringLiteral("výrez: IS@top-left:170x125\n"
                                     "výrez: 41.87,12.42,41.92,12.52@bottom-right:120x100\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("výber: capitals\n")));
    const std::vector<mapmaker::Inset> insets = insetsOf(recipe);
    ASSERT_EQ(insets.size(), 2u);
    const int rome = placeNamed(quiz(), "Rím");
    ASSERT_GE(rome, 0);
    const QPoint inBox = quiz().place(rome).pos;
    EXPECT_TRUE(insets[1].box().contains(inBox));
    EXPECT_EQ(quiz().count(), int(before.size()));
    // Dropped where the main map shows Rome's centre, it goes into Rome's box: the quiz has
    // that spot there.
    const engine::RecipeRead read = engine::readRecipe(recipe);
    ASSERT_TRUE(read.recipe && read.recipe->frame);
    const QPoint onMain = engine::MapFrame(*read.recipe->frame).toPixel({12.47, 41.895});
    dragPixel(inBox, onMain);
    EXPECT_TRUE(insets[1].box().contains(quiz().place(rome).pos));
    quiz().undoStack()->undo();
    EXPECT_EQ(quiz().place(rome).pos, inBox);

    EXPECT_EQ(remadeDiffering(r.out, folder.path("again")), QStringList());
}

} // namespace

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

    // Types into the area field and picks the completion as the keyboard does.
    void chooseArea(NewMapDialog* dialog, const QString& typed, const QString& shown) {
        dialog->areaField()->setFocus();
        typeText(dialog->areaField(), typed);
        QAbstractItemView* popup = dialog->completer()->popup();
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

} // namespace

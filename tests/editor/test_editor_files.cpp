// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor reads and writes: a teacher's picture to a quiz the quiz's own reader and
// the checker accept, a saved quiz opened again, files of older tools mended, bad input.
#include "editor_fixture.h"
#include "support/picture_bytes.h"

#include "engine/picture/full_map.h"
#include "engine/picture/picture_fit.h"
#include "engine/quiz/check.h"
#include "engine/quiz/quiz_archive.h"
#include "engine/web/web_page.h"

#include "atlas/body_reader.h"
#include "atlas/zistibod.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QStackedWidget>
#include <QTableView>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage bmp(const QString& path) {
    return QImage(path, "BMP").convertToFormat(QImage::Format_RGB32);
}

// A 1000 × 750 picture comes out 770 × 578, centred with a white line above and below, and
// each place lies where the teacher clicked on the picture. The saved folder is read by the
// quiz's own reader, passes the checker, and every dot covers exactly its place's click zone.
TEST_F(EditorTest, APictureBecomesAQuizTheQuizReads) {
    const QImage source = patternPicture(1000, 750);
    ASSERT_TRUE(window->openPicture(writePicture("mapa.jpg.png", source)));
    EXPECT_EQ(window->fitStatus(), QStringLiteral("zmenšené na 770 × 578, okraje 1 px"));
    const engine::FittedPicture fitted = engine::fitPicture(source, Qt::white);
    EXPECT_EQ(fitted.placed, QRect(0, 1, 770, 578));

    // Points of the teacher's picture, clicked where the window shows them.
    const std::vector<std::pair<QPoint, QString>> towns = {
        {{120, 130}, QStringLiteral("Bratislava")},
        {{500, 375}, QStringLiteral("Banská Bystrica")},
        {{880, 200}, QStringLiteral("Košice")},
        {{3, 745}, QStringLiteral("Kraj")}};
    for (const auto& [original, name] : towns)
        addPlace(fitted.toFrame(original), name);
    ASSERT_EQ(quiz().count(), 4);

    const QString out = folder.path("kviz");
    ASSERT_TRUE(QDir().mkpath(out));
    folderToChoose = out;
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    EXPECT_FALSE(quiz().isDirty());
    EXPECT_EQ(quiz().folder(), QDir(out).absolutePath());

    TTabulkaMiest table;
    const bool stray =
        NACITAJBODY(table, QFile::encodeName(out + "/body.txt").toStdString(), nullptr);
    EXPECT_FALSE(stray);
    ASSERT_EQ(table.size(), towns.size());
    for (std::size_t i = 0; i < towns.size(); ++i) {
        EXPECT_EQ(QString::fromStdString(table[i]->NAZOV), towns[i].second);
        EXPECT_EQ(QPoint(table[i]->X, table[i]->Y), fitted.toFrame(towns[i].first));
    }
    const std::vector<engine::Finding> findings = engine::checkFolder(out);
    EXPECT_FALSE(engine::hasErrors(findings)) << engine::summary(findings).toStdString();

    const QImage blank = bmp(out + "/slepamapa.bmp");
    ASSERT_EQ(blank.size(), QSize(770, 580));
    for (int y = 0; y < 580; ++y) {
        for (int x = 0; x < 770; ++x) {
            const bool zone = ZISTIBOD(table, x, y) != ZIADNE_MESTO;
            if (zone)
                ASSERT_EQ(blank.pixel(x, y), engine::DOT_COLOUR) << x << ", " << y;
            else
                ASSERT_EQ(blank.pixel(x, y), fitted.image.pixel(x, y)) << x << ", " << y;
        }
    }
    for (int x = 0; x < 770; x += 7) {
        EXPECT_EQ(blank.pixel(x, 0), qRgb(255, 255, 255));
        EXPECT_EQ(blank.pixel(x, 579), qRgb(255, 255, 255));
    }
    const QImage full = bmp(out + "/cela.bmp");
    EXPECT_EQ(full, quiz().fullMap());
}

// Saved, opened again, saved again: the same places, the same pictures, byte for byte.
TEST_F(EditorTest, ASavedQuizOpensAsItWasSaved) {
    openPlainPicture();
    addPlace({100, 100}, QStringLiteral("Nitra"));
    addPlace({2, 577}, QStringLiteral("Roh"));
    addPlace({400, 300}, QStringLiteral("Ďumbier"));
    const QString out = folder.path("kviz");
    ASSERT_TRUE(QDir().mkpath(out));
    folderToChoose = out;
    ASSERT_TRUE(window->save());
    const QByteArray body = bytesOf(out + "/body.txt");
    EXPECT_EQ(body, QByteArray("Nitra\n100 100\nRoh\n2 577\nĎumbier\n400 300\n"));
    const QByteArray blank = bytesOf(out + "/slepamapa.bmp");
    const QByteArray full = bytesOf(out + "/cela.bmp");
    folder.write("kviz/poznamky.txt", "nechať");

    editor::EditorWindow again;
    again.dialogs = window->dialogs;
    ASSERT_TRUE(again.openPath(out));
    EXPECT_FALSE(again.quiz().isDirty());
    EXPECT_EQ(again.quiz().records(), window->quiz().records());
    EXPECT_TRUE(again.quiz().dots());
    EXPECT_EQ(again.quiz().blankMap(), window->quiz().blankMap());
    // The dots came off the picture: a place moved leaves none behind.
    for (const QPoint p : {QPoint(100, 100), QPoint(400, 300)})
        EXPECT_NE(again.quiz().picture().pixel(p), engine::DOT_COLOUR);
    again.refreshNow(); // the names are placed on another thread to tell
    EXPECT_TRUE(again.quiz().ownFullMap().isNull()) << "the full map is the names' own";
    again.quiz().movePlace(0, {101, 100});
    again.quiz().movePlace(0, {100, 100});
    ASSERT_TRUE(again.save());
    EXPECT_EQ(bytesOf(out + "/body.txt"), body);
    EXPECT_EQ(bytesOf(out + "/slepamapa.bmp"), blank);
    EXPECT_EQ(bytesOf(out + "/cela.bmp"), full);
    EXPECT_EQ(bytesOf(out + "/poznamky.txt"), QByteArray("nechať"));
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
}

// The bundled quiz, made by the map maker, opens with its dots taken off and its full map
// known as the names' own; saved unchanged elsewhere it comes out byte for byte the same.
TEST_F(EditorTest, TheBundledQuizSavesAsTheMapMakerMadeIt) {
    const QString bundled = QStringLiteral(KOLVARA_SOURCE_DIR "/data/slovensko");
    if (!QFileInfo::exists(bundled + "/body.txt"))
        GTEST_SKIP() << "no bundled map in the source tree";
    ASSERT_TRUE(window->openPath(bundled));
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    EXPECT_TRUE(quiz().dots());
    window->refreshNow(); // the names are placed on another thread to tell
    EXPECT_TRUE(quiz().ownFullMap().isNull());
    EXPECT_FALSE(quiz().isDirty());
    EXPECT_FALSE(engine::hasErrors(window->findings()));
    const QString out = folder.path("kopia");
    ASSERT_TRUE(QDir().mkpath(out));
    folderToChoose = out;
    ASSERT_TRUE(window->saveAs());
    for (const char* name : {"/body.txt", "/slepamapa.bmp", "/cela.bmp"})
        EXPECT_EQ(bytesOf(out + name), bytesOf(bundled + name)) << name;
}

// "Exportovať ako webovú stránku…" writes the page the map maker makes of the saved folder.
TEST_F(EditorTest, TheWebPageIsTheOneOfTheSavedQuiz) {
    const QString bundled = QStringLiteral(KOLVARA_SOURCE_DIR "/data/slovensko");
    if (!QFileInfo::exists(bundled + "/body.txt"))
        GTEST_SKIP() << "no bundled map in the source tree";
    ASSERT_TRUE(window->openPath(bundled));
    QString suggested;
    window->dialogs.chooseWebPage = [&](const QString& s) {
        suggested = s;
        return folder.path("stranka");
    };
    window->action(QStringLiteral("exportWeb"))->trigger();
    ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    EXPECT_EQ(QFileInfo(suggested).fileName(), QStringLiteral("slovensko.html"));
    engine::web::WebQuiz saved;
    ASSERT_EQ(engine::web::readWebQuiz(bundled, saved), QString());
    const QByteArray page = engine::web::webPage(saved);
    EXPECT_EQ(bytesOf(folder.path("stranka.html")), page);

    // Opened from a quiz file, the page is named after the file and is the same. (The three
    // files alone: a recipe's sources are not found from where a quiz file is unpacked.)
    ASSERT_TRUE(QDir().mkpath(folder.path("bez-receptu")));
    for (const char* name : {"/body.txt", "/slepamapa.bmp", "/cela.bmp"})
        ASSERT_TRUE(QFile::copy(bundled + name, folder.path("bez-receptu") + name));
    ASSERT_EQ(engine::packQuizFolder(folder.path("bez-receptu"), folder.path("slovensko.kolvara")),
              QString());
    ASSERT_TRUE(window->openPath(folder.path("slovensko.kolvara")));
    window->dialogs.chooseWebPage = [&](const QString& s) {
        suggested = s;
        return folder.path("zo-suboru.html");
    };
    window->action(QStringLiteral("exportWeb"))->trigger();
    ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    EXPECT_EQ(suggested, folder.path("slovensko.html"));
    EXPECT_EQ(bytesOf(folder.path("zo-suboru.html")), page);
}

// A save that cannot finish (here cela.bmp cannot be replaced) says why and leaves the
// earlier quiz whole; the edits stay unsaved.
TEST_F(EditorTest, AFailedSaveLeavesTheEarlierQuizWhole) {
    openPlainPicture();
    addPlace({100, 100}, QStringLiteral("Nitra"));
    const QString out = folder.path("kviz");
    ASSERT_TRUE(QDir().mkpath(out));
    folderToChoose = out;
    ASSERT_TRUE(window->save());
    const QByteArray body = bytesOf(out + "/body.txt");
    const QByteArray blank = bytesOf(out + "/slepamapa.bmp");
    ASSERT_TRUE(QFile::remove(out + "/cela.bmp"));
    ASSERT_TRUE(QDir().mkpath(out + "/cela.bmp/obsah"));

    addPlace({300, 300}, QStringLiteral("Trnava"));
    EXPECT_FALSE(window->save());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("nepodarilo uložiť")))
        << told.first().toStdString();
    EXPECT_EQ(bytesOf(out + "/body.txt"), body);
    EXPECT_EQ(bytesOf(out + "/slepamapa.bmp"), blank);
    EXPECT_TRUE(quiz().isDirty());
    const QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, (QStringList{"body.txt", "slepamapa.bmp"})) << left.join(' ').toStdString();
}

TEST_F(EditorTest, SavingWithErrorsAsksFirst) {
    openPlainPicture();
    addPlace({100, 100}, QStringLiteral("Nitra"));
    addPlace({103, 100}, QStringLiteral("Nitrianske Pravno"));
    // Nitrianske Pravno's point is in Nitra's zone only when it lies within 2 px.
    quiz().movePlace(1, {101, 100});
    const QString out = folder.path("kviz");
    ASSERT_TRUE(QDir().mkpath(out));
    folderToChoose = out;
    answers = {QMessageBox::Cancel};
    EXPECT_FALSE(window->save());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(QStringLiteral("1 chybu"))) << asked.first().toStdString();
    EXPECT_FALSE(QFile::exists(out + "/body.txt"));
    answers = {QMessageBox::Save};
    EXPECT_TRUE(window->save());
    EXPECT_TRUE(QFile::exists(out + "/body.txt"));
}

TEST_F(EditorTest, AnOwnFullMapIsFittedAndSaved) {
    openPlainPicture();
    addPlace({100, 100}, QStringLiteral("Nitra"));
    QImage own(400, 400, QImage::Format_RGB32);
    own.fill(Qt::yellow);
    pictureToChoose = writePicture("plna.png", own);
    window->action(QStringLiteral("ownFull"))->trigger();
    ASSERT_EQ(quiz().ownFullMap().size(), QSize(770, 580));
    EXPECT_EQ(quiz().fullMap().pixel(385, 290), QColor(Qt::yellow).rgb());
    EXPECT_EQ(quiz().fullMap().pixel(10, 290), qRgb(255, 255, 255)) << "fitted with a margin";
    EXPECT_EQ(quiz().fullMap().pixel(100, 100), engine::DOT_COLOUR);
    const QString out = folder.path("kviz");
    ASSERT_TRUE(QDir().mkpath(out));
    folderToChoose = out;
    ASSERT_TRUE(window->save());
    EXPECT_EQ(bmp(out + "/cela.bmp"), quiz().fullMap());

    editor::EditorWindow again;
    again.dialogs = window->dialogs;
    ASSERT_TRUE(again.openFolder(out));
    EXPECT_EQ(again.quiz().ownFullMap(), quiz().fullMap()) << "kept as the teacher's own";
}

// A teacher's own full map with Trnava's name written beside Nitra's dot: the findings say
// so, and a click on the finding selects Nitra, where the names stand. Moving Trnava's dot
// under its name ends the doubt.
TEST_F(EditorTest, AnOwnFullMapWithANameAtTheWrongDot) {
    const QString shelf = QStringLiteral(KOLVARA_SOURCE_DIR "/data/sk-krajske-mesta/");
    const QString out = folder.path("vlastna");
    ASSERT_TRUE(QDir().mkpath(out));
    for (const char* file : {"body.txt", "slepamapa.bmp"})
        ASSERT_TRUE(QFile::copy(shelf + QLatin1String(file), out + "/" + QLatin1String(file)));
    // Nitra's dot is at (179, 360); Trnava's (115, 345) is left without a name.
    QImage own = bmp(shelf + "slepamapa.bmp");
    {
        QPainter painter(&own);
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(13);
        painter.setFont(font);
        painter.setPen(QColor(0x5A, 0x2E, 0x0C));
        painter.drawText(QPoint(188, 365), QStringLiteral("Nitra"));
        painter.drawText(QPoint(130, 365), QStringLiteral("Trnava"));
    }
    ASSERT_TRUE(own.save(out + "/cela.bmp", "BMP"));
    ASSERT_TRUE(window->openFolder(out));
    ASSERT_FALSE(quiz().ownFullMap().isNull());
    const QString doubt = QStringLiteral("môže patriť miestu „Trnava“");
    ASSERT_TRUE(clickFinding(doubt)) << window->findingsList()->count() << " findings";
    EXPECT_EQ(rows().at(window->list()->currentIndex().row()), QStringLiteral("Nitra 179 360"));
    dragPixel({115, 345}, {137, 374});
    EXPECT_FALSE(clickFinding(doubt)) << "Trnava's dot is now under its name";
}

// Quirks of a body.txt made by hand: each a finding with a mend one click away. The places
// keep their points.
struct Quirk {
    const char* name;
    std::string body;
    const char* finding;
    std::vector<std::pair<std::string, QPoint>> mended;
    QByteArray saved;
    const char* told = nullptr; // a fragment of the message on opening; none without
};

void PrintTo(const Quirk& q, std::ostream* os) {
    *os << q.name;
}

// The text as Windows Notepad saves "Unicode": UTF-16 little-endian with its byte-order mark.
std::string utf16(const char* text) {
    std::string out = "\xFF\xFE";
    for (const QChar c : QString::fromUtf8(text)) {
        out += static_cast<char>(c.unicode() & 0xFF);
        out += static_cast<char>(c.unicode() >> 8);
    }
    return out;
}

class EditorQuirk : public EditorTest, public ::testing::WithParamInterface<Quirk> {};

TEST_P(EditorQuirk, IsShownAndMendedInOneClick) {
    const Quirk& q = GetParam();
    const QString dir = folder.path("stary");
    ASSERT_TRUE(QDir().mkpath(dir));
    folder.write("stary/body.txt", q.body);
    folder.writeMap("stary/slepamapa.bmp", QColor(200, 230, 200));
    folder.writeMap("stary/cela.bmp", QColor(230, 200, 200));
    ASSERT_TRUE(window->openFolder(dir));
    if (q.told) {
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.first().contains(QString::fromUtf8(q.told))) << told.first().toStdString();
    } else {
        EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    }
    EXPECT_FALSE(window->quiz().dots()) << "a picture without dots keeps having none";

    QListWidget* list = window->findingsList();
    QListWidgetItem* mend = nullptr;
    bool found = false;
    for (int i = 0; i < list->count(); ++i) {
        found = found || list->item(i)->text().contains(QString::fromUtf8(q.finding));
        if (list->item(i)->text().startsWith(QStringLiteral("Opraviť")))
            mend = list->item(i);
    }
    EXPECT_TRUE(found) << "no finding with: " << q.finding;
    ASSERT_NE(mend, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(mend).center());
    window->refreshNow();
    ASSERT_EQ(quiz().count(), static_cast<int>(q.mended.size()));
    for (std::size_t i = 0; i < q.mended.size(); ++i) {
        EXPECT_EQ(quiz().place(static_cast<int>(i)).name, q.mended[i].first);
        EXPECT_EQ(quiz().place(static_cast<int>(i)).pos, q.mended[i].second);
    }
    for (int i = 0; i < list->count(); ++i)
        EXPECT_FALSE(list->item(i)->text().startsWith(QStringLiteral("Opraviť")));
    EXPECT_TRUE(quiz().isDirty());
    ASSERT_TRUE(window->save());
    EXPECT_EQ(bytesOf(dir + "/body.txt"), q.saved);
    quiz().undoStack()->undo();
    EXPECT_FALSE(quiz().quirks() == editor::BodyQuirks{}) << "the mend is undone";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, EditorQuirk, ::testing::Values(
    Quirk{"StrayRecord", "Nitra\n100 100\nTrnava\n200 200\n\n", "prázdnym riadkom",
          {{"Nitra", {100, 100}}, {"Trnava", {200, 200}}},
          "Nitra\n100 100\nTrnava\n200 200\n"},
    Quirk{"ByteOrderMark", "\xEF\xBB\xBFNitra\r\n100 100\r\n", "BOM",
          {{"Nitra", {100, 100}}}, "Nitra\n100 100\n"},
    Quirk{"Windows1250", "Ko\x9A" "ice\n600 300\n\x8Eilina\n300 120\n", "UTF-8",
          {{"Košice", {600, 300}}, {"Žilina", {300, 120}}},
          "Košice\n600 300\nŽilina\n300 120\n"},
    Quirk{"Utf16", utf16("Košice\r\n600 300\r\nŽilina\r\n300 120\r\n"), "UTF-16",
          {{"Košice", {600, 300}}, {"Žilina", {300, 120}}},
          "Košice\n600 300\nŽilina\n300 120\n", "UTF-16"}),
    [](const auto& p) { return std::string(p.param.name); });
// clang-format on

TEST_F(EditorTest, AMalformedNumberGetsTheQuizsMessageAndTheRecordsBeforeIt) {
    const QString dir = folder.path("zly");
    ASSERT_TRUE(QDir().mkpath(dir));
    folder.write("zly/body.txt", "Nitra\n100 100\nTrnava\n200 2x0\nSenica\n1 1\n");
    folder.writeMap("zly/slepamapa.bmp", QColor(200, 230, 200));
    folder.writeMap("zly/cela.bmp", QColor(230, 200, 200));
    ASSERT_TRUE(window->openFolder(dir));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("„Invalid input“")))
        << told.first().toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("riadok 4"))) << told.first().toStdString();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Nitra 100 100")});
}

// A last line of megabytes without a point is named (cut short), not called an empty line.
TEST_F(EditorTest, ALongLastLineWithoutAPointIsNamedNotCalledEmpty) {
    const QString dir = folder.path("dlhy");
    ASSERT_TRUE(QDir().mkpath(dir));
    folder.write("dlhy/body.txt", "Nitra\n100 100\n" + std::string(20 << 20, 'x'));
    folder.writeMap("dlhy/slepamapa.bmp", QColor(200, 230, 200));
    folder.writeMap("dlhy/cela.bmp", QColor(230, 200, 200));
    ASSERT_TRUE(window->openFolder(dir));
    const std::vector<engine::Finding>& findings = window->findings();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_TRUE(findings[0].text.startsWith(QStringLiteral("body.txt končí riadkom „") +
                                            QString(100, QLatin1Char('x')) + "…“"))
        << findings[0].text.left(300).toStdString();
    EXPECT_EQ(findings[0].mend, engine::Mend::None);
}

// A blank map of another size is shown as the quiz shows it, from its top-left corner, with
// the checker's finding until the editor saves it at the frame's size.
TEST_F(EditorTest, APictureOfAnotherSizeIsAFindingUntilSaved) {
    const QString dir = folder.path("iny");
    ASSERT_TRUE(QDir().mkpath(dir));
    folder.write("iny/body.txt", "Nitra\n100 100\n");
    folder.writeMap("iny/slepamapa.bmp", QColor(200, 230, 200), 800, 600);
    folder.writeMap("iny/cela.bmp", QColor(230, 200, 200));
    ASSERT_TRUE(window->openFolder(dir));
    const auto mentions = [&](const char* text) {
        const std::vector<engine::Finding>& f = window->findings();
        return std::any_of(f.begin(), f.end(), [&](const engine::Finding& x) {
            return x.text.contains(QString::fromUtf8(text));
        });
    };
    EXPECT_TRUE(mentions("800 × 600"));
    EXPECT_EQ(quiz().picture().size(), QSize(770, 580));
    EXPECT_EQ(quiz().picture().pixel(769, 579), qRgb(200, 230, 200));
    ASSERT_TRUE(window->save());
    window->refreshNow();
    EXPECT_FALSE(mentions("800 × 600"));
    EXPECT_EQ(QImage(dir + "/slepamapa.bmp").size(), QSize(770, 580));
}

// The mend of a blank map of another size: both pictures fitted into the frame, each place
// moved with its picture, in one step that undo takes back.
TEST_F(EditorTest, APictureOfAnotherSizeIsFittedWithItsPlacesInOneClick) {
    const QString dir = folder.path("velky");
    ASSERT_TRUE(QDir().mkpath(dir));
    folder.write("velky/body.txt", "Stred\n500 375\nRoh\n990 740\n");
    const QImage original = patternPicture(1000, 750);
    ASSERT_TRUE(original.save(dir + "/slepamapa.bmp", "BMP"));
    folder.writeMap("velky/cela.bmp", QColor(230, 200, 200), 1000, 750);
    ASSERT_TRUE(window->openFolder(dir));
    QListWidget* list = window->findingsList();
    QListWidgetItem* fit = nullptr;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().contains(QStringLiteral("prispôsobiť obrázky rámu")))
            fit = list->item(i);
    }
    ASSERT_NE(fit, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(fit).center());

    const engine::FittedPicture fitted = engine::fitPicture(original, Qt::white);
    EXPECT_EQ(quiz().place(0).pos, fitted.toFrame({500, 375}));
    EXPECT_EQ(quiz().place(1).pos, fitted.toFrame({990, 740}));
    EXPECT_EQ(quiz().picture(), fitted.image);
    EXPECT_EQ(quiz().ownFullMap().size(), QSize(770, 580));
    EXPECT_EQ(quiz().ownFullMap().pixel(385, 0), qRgb(255, 255, 255)) << "fitted with a margin";
    EXPECT_EQ(window->fitStatus(), QStringLiteral("zmenšené na 770 × 578, okraje 1 px"));
    for (int i = 0; i < list->count(); ++i)
        EXPECT_FALSE(list->item(i)->text().contains(QStringLiteral("1000 × 750")));
    quiz().undoStack()->undo();
    EXPECT_EQ(quiz().place(0).pos, QPoint(500, 375));
    EXPECT_FALSE(quiz().isDirty());
}

struct BadPicture {
    const char* name;
    const char* file;
    QByteArray bytes;
    const char* message;
};

void PrintTo(const BadPicture& b, std::ostream* os) {
    *os << b.name;
}

// A PNG header that claims 100 000 × 100 000 pixels, with no pixel data behind it.
QByteArray hugePng() {
    return pngHeader(100000, 100000);
}

class EditorBadPicture : public EditorTest, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(EditorBadPicture, IsRefusedAndTheEditorStaysUsable) {
    const BadPicture& b = GetParam();
    folder.write(b.file, b.bytes.toStdString());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(window->openPath(folder.path(b.file)));
    EXPECT_LT(timer.elapsed(), 5000);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(folder.path(b.file))) << told.first().toStdString();
    EXPECT_TRUE(told.first().contains(QString::fromUtf8(b.message))) << told.first().toStdString();
    EXPECT_FALSE(quiz().hasPicture());
    openPlainPicture();
    addPlace({50, 50}, QStringLiteral("Ešte to ide"));
    EXPECT_EQ(quiz().count(), 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, EditorBadPicture, ::testing::Values(
    BadPicture{"TextNamedPng", "mapa.png", "toto nie je obrázok\n", "nie je obrázok"},
    BadPicture{"CutPng", "mapa2.png", QByteArray("\x89PNG\r\n\x1a\n\x00\x00", 10), "nedá prečítať"},
    BadPicture{"HugeHeader", "obrovsky.png", hugePng(), "príliš veľký"}),
    [](const auto& p) { return std::string(p.param.name); });
// clang-format on

TEST_F(EditorTest, TryStartsTheQuizInTheSavedFolder) {
    const QString bin = folder.path("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    folder.write("bin/kolvara", "#!/bin/sh\npwd > spustene.txt\n");
    QFile::setPermissions(folder.path("bin/kolvara"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    EXPECT_EQ(editor::EditorWindow::quizProgram(), folder.path("bin/kolvara"));

    openPlainPicture();
    addPlace({100, 100}, QStringLiteral("Nitra"));
    const QString out = folder.path("kviz");
    ASSERT_TRUE(QDir().mkpath(out));
    folderToChoose = out;
    window->action(QStringLiteral("try"))->trigger();
    qputenv("PATH", path);
    EXPECT_FALSE(quiz().isDirty()) << "saved first";
    const QByteArray expected = QFile::encodeName(QDir(out).canonicalPath());
    for (int waited = 0; waited < 5000 && bytesOf(out + "/spustene.txt").trimmed() != expected;
         waited += 20)
        QTest::qWait(20);
    EXPECT_EQ(bytesOf(out + "/spustene.txt").trimmed(), expected);
}

} // namespace

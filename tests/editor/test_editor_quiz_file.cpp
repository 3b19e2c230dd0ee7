// SPDX-License-Identifier: GPL-3.0-or-later
// The editor and the quiz file: saved as NAME.kolvara, read back by the quiz's own reader
// from where the opener unpacks it, opened again by a drop and saved into the same file.
#include "editor_fixture.h"

#include "engine/quiz/check.h"
#include "engine/quiz/quiz_cache.h"

#include "atlas/body_reader.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file dropped on the window from a file manager.
bool drop(QWidget* window, const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &dropped);
    return dropped.isAccepted();
}

class EditorQuizFile : public EditorTest {
protected:
    EditorQuizFile() { qputenv("XDG_CACHE_HOME", QFile::encodeName(folder.path("cache"))); }
    ~EditorQuizFile() override { qunsetenv("XDG_CACHE_HOME"); }
};

TEST_F(EditorQuizFile, SavedAsAFileTheQuizReadsItAndADropOpensItAgain) {
    openPlainPicture();
    addPlace({100, 100}, QStringLiteral("Nitra"));
    addPlace({400, 300}, QStringLiteral("Ďumbier"));
    addPlace({700, 500}, QStringLiteral("Štúrovo"));
    const QString file = folder.path("Môj kvíz.kolvara");
    folderToChoose = file;
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    EXPECT_FALSE(quiz().isDirty());
    EXPECT_EQ(quiz().folder(), file);
    EXPECT_TRUE(window->windowTitle().contains("Môj kvíz.kolvara"));

    // Where the opener unpacks it, the quiz's own reader finds the places and the checker
    // no fault.
    const engine::UnpackedQuiz unpacked = engine::unpackQuizFile(file);
    ASSERT_TRUE(unpacked.ok()) << unpacked.error.toStdString();
    EXPECT_TRUE(unpacked.folder.startsWith(folder.path("cache/kolvara/")));
    TTabulkaMiest table;
    NACITAJBODY(table, QFile::encodeName(unpacked.folder + "/body.txt").toStdString(), nullptr);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1]->NAZOV, "Ďumbier");
    EXPECT_EQ(QPoint(table[2]->X, table[2]->Y), QPoint(700, 500));
    const std::vector<engine::Finding> findings = engine::checkFolder(unpacked.folder);
    EXPECT_FALSE(engine::hasErrors(findings)) << engine::summary(findings).toStdString();

    // Dropped on another window: the same quiz, and a save goes back into the file.
    editor::EditorWindow again;
    again.dialogs = window->dialogs;
    ASSERT_TRUE(drop(&again, file));
    ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    EXPECT_EQ(again.quiz().records(), window->quiz().records());
    EXPECT_EQ(again.quiz().blankMap(), window->quiz().blankMap());
    EXPECT_FALSE(again.quiz().isDirty());
    EXPECT_EQ(again.quiz().folder(), file);
    const QByteArray before = bytesOf(file);
    again.quiz().movePlace(0, {120, 110});
    ASSERT_TRUE(again.save());
    EXPECT_NE(bytesOf(file), before);
    const engine::UnpackedQuiz moved = engine::unpackQuizFile(file);
    ASSERT_TRUE(moved.ok());
    EXPECT_TRUE(bytesOf(moved.folder + "/body.txt").startsWith("Nitra\n120 110\n"));
    // Nothing beside it: the file is put together elsewhere and renamed into place.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name).join(' '),
              "Môj kvíz.kolvara mapa.png");
}

TEST_F(EditorQuizFile, AFileThatIsNoQuizIsRefusedNamingIt) {
    openPlainPicture();
    addPlace({100, 100}, QStringLiteral("Nitra"));
    folder.write("zly.kolvara", "PK\3\4 nothing more");
    ASSERT_TRUE(drop(window.get(), folder.path("zly.kolvara")));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Súbor " + QDir::toNativeSeparators(folder.path("zly.kolvara")) +
                                   " nie je kvíz Kolvara: "))
        << told[0].toStdString();
    EXPECT_EQ(quiz().count(), 1) << "the quiz being edited stays";
    EXPECT_FALSE(QDir(folder.path("cache/kolvara")).exists() &&
                 !QDir(folder.path("cache/kolvara")).isEmpty());
}

} // namespace

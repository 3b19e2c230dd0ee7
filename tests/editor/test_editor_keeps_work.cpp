// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's work kept whole: a picture the editor cannot read is never replaced without a
// question, a save is all or nothing (and finished by the next open after a kill), a mend
// keeps the edits made since opening, a name stays one line.
#include "editor_fixture.h"

#include "engine/quiz/check.h"
#include "engine/quiz/folder_save.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <map>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

std::map<QString, QByteArray> folderState(const QString& folder) {
    std::map<QString, QByteArray> state;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        state[name] = bytesOf(QDir(folder).filePath(name));
    return state;
}

bool anyFinding(const std::vector<engine::Finding>& findings, const QString& text,
                engine::Finding::Severity severity) {
    return std::any_of(findings.begin(), findings.end(), [&](const engine::Finding& f) {
        return f.severity == severity && f.text.contains(text);
    });
}

// slepamapa.bmp that no loader reads beside a good cela.bmp of the teacher's own: an error
// finding, the full map is that cela.bmp, and a save asks before it writes the white one.
TEST_F(EditorTest, AnUnreadableBlankMapIsAnErrorAndTheFullMapStaysTheTeachers) {
    const QString dir = folder.path("kviz");
    ASSERT_TRUE(QDir().mkpath(dir));
    folder.write("kviz/body.txt", "Nitra\n100 100\n");
    folder.write("kviz/slepamapa.bmp", "BM to nie je obrázok");
    QImage own(770, 580, QImage::Format_RGB32);
    own.fill(qRgb(230, 200, 200));
    ASSERT_TRUE(own.save(dir + "/cela.bmp", "BMP"));
    const auto before = folderState(dir);

    ASSERT_TRUE(window->openFolder(dir));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("Slepá mapa sa nedá načítať")));
    window->refreshNow();
    EXPECT_TRUE(anyFinding(window->findings(), QStringLiteral("slepamapa.bmp"),
                           engine::Finding::Severity::Error));
    ASSERT_FALSE(quiz().ownFullMap().isNull()) << "cela.bmp is read on its own";
    EXPECT_EQ(quiz().fullMap().pixel(400, 400), qRgb(230, 200, 200));

    quiz().movePlace(0, {120, 100});
    answers = {QMessageBox::Cancel};
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(QStringLiteral("1 chybu"))) << asked.first().toStdString();
    EXPECT_EQ(folderState(dir), before) << "nothing written without the teacher's yes";

    answers = {QMessageBox::Save};
    ASSERT_TRUE(window->save());
    const QImage saved(dir + "/cela.bmp", "BMP");
    EXPECT_EQ(saved.pixel(400, 400), qRgb(230, 200, 200)) << "the teacher's full map, not white";
    EXPECT_EQ(saved.pixel(120, 100), engine::DOT_COLOUR);
    window->refreshNow();
    EXPECT_FALSE(engine::hasErrors(window->findings())) << "the folder has its blank map now";
}

// A save over an earlier quiz whose rename fails at any of its steps (the file looks
// writable): the folder is exactly the earlier quiz, no temporary file stays, the edits stay
// unsaved and the message is true.
class EditorFailedRename : public EditorTest, public ::testing::WithParamInterface<int> {
protected:
    // A quiz of Nitra, saved in kviz/.
    QString savedThenEdited() {
        openPlainPicture();
        addPlace({100, 100}, QStringLiteral("Nitra"));
        const QString out = folder.path("kviz");
        EXPECT_TRUE(QDir().mkpath(out));
        folderToChoose = out;
        EXPECT_TRUE(window->save());
        return out;
    }
};

TEST_P(EditorFailedRename, LeavesTheEarlierQuizExactly) {
    const QString out = savedThenEdited();
    const auto before = folderState(out);
    int count = 0;
    window->rename = [&](const QString& from, const QString& to) {
        if (count++ == GetParam()) {
            errno = EIO;
            return false;
        }
        return engine::renameFile(from, to);
    };
    addPlace({300, 300}, QStringLiteral("Trnava"));
    EXPECT_FALSE(window->save());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("ostali bez zmeny")))
        << told.first().toStdString();
    EXPECT_EQ(folderState(out), before);
    EXPECT_TRUE(quiz().isDirty());
    window->rename = engine::renameFile;
    EXPECT_TRUE(window->save());
    EXPECT_EQ(bytesOf(out + "/body.txt"), QByteArray("Nitra\n100 100\nTrnava\n300 300\n"));
}

// Each of the three files is set aside, then replaced: six renames.
INSTANTIATE_TEST_SUITE_P(Steps, EditorFailedRename, ::testing::Range(0, 6));

// The editor killed between two renames of a save: the next open finishes the save, says
// so, and shows the quiz as it was saved.
TEST_F(EditorFailedRename, ASaveCutShortIsFinishedWhenTheFolderOpens) {
    const QString out = savedThenEdited();
    addPlace({300, 300}, QStringLiteral("Trnava"));
    struct Killed {};
    int count = 0;
    window->rename = [&](const QString& from, const QString& to) {
        if (count++ == 3)
            throw Killed{};
        return engine::renameFile(from, to);
    };
    EXPECT_THROW(window->save(), Killed);
    window->rename = engine::renameFile;
    EXPECT_TRUE(QFile::exists(out + "/" + engine::SAVE_RECORD));

    editor::EditorWindow again;
    again.dialogs = window->dialogs;
    ASSERT_TRUE(again.openFolder(out));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("dokončilo"))) << told.first().toStdString();
    EXPECT_EQ(again.quiz().count(), 2);
    EXPECT_EQ(bytesOf(out + "/body.txt"), QByteArray("Nitra\n100 100\nTrnava\n300 300\n"));
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"body.txt", "cela.bmp", "slepamapa.bmp"}));
}

// Names in Windows-1250, a place moved and one added before the mend: the mend converts the
// names as they are now.
TEST_F(EditorTest, ConvertingTheNamesKeepsTheEditsSinceOpening) {
    const QString dir = folder.path("stary");
    ASSERT_TRUE(QDir().mkpath(dir));
    folder.write("stary/body.txt", "Ko\x9A"
                                   "ice\n600 300\n\x8Eilina\n300 120\n");
    folder.writeMap("stary/slepamapa.bmp", QColor(200, 230, 200));
    folder.writeMap("stary/cela.bmp", QColor(230, 200, 200));
    ASSERT_TRUE(window->openFolder(dir));
    dragPixel({600, 300}, {610, 305});
    addPlace({400, 400}, QStringLiteral("Nitra"));
    ASSERT_TRUE(clickFinding(QStringLiteral("Opraviť: previesť názvy do UTF-8")));
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("Košice 610 305"), QStringLiteral("Žilina 300 120"),
                           QStringLiteral("Nitra 400 400")}));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rows().size(), 3) << "the mend is one step";
    EXPECT_EQ(rows().last(), QStringLiteral("Nitra 400 400"));
}

// A file in UTF-16: its records come from the file again, the place added since stays.
TEST_F(EditorTest, ConvertingAUtf16FileKeepsAnAddedPlace) {
    const QString dir = folder.path("stary");
    ASSERT_TRUE(QDir().mkpath(dir));
    std::string utf16 = "\xFF\xFE";
    for (const QChar c : QStringLiteral("Košice\r\n600 300\r\n")) {
        utf16 += static_cast<char>(c.unicode() & 0xFF);
        utf16 += static_cast<char>(c.unicode() >> 8);
    }
    folder.write("stary/body.txt", utf16);
    folder.writeMap("stary/slepamapa.bmp", QColor(200, 230, 200));
    folder.writeMap("stary/cela.bmp", QColor(230, 200, 200));
    ASSERT_TRUE(window->openFolder(dir));
    addPlace({400, 400}, QStringLiteral("Nitra"));
    quiz().mend(engine::Mend::ConvertToUtf8);
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("Košice 600 300"), QStringLiteral("Nitra 400 400")}));
}

// A line break pasted into the name field is refused; a name given one some other way is an
// error of the checker, which the save asks about, and the writer still refuses it.
TEST_F(EditorTest, ANameStaysOneLine) {
    openPlainPicture();
    clickPixel({200, 200});
    QLineEdit* field = map()->nameField();
    ASSERT_NE(field, nullptr);
    QApplication::clipboard()->setText(QStringLiteral("Banská\nBystrica"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(field->text().contains(QLatin1Char('\n')));
    typeText(field, QStringLiteral("Zvolen"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(quiz().count(), 1);
    EXPECT_EQ(quiz().place(0).name, "Zvolen");

    EXPECT_FALSE(quiz().setData(quiz().index(0, 0), QStringLiteral("Zvo\nlen"), Qt::EditRole));
    quiz().renamePlace(0, "Zvo\nlen");
    window->refreshNow();
    EXPECT_TRUE(anyFinding(window->findings(), QStringLiteral("koniec riadka"),
                           engine::Finding::Severity::Error));
    const QString out = folder.path("kviz");
    ASSERT_TRUE(QDir().mkpath(out));
    folderToChoose = out;
    answers = {QMessageBox::Save};
    EXPECT_FALSE(window->save());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("koniec riadka")));
    EXPECT_FALSE(QFile::exists(out + "/body.txt"));
}

// More places than the editor can handle: a clear message, and nothing opened.
TEST_F(EditorTest, AQuizOfTooManyPlacesIsRefusedClearly) {
    const QString dir = folder.path("obrovsky");
    ASSERT_TRUE(QDir().mkpath(dir));
    std::string body;
    for (int i = 0; i <= 100000; ++i)
        body += "M" + std::to_string(i) + "\n" + std::to_string(i % 770) + " " +
                std::to_string(i / 770 % 580) + "\n";
    folder.write("obrovsky/body.txt", body);
    folder.writeMap("obrovsky/slepamapa.bmp", QColor(200, 230, 200));
    folder.writeMap("obrovsky/cela.bmp", QColor(230, 200, 200));
    EXPECT_FALSE(window->openFolder(dir));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("najviac"))) << told.first().toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("100\u00A0001")))
        << told.first().toStdString();
    EXPECT_FALSE(quiz().hasPicture());
}

} // namespace

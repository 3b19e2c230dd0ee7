// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's own standard dialogs, as a teacher meets them: every button and label in
// Slovak (Qt's own translation), and the folder chooser of "Uložiť ako…" makes the folder
// typed into it.
#include "editor_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <functional>

namespace {

// The texts of the buttons and labels of the dialog that the call opens, which is then
// handed to `then` (closed when there is none).
QStringList textsOfDialog(const std::function<void()>& open,
                          const std::function<void(QDialog*)>& then = {}) {
    QStringList texts;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
            if (b->isVisible() && !b->text().isEmpty())
                texts << b->text().remove(QLatin1Char('&'));
        }
        for (const QLabel* l : dialog->findChildren<QLabel*>()) {
            if (l->isVisible() && !l->text().isEmpty())
                texts << l->text().remove(QLatin1Char('&'));
        }
        if (then)
            then(dialog);
        else
            dialog->done(QDialog::Rejected);
    });
    poll.start();
    open();
    return texts;
}

struct DialogCase {
    const char* name;
    std::function<void(editor::EditorWindow&)> open;
    QStringList slovak; // among the texts
};

class EditorDialog : public EditorTest, public ::testing::WithParamInterface<DialogCase> {};

// English words of Qt's standard dialogs, none of which may show.
const QStringList ENGLISH = {"Save",
                             "Discard",
                             "Cancel",
                             "Open",
                             "Choose",
                             "Yes",
                             "No",
                             "Look in:",
                             "File name:",
                             "Files of type:",
                             "Directory:",
                             "Close",
                             "Don't Save",
                             "Basic colors",
                             "Custom colors",
                             "Pick Screen Color",
                             "Add to Custom Colors",
                             "Hue:",
                             "Sat:"};

TEST_P(EditorDialog, SpeaksSlovak) {
    // The window's own dialogs, not the fixture's answers.
    editor::EditorWindow plain;
    plain.show();
    const QStringList texts = textsOfDialog([&] { GetParam().open(plain); });
    ASSERT_FALSE(texts.isEmpty()) << "no dialog opened";
    for (const QString& english : ENGLISH)
        EXPECT_FALSE(texts.contains(english))
            << english.toStdString() << " in " << texts.join(" | ").toStdString();
    for (const QString& slovak : GetParam().slovak)
        EXPECT_TRUE(texts.contains(slovak))
            << slovak.toStdString() << " not in " << texts.join(" | ").toStdString();
}

using Buttons = QMessageBox::StandardButtons;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dialogs, EditorDialog, ::testing::Values(
    DialogCase{"UnsavedChanges", [](editor::EditorWindow& w) {
        w.dialogs.ask(QStringLiteral("Kvíz má neuložené zmeny. Uložiť ich?"),
                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel); },
        {"Uložiť", "Zahodiť", "Zrušiť"}},
    DialogCase{"ReplaceAQuiz", [](editor::EditorWindow& w) {
        w.dialogs.ask(QStringLiteral("Nahradiť?"), QMessageBox::Yes | QMessageBox::No); },
        {"Áno", "Nie"}},
    DialogCase{"SaveWithErrors", [](editor::EditorWindow& w) {
        w.dialogs.ask(QStringLiteral("Uložiť aj tak?"), QMessageBox::Save | QMessageBox::Cancel); },
        {"Uložiť", "Zrušiť"}},
    DialogCase{"Message", [](editor::EditorWindow& w) {
        w.dialogs.tell(QStringLiteral("Kvíz sa nepodarilo uložiť.")); }, {"OK"}},
    DialogCase{"SaveFolder", [](editor::EditorWindow& w) { w.dialogs.chooseFolder(); }, {"Uložiť sem", "Zrušiť", "Priečinok:"}},
    DialogCase{"SaveQuizFile", [](editor::EditorWindow& w) { w.dialogs.chooseQuizFile(); }, {"Uložiť", "Zrušiť", "Názov súboru:"}},
    DialogCase{"Picture", [](editor::EditorWindow& w) { w.dialogs.choosePicture(); }, {"Otvoriť", "Zrušiť", "Názov súboru:", "Hľadať v:"}},
    DialogCase{"Quiz", [](editor::EditorWindow& w) { w.dialogs.chooseQuiz(); }, {"Otvoriť", "Zrušiť", "Názov súboru:", "Hľadať v:"}},
    DialogCase{"Colour", [](editor::EditorWindow& w) { w.dialogs.chooseColour(Qt::white); }, {"Zrušiť", "Vybrať farbu z obrazovky", "Základné farby"}}),
    [](const auto& p) { return std::string(p.param.name); });
// clang-format on

// "Uložiť ako…": a new folder's name typed into the chooser is made and taken; an existing
// one is taken as it is.
TEST_F(EditorTest, TheSaveFolderChooserMakesTheFolderTyped) {
    editor::EditorWindow plain;
    plain.show();
    const auto typeInto = [&](const QString& typed) {
        QString chosen;
        textsOfDialog([&] { chosen = plain.dialogs.chooseFolder(); },
                      [&](QDialog* dialog) {
                          auto* name =
                              dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                          ASSERT_NE(name, nullptr);
                          name->setText(typed);
                          QTest::keyClick(name, Qt::Key_Return);
                      });
        return QDir(chosen).absolutePath();
    };
    const QString fresh = folder.path("nove kvizy/Orava");
    EXPECT_EQ(typeInto(fresh), QDir(fresh).absolutePath());
    EXPECT_TRUE(QFileInfo(fresh).isDir());
    EXPECT_EQ(typeInto(fresh), QDir(fresh).absolutePath()) << "now it exists";
}

} // namespace

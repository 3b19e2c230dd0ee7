// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown of the real window, with good, missing and broken data files.
#include "support/window_fixture.h"
#include "toolkit/error_dialog.h"
#include "toolkit/errors.h"
#include "window/stav_hry.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const std::string DVE_MESTA = "Nitra\n100 100\nBytča\n200 150\n";

class Start : public WindowTest {};

TEST_F(Start, WithAllFilesShowsBlankMapListAndKeepsFullMap) {
    start(DVE_MESTA);
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join("\n").toStdString();
    EXPECT_TRUE(showsBlankMapAt(0, 0));
    EXPECT_TRUE(showsBlankMapAt(769, 579));
    EXPECT_EQ(rows(), (QStringList{"Bytča", "Nitra"}));
    ASSERT_EQ(POLEM.size(), 2u);
    EXPECT_EQ(POLEM[0]->NAZOV, "Nitra");
    ASSERT_TRUE(CELA && !CELA->empty());
    for (QPushButton* b :
         {form->Button1, form->Button2, form->Button3, form->Button4, form->Button5, form->Button6})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(form->Timer1->enabled());
    EXPECT_EQ(form->Timer1->interval(), 10);
}

// Each broken folder: the single message shown, and what the window holds after OK.
struct Rozbite {
    const char* popis;
    bool blank, body, full; // which files exist (good ones)
    std::string bodyText;   // body.txt when it exists
    const char* badPicture; // a picture file written as text instead, or null
    QString message;        // expected dialog text (a fragment)
    int rowsAfter;
    bool blankShown, fullLoaded;
};

class RozbityPriecinok : public WindowTest, public ::testing::WithParamInterface<Rozbite> {};

TEST_P(RozbityPriecinok, ReportsOnceAndOpensWithWhatWasBuilt) {
    const Rozbite& p = GetParam();
    SCOPED_TRACE(p.popis);
    if (p.blank)
        folder.writeMap("slepamapa.bmp", QColor::fromRgb(DataFolder::BLANK));
    if (p.full)
        folder.writeMap("cela.bmp", QColor::fromRgb(DataFolder::FULL));
    if (p.body)
        folder.write("body.txt", p.bodyText);
    if (p.badPicture)
        folder.write(p.badPicture, "BM not really a bitmap");
    open();
    ASSERT_EQ(dialogs.size(), 1) << dialogs.join("\n").toStdString();
    EXPECT_TRUE(dialogs[0].contains(p.message)) << dialogs[0].toStdString();
    EXPECT_EQ(form->ListBox1->count(), p.rowsAfter);
    EXPECT_EQ(showsBlankMapAt(300, 300), p.blankShown);
    if (!p.blankShown) {
        EXPECT_EQ(pixel(300, 300), toolkit::clWhite);
        EXPECT_EQ(form->Image1->grab().toImage().pixelColor(300, 300), QColor(Qt::white));
    }
    EXPECT_EQ(CELA != nullptr && !CELA->empty(), p.fullLoaded);
    EXPECT_TRUE(form->isVisible());
    // The window stays usable: every mode can be chosen and the map clicked.
    for (QPushButton* b : {form->Button1, form->Button5, form->Button2, form->Button3,
                           form->Button4, form->Button2}) {
        click(b);
        clickMap(100, 100);
    }
    close(); // and closes cleanly
}

INSTANTIATE_TEST_SUITE_P(
    Priecinky, RozbityPriecinok,
    ::testing::Values(Rozbite{"no data files at all", false, false, false, "", nullptr,
                              "slepamapa.bmp", 0, false, false},
                      Rozbite{"body.txt missing", true, false, true, "", nullptr, "File not found",
                              0, true, false},
                      Rozbite{"malformed body.txt stops start-up before the list", true, true, true,
                              "Nitra\n1 2\nTrnava\nx y\n", nullptr, "Invalid input", 0, true,
                              false},
                      Rozbite{"blank map is not a bitmap", false, true, true, DVE_MESTA,
                              "slepamapa.bmp", "nie je platný obrázok BMP", 0, false, false},
                      Rozbite{"full map is not a bitmap", true, true, false, DVE_MESTA, "cela.bmp",
                              "cela.bmp", 2, true, false},
                      Rozbite{"full map missing", true, true, false, DVE_MESTA, nullptr, "cela.bmp",
                              2, true, false}));

// A start-up error names the folder the files were looked for in and, where the map of
// Slovakia is installed elsewhere, how to open it.
TEST(StartChyba, NamesTheFolderAndTheInstalledMap) {
    QTemporaryDir share;
    ASSERT_TRUE(share.isValid());
    const QString mapa = share.filePath(QStringLiteral("kolvara/slovensko"));
    ASSERT_TRUE(QDir().mkpath(mapa));
    for (const char* name : {"body.txt", "slepamapa.bmp", "cela.bmp"}) {
        QFile file(mapa + "/" + name); // there, though not a good map
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QByteArray home = qgetenv("XDG_DATA_HOME"), dirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", share.filePath(QStringLiteral("home")).toLocal8Bit());
    const QString hint = QStringLiteral("Mapu Slovenska nainštalovanú s programom otvoríte ");
    struct Pripad {
        const char* popis;
        bool installed;
        bool startedInIt;
        bool hinted;
    } pripady[] = {
        {"no map installed", false, false, false},
        {"installed elsewhere", true, false, true},
        {"started in the installed map, one of its files broken", true, true, false},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        qputenv("XDG_DATA_DIRS",
                (p.installed ? share.path() : share.filePath("nic")).toLocal8Bit());
        DataFolder empty;
        const QString folder = p.startedInIt ? mapa : empty.path(QString());
        QDir::setCurrent(folder);
        QStringList seen;
        toolkit::setErrorPrompt([&seen](const QString& m) {
            seen << m;
            return toolkit::ErrorChoice::Continue;
        });
        {
            TForm1 form;
            form.runCreate();
        }
        toolkit::setErrorPrompt(nullptr);
        ASSERT_EQ(seen.size(), 1);
        EXPECT_TRUE(seen[0].startsWith(p.startedInIt
                                           ? QStringLiteral("Súbor „slepamapa.bmp“ nie je platný")
                                           : QStringLiteral("Súbor „slepamapa.bmp“ sa nedá "
                                                            "otvoriť: súbor neexistuje\n\n")))
            << seen[0].toStdString();
        EXPECT_TRUE(seen[0].contains(QStringLiteral("z priečinka, v ktorom bol spustený: ") +
                                     QDir(folder).canonicalPath()))
            << seen[0].toStdString();
        EXPECT_EQ(seen[0].contains(hint), p.hinted) << seen[0].toStdString();
        EXPECT_EQ(seen[0].contains(QStringLiteral("„Kolvara“")), p.hinted); // the menu entry
    }
    qputenv("XDG_DATA_HOME", home);
    qputenv("XDG_DATA_DIRS", dirs);
}

// Cancel in the real error dialog ends the program at once.
TEST(ChybovyDialog, CancelEndsTheProgram) {
    EXPECT_EXIT(
        {
            DataFolder empty;
            QTimer::singleShot(0, [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(w))
                        box->button(QMessageBox::Cancel)->click();
            });
            TForm1 form;
            form.runCreate();
            std::exit(0); // not reached when Cancel ends the program
        },
        ::testing::ExitedWithCode(1), "");
}

TEST(ChybovyDialog, OkGoesOnAndShowsTheMessage) {
    DataFolder empty;
    QString shown;
    QTimer::singleShot(0, [&shown] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                shown = box->text();
                box->button(QMessageBox::Ok)->click();
            }
    });
    TForm1 form;
    form.runCreate();
    EXPECT_TRUE(shown.contains("slepamapa.bmp")) << shown.toStdString();
}

// An error inside a later handler reaches the same dialog instead of Qt's event loop.
TEST(ChybovyDialog, ErrorsInHandlersAreReported) {
    QStringList seen;
    toolkit::setErrorPrompt([&seen](const QString& m) {
        seen << m;
        return toolkit::ErrorChoice::Continue;
    });
    QObject receiver;
    QObject::connect(&receiver, &QObject::objectNameChanged,
                     [] { throw toolkit::InOutError(std::string("pokazené")); });
    QTimer::singleShot(0, &receiver, [&receiver] { receiver.setObjectName("x"); });
    QTest::qWait(50);
    toolkit::setErrorPrompt(nullptr);
    EXPECT_EQ(seen, QStringList{"pokazené"});
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz chooser offscreen: every quiz of the shelf with its picture, the chosen one
// started in its folder by Enter or a double click, the quizzes opened lately, a dropped
// file; and the opener on quiz files and folders.
#include "opener/chooser_window.h"
#include "opener/launch.h"
#include "opener/shelf.h"

#include "engine/quiz/quiz_archive.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <csignal>
#include <gtest/gtest.h>

namespace {

const QString SHELF = QStringLiteral(KOLVARA_SOURCE_DIR "/data/shelf.tsv");

// The folder a started quiz runs in, read from the system; the quiz is then ended.
QString workingDirectoryOf(const opener::Started& started) {
    if (started.pid <= 0)
        return {};
    QString cwd;
    for (int i = 0; i < 100 && cwd.isEmpty(); ++i) {
        cwd = QFile::symLinkTarget(QStringLiteral("/proc/%1/cwd").arg(started.pid));
        if (cwd.isEmpty())
            QTest::qWait(10);
    }
    ::kill(static_cast<pid_t>(started.pid), SIGTERM);
    return cwd;
}

class Chooser : public ::testing::Test {
protected:
    Chooser() {
        // The quiz from the build, the cache and the settings of a user of the test's own.
        qputenv("PATH", QByteArray(KOLVARA_QUIZ_DIR ":") + qgetenv("PATH"));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath("cache")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    }
    ~Chooser() override {
        qunsetenv("XDG_CACHE_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }

    std::unique_ptr<opener::ChooserWindow> show(const QStringList& recent = {}) {
        auto chooser = std::make_unique<opener::ChooserWindow>(opener::readShelf(SHELF), recent);
        chooser->tell = [this](const QString& text) { told << text; };
        chooser->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chooser.get()));
        return chooser;
    }

    QTemporaryDir home;
    QStringList told;
};

// The shelf's titles in its order, straight from the list the package installs.
QStringList shelfTitles() {
    QStringList titles;
    QFile file(SHELF);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#'))
            titles << QString::fromUtf8(line.split('\t').value(1));
    }
    return titles;
}

TEST_F(Chooser, ListsEveryShelfQuizWithItsPictureAndStartsTheChosenOneInItsFolder) {
    const auto chooser = show();
    QListWidget* list = chooser->shelfList();
    const QStringList titles = shelfTitles();
    ASSERT_EQ(list->count(), titles.size());
    EXPECT_GE(list->count(), 18);
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_EQ(list->item(i)->text(), titles[i]);
        const QPixmap picture = list->item(i)->icon().pixmap(QSize(154, 116));
        ASSERT_FALSE(picture.isNull()) << titles[i].toStdString();
        // The map itself, not a blank: more than one colour at its centre row.
        const QImage image = picture.toImage();
        QSet<QRgb> colours;
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, image.height() / 2));
        EXPECT_GT(colours.size(), 2) << titles[i].toStdString();
    }
    EXPECT_FALSE(chooser->recentList()->isVisible());
    chooser->grab().save(home.filePath("chooser.png"));
    if (qEnvironmentVariableIsSet("KOLVARA_SCREENSHOT"))
        chooser->grab().save(qEnvironmentVariable("KOLVARA_SCREENSHOT"));

    // The third quiz by the keyboard, then Enter.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Right);
    QTest::keyClick(list, Qt::Key_Right);
    ASSERT_EQ(list->currentRow(), 2);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    const QString folder = opener::readShelf(SHELF)[2].folder;
    EXPECT_EQ(workingDirectoryOf(chooser->lastStarted()), QDir(folder).canonicalPath());
    EXPECT_FALSE(chooser->isVisible()) << "the quiz's window is what is left";
    EXPECT_TRUE(opener::recentQuizzes().isEmpty()) << "a shelf quiz is not among the recent";

    // A double click on the last one.
    const auto again = show();
    QListWidget* shelf = again->shelfList();
    QListWidgetItem* last = shelf->item(shelf->count() - 1);
    shelf->scrollToItem(last);
    const QPoint at = shelf->visualItemRect(last).center();
    QTest::mouseClick(shelf->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(shelf->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(workingDirectoryOf(again->lastStarted()),
              QDir(opener::readShelf(SHELF).back().folder).canonicalPath());
}

TEST_F(Chooser, AQuizFileOpenedIsRememberedAndADroppedBadOneNamed) {
    const QString file = home.filePath("Slovensko od učiteľa.kolvara");
    ASSERT_EQ(engine::packQuizFolder(KOLVARA_SOURCE_DIR "/data/slovensko", file), QString());

    // Opened as the desktop opens it: unpacked into the cache, started there, remembered.
    const opener::Started started = opener::openQuiz(file);
    ASSERT_TRUE(started.ok()) << started.error.toStdString();
    EXPECT_TRUE(started.folder.startsWith(home.filePath("cache/kolvara/")));
    EXPECT_EQ(workingDirectoryOf(started), started.folder);
    opener::rememberQuiz(file);
    opener::rememberQuiz(KOLVARA_SOURCE_DIR "/data/sk-krajske-mesta");
    opener::rememberQuiz(file);

    const auto chooser = show(opener::recentQuizzes());
    QListWidget* recent = chooser->recentList();
    ASSERT_TRUE(recent->isVisible());
    ASSERT_EQ(recent->count(), 2);
    EXPECT_EQ(recent->item(0)->text(), "Slovensko od učiteľa");
    EXPECT_EQ(recent->item(1)->text(), "sk-krajske-mesta");
    const QPoint at = recent->visualItemRect(recent->item(0)).center();
    QTest::mouseClick(recent->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(recent->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(workingDirectoryOf(chooser->lastStarted()), started.folder);

    // A broken file dropped on the window: refused, named, nothing started, the window stays.
    const auto other = show();
    const QString bad = home.filePath("pokazený.kolvara");
    QFile broken(bad);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("PK\3\4 and no more");
    broken.close();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(bad)});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(other.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(other.get(), &drop);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Súbor " + bad + " nie je kvíz Kolvara: "))
        << told[0].toStdString();
    EXPECT_EQ(other->lastStarted().pid, 0);
    EXPECT_TRUE(other->isVisible());

    // A folder that is no quiz, and a missing file.
    EXPECT_EQ(opener::openQuiz(home.path()).error,
              "Priečinok " + home.path() + " nie je kvíz: chýba v ňom súbor body.txt.");
    EXPECT_EQ(opener::openQuiz(home.filePath("nie.kolvara")).error,
              "Súbor " + home.filePath("nie.kolvara") + " neexistuje.");
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The window on screens of several sizes. Where it fits the screen's free area it stands where
// designed; where it does not, it lies inside that area and scroll bars reach every control,
// each at its designed place and size. Each screen runs in a program of its own (the screen is
// chosen when the platform starts): offscreen screens of the sizes below, and a real X server.
#include "support/window_fixture.h"
#include "toolkit/placement.h"
#include "window/aplikacia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>

namespace {

const char* const OBRAZOVKA = "KOLVARA_TEST_SCREEN_CASE";

struct Obrazovka {
    const char* meno;
    bool xvfb;      // a real X server (Xvfb) instead of the offscreen platform
    int ram;        // the window frame on each side, known only once the window is shown
    QSize pixely;   // the screen in its own pixels
    int dpi;        // its logical DPI: 144 is 150 %
    QSize logicky;  // the screen as the window sees it
    QPoint miesto;  // where the window's corner must stand
    bool vodorovny; // a horizontal scroll bar
    bool zvisly;    // a vertical scroll bar
};

class Obrazovky : public WindowTest, public ::testing::WithParamInterface<Obrazovka> {
protected:
    void runOnItsScreen();
    void checkHere();
};

void Obrazovky::runOnItsScreen() {
    const Obrazovka& o = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(OBRAZOVKA), QString::fromLatin1(o.meno));
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QStringList args{
        QCoreApplication::applicationFilePath(),
        QStringLiteral("--gtest_filter=%1.%2")
            .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))};
    QString program;
    if (o.xvfb) {
        program = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (program.isEmpty())
            GTEST_SKIP() << "xvfb-run is not installed (scripts/packages/test.txt)";
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        args =
            QStringList{
                QStringLiteral("-a"), QStringLiteral("-s"),
                QStringLiteral("-screen 0 %1x%2x24").arg(o.pixely.width()).arg(o.pixely.height())} +
            args;
    } else {
        // No window frame: the screen's free area is then exactly what the window may fill.
        QFile config(dir.filePath(QStringLiteral("screen.json")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // The offscreen platform's frame, where asked for, is 2 pixels on each side.
        config.write(QStringLiteral("{\"windowFrameMargins\": %4, \"screens\": [{\"name\": "
                                    "\"s\", \"width\": %1, \"height\": %2, \"logicalDpi\": %3}]}")
                         .arg(o.pixely.width())
                         .arg(o.pixely.height())
                         .arg(o.dpi)
                         .arg(o.ram > 0 ? QStringLiteral("true") : QStringLiteral("false"))
                         .toUtf8());
        config.close();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + config.fileName());
        program = args.takeFirst();
    }
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(program, args);
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

void expectPlaced(const Obrazovka& o, TForm1& form) {
    const QScreen* screen = form.screen();
    ASSERT_EQ(screen->geometry().size(), o.logicky) << "the screen was not set up";
    const int bar = form.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &form);
    const QSize navrh(1300, 588);
    // A cut axis takes the screen's whole length; the other one grows by the scroll bar.
    const QSize ocakavana(
        o.vodorovny ? o.logicky.width() - 2 * o.ram : navrh.width() + (o.zvisly ? bar : 0),
        o.zvisly ? o.logicky.height() - 2 * o.ram : navrh.height() + (o.vodorovny ? bar : 0));
    const QRect volne = screen->availableGeometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return volne.contains(form.frameGeometry()); }, 2000));
    EXPECT_EQ(form.pos(), o.miesto);
    EXPECT_EQ(form.size(), ocakavana);
    EXPECT_TRUE(screen->availableGeometry().contains(form.frameGeometry()))
        << form.frameGeometry().x() << "," << form.frameGeometry().y() << " "
        << form.frameGeometry().width() << "x" << form.frameGeometry().height();
    EXPECT_EQ(form.ScrollBox1->horizontalScrollBar()->isVisible(), o.vodorovny);
    EXPECT_EQ(form.ScrollBox1->verticalScrollBar()->isVisible(), o.zvisly);
}

// Every control keeps its designed place and size, and scrolling brings each into view: the
// status column on the right, the notes at the bottom.
void expectReachable(TForm1& form) {
    EXPECT_EQ(form.Plocha->size(), QSize(1300, 588));
    EXPECT_EQ(form.Button6->geometry(), QRect(880, 224, 56, 17));
    EXPECT_EQ(form.ListBox1->geometry(), QRect(784, 280, 256, 284));
    EXPECT_EQ(form.Label15->pos(), QPoint(1048, 565));
    const QRect viewport = form.ScrollBox1->viewport()->rect();
    for (QWidget* w : std::initializer_list<QWidget*>{form.Label11, form.Label15, form.Button6,
                                                      form.Button1, form.Label6}) {
        form.ScrollBox1->ensureWidgetVisible(w, 0, 0);
        const QRect shown(w->mapTo(form.ScrollBox1->viewport(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(viewport.contains(shown)) << w->objectName().toStdString();
    }
}

// The desktop entry's text with its placeholders as they stand in the source.
QString menuEntry() {
    QFile file(QFileInfo(QString::fromUtf8(__FILE__))
                   .dir()
                   .filePath(QStringLiteral("../packaging/io.github.kolvara.Kolvara.desktop.in")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

// Under X11 a dock finds the menu entry of a window by its WM_CLASS, named in the entry as
// StartupWMClass, and shows the icon the window carries.
void expectTiedToTheMenuEntry(TForm1& form) {
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    ASSERT_FALSE(xprop.isEmpty()) << "xprop is not installed (x11-utils)";
    QProcess run;
    run.start(xprop, {QStringLiteral("-id"), QString::number(form.winId()),
                      QStringLiteral("WM_CLASS"), QStringLiteral("_NET_WM_ICON")});
    ASSERT_TRUE(run.waitForFinished(10000));
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    const QString instance = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(
        out.contains(QStringLiteral("WM_CLASS(STRING) = \"%1\", \"kolvara\"").arg(instance)))
        << out.toStdString();
    EXPECT_TRUE(menuEntry().contains(QStringLiteral("\nStartupWMClass=kolvara\n")));
    EXPECT_TRUE(out.contains(QStringLiteral("_NET_WM_ICON(CARDINAL) = \tIcon (48 x 48)")))
        << out.left(300).toStdString();
}

TEST_P(Obrazovky, WindowFitsTheFreeAreaAndScrollsToTheRest) {
    const Obrazovka& o = GetParam();
    if (qgetenv(OBRAZOVKA) != o.meno) {
        runOnItsScreen();
        return;
    }
    if (o.xvfb)
        nastavAplikaciu(); // before the first window: Qt takes its WM_CLASS then
    start("Nitra\n100 100\n");
    expectPlaced(o, *form);
    expectReachable(*form);
    if (o.xvfb)
        expectTiedToTheMenuEntry(*form);
}

const Obrazovka OBRAZOVKY[] = {
    {"FullHd", false, 0, {1920, 1080}, 96, {1920, 1080}, {27, 96}, false, false},
    {"Lab1280x1024", false, 0, {1280, 1024}, 96, {1280, 1024}, {0, 96}, true, false},
    {"Lab1280x1024WithAFrame", false, 2, {1280, 1024}, 96, {1280, 1024}, {0, 96}, true, false},
    {"FullHdAt150Percent", false, 0, {1920, 1080}, 144, {1280, 720}, {0, 96}, true, false},
    {"Netbook1024x600", false, 0, {1024, 600}, 96, {1024, 600}, {0, 0}, true, true},
    {"NetbookWithAFrame", false, 2, {1024, 600}, 96, {1024, 600}, {0, 0}, true, true},
    {"Xvfb1280x1024", true, 0, {1280, 1024}, 96, {1280, 1024}, {0, 96}, true, false},
};

INSTANTIATE_TEST_SUITE_P(Velkosti, Obrazovky, ::testing::ValuesIn(OBRAZOVKY),
                         [](const auto& p) { return std::string(p.param.meno); });

// A window made smaller by hand scrolls in both directions; nothing moves or shrinks.
TEST_F(WindowTest, SmallerWindowScrollsToEveryControl) {
    start("Nitra\n100 100\n");
    form->resize(700, 400);
    QTest::qWait(20);
    EXPECT_TRUE(form->ScrollBox1->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(form->ScrollBox1->verticalScrollBar()->isVisible());
    expectReachable(*form);
    // Larger than designed: the client area stays at the corner, the rest in the window's colour.
    form->resize(1600, 800);
    QTest::qWait(20);
    EXPECT_FALSE(form->ScrollBox1->horizontalScrollBar()->isVisible());
    EXPECT_EQ(form->Plocha->mapTo(form.get(), QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(form->grab().toImage().pixelColor(1500, 700), QColor(105, 209, 239));
}

// The names and the icon the desktop ties the running program to its menu entry by.
TEST(Aplikacia, NamesAndIconOfTheMenuEntry) {
    nastavAplikaciu();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("io.github.kolvara.Kolvara"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("kolvara"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Kolvara"));
    const QString entry = menuEntry();
    EXPECT_TRUE(entry.contains(QStringLiteral("\nIcon=@KOLVARA_APP_ID@\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nStartupWMClass=kolvara\n")));
    DataFolder folder;
    TForm1 form;
    const QIcon icon = form.windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    // The pictures the menu shows, not stand-ins.
    for (const char* size : {"48x48", "64x64", "128x128", "256x256"}) {
        const QString name = QStringLiteral("%1/io.github.kolvara.Kolvara.png").arg(size);
        const QImage packaged(
            QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath("../packaging/icons/" + name));
        ASSERT_FALSE(packaged.isNull()) << size;
        EXPECT_EQ(QImage(":/ikona/" + name), packaged) << size;
    }
}

// The rule itself, with what the windows above do not show: a frame (as on Windows, where it
// is known before the window is shown) and a free area that does not start at the corner.
TEST(Umiestnenie, DesignedWhereItFitsElseInsideTheFreeArea) {
    const QPoint roh(27, 96);
    const QSize klient(1300, 588);
    const QMargins ram(8, 31, 8, 8);
    struct Pripad {
        const char* popis;
        QRect volne;
        QMargins ram;
        toolkit::WindowPlace miesto;
    } pripady[] = {
        {"fits", {0, 0, 1920, 1040}, {}, {roh, klient}},
        {"fits with its frame", {0, 0, 1920, 1040}, ram, {roh, klient}},
        {"frame just fits", {0, 0, 27 + 1316, 96 + 627}, ram, {roh, klient}},
        {"frame one pixel too wide: moved, not shrunk",
         {0, 0, 27 + 1315, 1040},
         ram,
         {{26, 96}, klient}},
        {"too narrow: the whole width, the height grows by the bar",
         {0, 0, 1280, 1024},
         {},
         {{0, 96}, {1280, 604}}},
        {"too narrow, with a frame", {0, 0, 1280, 1024}, ram, {{0, 96}, {1264, 604}}},
        {"too low: the whole height, the width grows by the bar",
         {0, 0, 1920, 500},
         {},
         {{27, 0}, {1316, 500}}},
        {"too small both ways", {0, 0, 1024, 600}, {}, {{0, 0}, {1024, 600}}},
        {"a panel on the left and at the top", {64, 40, 1216, 984}, {}, {{64, 96}, {1216, 604}}},
        {"fits above a panel at the bottom", {0, 0, 1366, 700}, {}, {{27, 96}, klient}},
        {"a shorter free area pushes it up", {0, 0, 1366, 650}, {}, {{27, 62}, klient}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        const toolkit::WindowPlace m = toolkit::placeWindow(p.volne, roh, klient, p.ram, 16);
        EXPECT_EQ(m.frame, p.miesto.frame);
        EXPECT_EQ(m.client, p.miesto.client);
    }
}

} // namespace

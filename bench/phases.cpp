// SPDX-License-Identifier: GPL-3.0-or-later
// Where the quiz's start-up goes: the program's own steps timed one by one, from the
// start of main to the first paint of the map, with the resident memory after each.
// Run it in a data folder, on the display to measure (Xvfb, say).
#include "toolkit/application.h"
#include "window/unit1.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QStyle>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

long rezidentnaKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

QElapsedTimer hodiny;
double predtym = 0;

void krok(const char* nazov) {
    const double teraz = static_cast<double>(hodiny.nsecsElapsed()) / 1e6;
    std::printf("%-28s %8.2f ms  (+%7.2f)  rss %6ld kB\n", nazov, teraz, teraz - predtym,
                rezidentnaKb());
    predtym = teraz;
}

class PrvyObraz : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !hotovo) {
            hotovo = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    krok("map painted");
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
    bool hotovo = false;
};

} // namespace

int main(int argc, char** argv) {
    hodiny.start();
    krok("main");
    toolkit::Application application(argc, argv);
    krok("application");
    // With --split, the shared pieces the window needs are made first, each on its own, so
    // their cost shows apart from the window's.
    if (argc > 1 && std::string(argv[1]) == "--split") {
        QApplication::style();
        krok("style");
        QFontDatabase::families();
        krok("font database");
        for (const char* rodina : {"Liberation Sans", "Liberation Serif", "Comic Neue"}) {
            QFont pismo{QString::fromLatin1(rodina)};
            pismo.setPixelSize(12);
            QFontMetrics(pismo).horizontalAdvance(QStringLiteral("Učenie"));
            krok(rodina);
        }
        QCollator triedenie(QLocale(QLocale::Slovak, QLocale::Slovakia));
        triedenie.sortKey(QStringLiteral("Žilina"));
        krok("collator");
        const QImage mapa =
            QImage(QStringLiteral("slepamapa.bmp")).convertToFormat(QImage::Format_RGB32);
        krok("one BMP read");
    }
    auto* form = new TForm1();
    krok("TForm1 built (layout)");
    PrvyObraz prvy;
    form->Image1->installEventFilter(&prvy);
    form->runCreate();
    krok("FormCreate");
    form->show();
    krok("show");
    QApplication::exec();
    delete form;
    return 0;
}

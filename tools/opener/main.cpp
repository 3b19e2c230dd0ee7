// SPDX-License-Identifier: GPL-3.0-or-later
// kolvara-otvor: what the desktop starts for a quiz. With a quiz file (NAME.kolvara) it checks
// and unpacks it, with a folder takes it as it is, starts the quiz there and ends; with
// nothing it shows the quiz chooser.
#include "opener/chooser_window.h"
#include "opener/launch.h"
#include "opener/shelf.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <cstdio>

namespace {

void nameTheProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("kolvara-otvor"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kolvara"));
}

// A window only when there is something to show: the chooser or why the quiz cannot open.
int withWindows(int argc, char** argv, const QString& refusal) {
    QApplication app(argc, argv);
    nameTheProgram();
    // No display name: Qt would append it to the window's own title.
    QApplication::setDesktopFileName(QStringLiteral("io.github.kolvara.Kolvara"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("io.github.kolvara.Kolvara")));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Slovak), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    if (!refusal.isEmpty()) {
        QMessageBox::warning(nullptr, QStringLiteral("Kolvara"), refusal);
        return 1;
    }
    const QString list = opener::findShelf();
    opener::ChooserWindow chooser(list.isEmpty() ? std::vector<opener::ShelfQuiz>{}
                                                 : opener::readShelf(list),
                                  opener::recentQuizzes());
    chooser.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    QString refusal;
    {
        // Opening a quiz needs no window of ours: the quiz's window is what the student sees.
        QCoreApplication core(argc, argv);
        nameTheProgram();
        const QStringList args = QCoreApplication::arguments().mid(1);
        if (args.value(0) == QLatin1String("--help")) {
            std::fputs("Použitie: kolvara-otvor [NÁZOV.kolvara | PRIEČINOK]\n"
                       "Spustí mapový kvíz zo súboru kvízu alebo z priečinka; bez parametra "
                       "ukáže výber kvízov.\n",
                       stdout);
            return 0;
        }
        if (!args.isEmpty()) {
            const opener::Started started = opener::openQuiz(args.first());
            if (started.ok()) {
                opener::rememberQuiz(args.first());
                return 0;
            }
            std::fprintf(stderr, "kolvara-otvor: %s\n", started.error.toLocal8Bit().constData());
            refusal = started.error;
        }
    }
    return withWindows(argc, argv, refusal);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// kolvara-mapmaker: makes a quiz folder (body.txt, slepamapa.bmp, cela.bmp) from a list of
// places and outline files, and checks a folder a teacher put together.
#include "mapmaker/check_command.h"
#include "mapmaker/make.h"
#include "mapmaker/options.h"
#include "mapmaker/web_command.h"

#include "toolkit/qt_translation.h"

#include <QGuiApplication>
#include <cstdlib>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

using namespace mapmaker;

QString toolHelp() {
    return QStringLiteral("Použitie: kolvara-mapmaker PRÍKAZ [PARAMETRE]\n"
                          "Mapový kvíz Kolvara: výroba a kontrola priečinka s kvízom.\n\n"
                          "Príkazy:\n"
                          "  make   vyrobí body.txt, slepamapa.bmp a cela.bmp zo zoznamu miest\n"
                          "  check  skontroluje priečinok s kvízom\n"
                          "  web    urobí z kvízu jednu webovú stránku\n\n"
                          "  kolvara-mapmaker PRÍKAZ --help   pomoc k príkazu\n"
                          "  kolvara-mapmaker --version       verzia\n");
}

// Qt's note about a missing runtime folder means nothing to a teacher and nothing here.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    say(message);
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The messages are UTF-8; a Windows console shows them so only when told.
    SetConsoleOutputCP(CP_UTF8);
#endif
    // No display is needed; the offscreen platform still gives real fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    QGuiApplication app(argc, argv);
    // Qt's own messages (a picture it cannot read, a file it cannot open) in Slovak too.
    toolkit::installQtTranslation(app);
    QStringList args = app.arguments();
    args.removeFirst();
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == QLatin1String("make"))
        return runMake(args);
    if (command == QLatin1String("check"))
        return runCheck(args);
    if (command == QLatin1String("web"))
        return runWeb(args);
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        print(toolHelp());
        return 0;
    }
    if (command == QLatin1String("--version")) {
        print(QStringLiteral("kolvara-mapmaker " KOLVARA_VERSION));
        return 0;
    }
    say(command.isEmpty() ? QStringLiteral("chýba príkaz make, check alebo web")
                          : QStringLiteral("neznámy príkaz „%1“").arg(command));
    std::fputs(toolHelp().toUtf8().constData(), stderr);
    return USAGE_STATUS;
}

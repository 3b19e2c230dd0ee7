// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/web_command.h"

#include "mapmaker/options.h"

#include "engine/web/web_page.h"

#include <QDir>
#include <QFileInfo>
#include <array>

namespace mapmaker {

namespace {

// Turns one quiz into one HTML page: the arguments are parsed, readWebQuiz fills a WebQuiz from
// the source, and writeWebPage writes it out. The option table feeds both the parser and the help.
// A step that fails prints its message and ends the run, with USAGE_STATUS for a bad command line
// and 1 for a quiz or page that fails.
constexpr std::array WEB_OPTIONS = {
    OptionSpec{"--out", "NÁZOV.html",
               "kam stránku zapísať (predvolene názov priečinka alebo súboru kvízu\n"
               "s príponou .html v aktuálnom priečinku)"},
    OptionSpec{"--help", nullptr, "táto pomoc"},
};

} // namespace

QString webHelp() {
    return QStringLiteral(
               "Použitie: kolvara-mapmaker web [--out NÁZOV.html] PRIEČINOK|SÚBOR.kolvara\n"
               "Urobí z kvízu (priečinka alebo súboru kvízu) jednu webovú stránku: obe mapy, mestá "
               "aj "
               "hra sú v nej,\n"
               "otvorí sa v prehliadači aj bez internetu (z USB kľúča, ako príloha) "
               "a nič nikam\n"
               "neposiela ani neukladá. Hrá sa rovnako ako Kolvara: tých istých päť "
               "režimov.\n\n"
               "Parametre:\n") +
           optionTable(WEB_OPTIONS);
}

int runWeb(const QStringList& args) {
    std::vector<QString> errors;
    const Options options = parseOptions(args, WEB_OPTIONS, errors);
    // Asked for before errors are looked at, so --help prints the help and returns 0 even beside
    // an unknown option.
    if (options.has("--help")) {
        print(webHelp());
        return 0;
    }
    // Words are counted only after a clean parse: an unknown option leaves its value among them,
    // which would add a second, misleading message.
    if (errors.empty() && options.words.size() != 1)
        errors.push_back(QStringLiteral("web chce práve jeden priečinok alebo súbor s kvízom"));
    if (!errors.empty())
        return usageError(errors, QStringLiteral("kolvara-mapmaker web --help"));
    const QString source = options.words[0];
    engine::web::WebQuiz quiz;
    if (const QString problem = engine::web::readWebQuiz(source, quiz); !problem.isEmpty()) {
        say(problem);
        return 1;
    }
    QString out = options.value("--out");
    if (out.isEmpty()) // the folder's name; the root folder has none
        out =
            (quiz.title.isEmpty() ? QStringLiteral("kviz") : quiz.title) + QStringLiteral(".html");
    if (const QString problem = engine::web::writeWebPage(out, quiz); !problem.isEmpty()) {
        say(problem);
        return 1;
    }
    // The size is rounded up to whole kB: 2049 bytes show as 3.
    print(QStringLiteral("stránka: %1 (%2 kB)")
              .arg(QDir::toNativeSeparators(out))
              .arg((QFileInfo(out).size() + 1023) / 1024));
    return 0;
}

} // namespace mapmaker

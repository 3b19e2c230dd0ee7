// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/check_command.h"

#include "mapmaker/options.h"

#include "engine/quiz/check.h"
#include "engine/quiz/folder_save.h"
#include "engine/quiz/repair.h"

#include <QFileInfo>
#include <array>

namespace mapmaker {

namespace {

constexpr std::array CHECK_OPTIONS = {
    OptionSpec{"--fix", nullptr,
               "najprv opraviť, čo sa dá opraviť bezpečne: značku BOM, prázdne riadky na\n"
               "konci, názvy vo Windows-1250 alebo súbor v UTF-16 prevedie do UTF-8;\n"
               "pôvodný súbor ostane ako body.txt.bak (ak tam už je, ako body.txt.2.bak, ...)"},
    OptionSpec{"--help", nullptr, "táto pomoc"},
};

} // namespace

QString checkHelp() {
    return QStringLiteral("Použitie: kolvara-mapmaker check [--fix] PRIEČINOK\n"
                          "Skontroluje body.txt, slepamapa.bmp a cela.bmp v priečinku tak, ako "
                          "ich číta hra.\n"
                          "Vypíše jeden riadok na každé zistenie (CHYBA alebo VAROVANIE) a "
                          "súhrn.\n"
                          "Návratový kód 1, keď je v priečinku chyba, inak 0.\n\n"
                          "Parametre:\n") +
           optionTable(CHECK_OPTIONS);
}

int runCheck(const QStringList& args) {
    std::vector<QString> errors;
    const Options options = parseOptions(args, CHECK_OPTIONS, errors);
    if (options.has("--help")) {
        print(checkHelp());
        return 0;
    }
    if (errors.empty() && options.words.size() != 1)
        errors.push_back(QStringLiteral("check chce práve jeden priečinok"));
    if (!errors.empty())
        return usageError(errors, QStringLiteral("kolvara-mapmaker check --help"));
    const QString folder = options.words[0];
    // A save into the folder that was cut short is finished (or undone) first, and said.
    if (QFileInfo(folder).isDir()) {
        if (const QString done = engine::recoverSave(folder).message; !done.isEmpty())
            print(done);
    }
    if (options.has("--fix")) {
        const engine::RepairReport repair = engine::repairFolder(folder);
        for (const QString& done : repair.done)
            print(QStringLiteral("opravené: %1").arg(done));
        if (repair.ok() && !repair.done.isEmpty())
            print(QStringLiteral("pôvodný súbor ostal ako %1")
                      .arg(QFileInfo(repair.backup).fileName()));
        if (!repair.ok()) {
            say(repair.error);
            return 1;
        }
    }
    const std::vector<engine::Finding> findings = engine::checkFolder(folder);
    for (const engine::Finding& f : findings)
        print(engine::formatFinding(f));
    print(engine::summary(findings));
    return engine::hasErrors(findings) ? 1 : 0;
}

} // namespace mapmaker

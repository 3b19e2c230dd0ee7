// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/check_command.h"

#include "mapmaker/options.h"

#include "engine/quiz/check.h"
#include "engine/quiz/folder_save.h"
#include "engine/quiz/quiz_archive.h"
#include "engine/quiz/repair.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <array>

namespace mapmaker {

namespace {

// Runs the check command by reducing its one path argument to a folder and handing that folder to
// the engine's checker. A quiz file is unpacked into a temporary folder first, while a real folder
// has an interrupted save settled first. With --fix the repair runs before the check, so the
// findings describe the folder as the repair left it. The exit status is 0 or 1 for a finished
// check, 1 when unpacking or repair fails, and USAGE_STATUS for --fix on a quiz file.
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
                          "       kolvara-mapmaker check NÁZOV.kolvara\n"
                          "Skontroluje body.txt, slepamapa.bmp a cela.bmp v priečinku alebo v "
                          "súbore kvízu tak,\nako ich číta hra.\n"
                          "Vypíše jeden riadok na každé zistenie (CHYBA alebo VAROVANIE) a "
                          "súhrn.\n"
                          "Návratový kód 1, keď je v priečinku chyba, inak 0.\n\n"
                          "Parametre:\n") +
           optionTable(CHECK_OPTIONS);
}

int runCheck(const QStringList& args) {
    std::vector<QString> errors;
    const Options options = parseOptions(args, CHECK_OPTIONS, errors);
    // Help is answered before the parse errors are looked at, so it still works beside a mistyped
    // option.
    if (options.has("--help")) {
        print(checkHelp());
        return 0;
    }
    // The word count is judged only when parsing went well, so one mistake does not bring a second
    // message. Past the next test there is exactly one word, which makes words[0] valid.
    if (errors.empty() && options.words.size() != 1)
        errors.push_back(QStringLiteral("check chce práve jeden priečinok"));
    if (!errors.empty())
        return usageError(errors, QStringLiteral("kolvara-mapmaker check --help"));
    QString folder = options.words[0];
    // A quiz file is checked as the opener unpacks it: the archive first, then its files.
    QTemporaryDir scratch;
    // A directory counts as a folder even when its name looks like a quiz file's.
    if (engine::isQuizFile(folder) && !QFileInfo(folder).isDir()) {
        if (options.has("--fix")) {
            say(QStringLiteral("--fix opravuje priečinok; súbor kvízu otvorte v editore a uložte "
                               "ho znova"));
            return USAGE_STATUS;
        }
        const engine::ArchiveRead read = engine::readQuizFile(folder);
        QString error = read.error;
        // The archive's own error wins; the temporary folder matters only once there are entries
        // to write into it.
        if (read.ok() && !scratch.isValid())
            error = QStringLiteral("dočasný priečinok sa nedá vytvoriť");
        else if (read.ok())
            error = engine::writeArchiveEntries(scratch.path(), read.entries);
        if (!error.isEmpty()) {
            print(QStringLiteral("CHYBA: %1").arg(error));
            return 1;
        }
        // From here both kinds of input take the same path. QTemporaryDir deletes its folder when
        // destroyed, so scratch has to stay in the function's outer scope until the check is over.
        folder = scratch.path();
    } else if (QFileInfo(folder).isDir()) {
        // A save into the folder that was cut short is finished (or undone) first, and said.
        if (const QString done = engine::recoverSave(folder).message; !done.isEmpty())
            print(done);
    }
    if (options.has("--fix")) {
        const engine::RepairReport repair = engine::repairFolder(folder);
        // Printed before the outcome is tested, so repairs listed by a run that then failed are
        // still shown.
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
    // Warnings alone still give 0.
    return engine::hasErrors(findings) ? 1 : 0;
}

} // namespace mapmaker

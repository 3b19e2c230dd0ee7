// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/quiz/half_saved.h"

#include "engine/quiz/folder_save.h"

#include <QDir>
#include <QFileInfo>

namespace engine {

std::vector<Finding> halfSavedFindings(const QString& folder) {
    const QDir dir(folder);
    std::vector<Finding> out;
    QStringList left;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry != SAVE_RECORD && isSaveLeftover(entry))
            left << entry;
    }
    const QFileInfo record(dir.filePath(SAVE_RECORD));
    if (record.exists() || record.isSymLink()) {
        out.push_back({Finding::Severity::Error,
                       QStringLiteral("ukladanie kvízu sa prerušilo (ostal záznam %1): niektoré "
                                      "súbory môžu byť nové a iné staré; otvorte priečinok v "
                                      "editore alebo ho skontrolujte príkazom check, ktorý "
                                      "ukladanie dokončí")
                           .arg(SAVE_RECORD)});
    } else if (!left.isEmpty()) {
        out.push_back({Finding::Severity::Warning,
                       QStringLiteral("v priečinku ostali dočasné súbory prerušeného ukladania "
                                      "(%1); kvíz ich nečíta, môžete ich zmazať")
                           .arg(left.join(QStringLiteral(", ")))});
    }
    return out;
}

std::vector<Finding> withHalfSaved(const QString& folder, std::vector<Finding> findings) {
    std::vector<Finding> out = halfSavedFindings(folder);
    out.insert(out.end(), std::make_move_iterator(findings.begin()),
               std::make_move_iterator(findings.end()));
    return out;
}

} // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/quiz/quiz_writer.h"

#include "engine/picture/colour_reduction.h"
#include "engine/quiz/rules.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"

#include <QFileInfo>

namespace engine {

QString writeQuiz(const QString& folder, const Quiz& quiz, const Rename& rename) {
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("priečinok %1 neexistuje").arg(folder);
    for (std::size_t i = 0; i < quiz.records.size(); ++i) {
        if (breaksLine(quiz.records[i].name)) {
            return QStringLiteral("názov miesta %1 obsahuje koniec riadka, ktorý by ho v body.txt "
                                  "rozdelil")
                .arg(i + 1);
        }
    }
    if (quiz.blank.isNull() || quiz.full.isNull())
        return QStringLiteral("chýba obrázok mapy");
    std::vector<FolderFile> files = {{QString::fromStdString(SUBOR_BODY), bodyText(quiz.records)},
                                     {SUBOR_SLEPA_MAPA, encodeMap(quiz.blank, {DOT_COLOUR}).bytes},
                                     {SUBOR_CELA_MAPA, encodeMap(quiz.full, {DOT_COLOUR}).bytes}};
    files.insert(files.end(), quiz.more.begin(), quiz.more.end());
    return saveFolderFiles(folder, files, rename);
}

} // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/quiz/quiz_writer.h"

#include "engine/picture/colour_reduction.h"
#include "engine/quiz/rules.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"

#include <QDir>
#include <QFileInfo>

namespace engine {

QString whyNotWritten(int error, const QFileDevice& file) {
    return systemReason(error, file.errorString());
}

QString linkInPlace(const QString& folder, const QString& name) {
    const QFileInfo info(QDir(folder).filePath(name));
    if (!info.isSymLink())
        return {};
    return QStringLiteral("%1 sa nedá uložiť: je to symbolický odkaz na %2; kvíz sa zapisuje len "
                          "do obyčajných súborov vo svojom priečinku, odkaz zmažte alebo zvoľte "
                          "iný priečinok")
        .arg(name, QDir::toNativeSeparators(info.symLinkTarget()));
}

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
    for (const FolderFile& f : files) {
        if (const QString link = linkInPlace(folder, f.name); !link.isEmpty())
            return link;
    }
    return saveFolderFiles(folder, files, rename);
}

} // namespace engine

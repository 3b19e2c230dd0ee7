// SPDX-License-Identifier: GPL-3.0-or-later
// make, third step: the three files, checked as the quiz will read them before they replace
// the folder's old ones.
#include "mapmaker/make.h"

#include "engine/quiz/body_file.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"

#include <QDir>

namespace mapmaker {

QStringList checkAndWriteFolder(const QString& out, const QuizMap& map, Problems& problems,
                                std::vector<engine::Finding>& findings) {
    // body.txt as the quiz's reader will see it, the pictures at the size they are written.
    engine::QuizFolder folder;
    folder.body = engine::readBody(engine::bodyText(map.quiz.records));
    folder.blank = engine::PictureFile::inMemory(map.quiz.blank.size());
    folder.full = engine::PictureFile::inMemory(map.quiz.full.size());
    findings = engine::checkQuiz(folder);
    if (engine::hasErrors(findings))
        return {};
    const QDir dir(out);
    if (!QDir().mkpath(dir.path())) {
        problems.errors.push_back(QStringLiteral("priečinok %1 sa nedá vytvoriť (chýba právo na "
                                                 "zápis?)")
                                      .arg(dir.path()));
        return {};
    }
    if (const QString error = engine::writeQuiz(dir.path(), map.quiz); !error.isEmpty()) {
        problems.errors.push_back(error);
        return {};
    }
    return {dir.filePath(QString::fromStdString(SUBOR_BODY)), dir.filePath(SUBOR_SLEPA_MAPA),
            dir.filePath(SUBOR_CELA_MAPA)};
}

} // namespace mapmaker

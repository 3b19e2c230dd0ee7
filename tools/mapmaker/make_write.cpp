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
    // The recipe goes with the three files, in the same change.
    engine::Quiz quiz = map.quiz;
    if (!map.recipe.isEmpty())
        quiz.more.push_back({QString::fromLatin1(engine::RECIPE_FILE), map.recipe, false});
    if (const QString error = engine::writeQuiz(dir.path(), quiz); !error.isEmpty()) {
        problems.errors.push_back(error);
        return {};
    }
    QStringList written = {dir.filePath(QString::fromStdString(SUBOR_BODY)),
                           dir.filePath(SUBOR_SLEPA_MAPA), dir.filePath(SUBOR_CELA_MAPA)};
    if (!map.recipe.isEmpty())
        written << dir.filePath(QString::fromLatin1(engine::RECIPE_FILE));
    return written;
}

} // namespace mapmaker

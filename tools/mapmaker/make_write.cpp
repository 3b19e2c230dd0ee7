// SPDX-License-Identifier: GPL-3.0-or-later
// make, third step: the three files, checked as the quiz will read them before they replace
// the folder's old ones, or packed into a quiz file (NAME.kolvara).
#include "mapmaker/make.h"

#include "engine/quiz/body_file.h"
#include "engine/quiz/quiz_archive.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"

#include <QDir>

namespace mapmaker {

namespace {

// The three files (and the recipe) into the folder, made when missing; empty on success, else why.
QString writeFolder(const QString& out, const QuizMap& map) {
    const QDir dir(out);
    if (!QDir().mkpath(dir.path()))
        return QStringLiteral("priečinok %1 sa nedá vytvoriť (chýba právo na zápis?)")
            .arg(dir.path());
    // The recipe goes with the three files, in the same change.
    engine::Quiz quiz = map.quiz;
    if (!map.recipe.isEmpty())
        quiz.more.push_back({QString::fromLatin1(engine::RECIPE_FILE), map.recipe, false});
    return engine::writeQuiz(dir.path(), quiz);
}

} // namespace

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
    if (engine::isQuizFile(out)) {
        const QString error = engine::writeQuizFileVia(
            out, [&](const QString& scratch) { return writeFolder(scratch, map); });
        if (!error.isEmpty()) {
            problems.errors.push_back(error);
            return {};
        }
        return {out};
    }
    if (const QString error = writeFolder(out, map); !error.isEmpty()) {
        problems.errors.push_back(error);
        return {};
    }
    const QDir dir(out);
    QStringList written = {dir.filePath(QString::fromStdString(SUBOR_BODY)),
                           dir.filePath(SUBOR_SLEPA_MAPA), dir.filePath(SUBOR_CELA_MAPA)};
    if (!map.recipe.isEmpty())
        written << dir.filePath(QString::fromLatin1(engine::RECIPE_FILE));
    return written;
}

} // namespace mapmaker

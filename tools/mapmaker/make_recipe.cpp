// SPDX-License-Identifier: GPL-3.0-or-later
// make: the recipe kept beside the quiz, and the request that makes the quiz again from it.
#include "mapmaker/make.h"

#include "atlas/mapa.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <utility>

namespace mapmaker {

namespace {

// The recipe's paths are relative to its folder, so that the folder can move with its inputs
// (the shelf's quizzes and their lists in the source tree).
QString relativeTo(const QString& folder, const QString& path) {
    if (path.isEmpty())
        return {};
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString relative = QDir(QFileInfo(folder).absoluteFilePath()).relativeFilePath(absolute);
    // Beyond the folder's neighbours, as from a temporary folder, the full path says more.
    return relative.startsWith(QLatin1String("../../../")) ? absolute : relative;
}

QString resolved(const QString& recipePath, const QString& path) {
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(QFileInfo(recipePath).path() + QLatin1Char('/') + path);
}

// The files of a request and where its recipe keeps them.
using Files = std::array<std::pair<QString MakeRequest::*, QString engine::Recipe::*>, 6>;
constexpr Files FILES = {{{&MakeRequest::picture, &engine::Recipe::picture},
                          {&MakeRequest::country, &engine::Recipe::country},
                          {&MakeRequest::neighbours, &engine::Recipe::neighbours},
                          {&MakeRequest::regions, &engine::Recipe::regions},
                          {&MakeRequest::rivers, &engine::Recipe::rivers},
                          {&MakeRequest::lakes, &engine::Recipe::lakes}}};

} // namespace

engine::Recipe recipeOf(const MakeRequest& request, const QuizInput& input, const QuizMap& map) {
    engine::Recipe r;
    const QString& out = request.out;
    r.title = !request.title.isEmpty() ? request.title : input.area ? input.area->label : QString();
    r.area = request.area;
    r.fitPlaces = request.fit == Fit::Places;
    r.margin = request.margin;
    r.frame = map.frame;
    r.select = request.recipe ? request.recipe->select : request.select;
    r.source = request.recipe ? request.recipe->source : relativeTo(out, request.places);
    for (const auto& [given, kept] : FILES)
        r.*kept = relativeTo(out, request.*given);
    r.largest = request.largest;
    r.allowUnplaced = request.allowUnplaced;
    r.places = input.places;
    for (std::size_t i = 0; i < r.places.size(); ++i)
        r.places[i].line = static_cast<int>(i + 1);
    return r;
}

std::optional<MakeRequest> requestFromRecipe(const QString& path, const QString& out, bool force,
                                             std::vector<QString>& errors) {
    engine::RecipeRead read = engine::readRecipe(path);
    for (const QString& e : read.errors)
        errors.push_back(e);
    if (!read.recipe)
        return std::nullopt;
    engine::Recipe& recipe = *read.recipe;
    MakeRequest r;
    r.out = out.isEmpty() ? QFileInfo(path).path() : out;
    // Made again where it lies: that is what the recipe is for.
    r.force = force || out.isEmpty() ||
              QFileInfo(r.out).absoluteFilePath() == QFileInfo(path).absolutePath();
    r.title = recipe.title;
    r.area = recipe.area;
    r.fit = recipe.fitPlaces ? Fit::Places : Fit::Area;
    r.margin = recipe.margin;
    r.largest = recipe.largest;
    r.allowUnplaced = recipe.allowUnplaced;
    for (const auto& [given, kept] : FILES)
        r.*given = resolved(path, recipe.*kept);
    r.places = path; // names the list in messages
    if (r.picture.isEmpty() && r.country.isEmpty() && r.area.isEmpty())
        errors.push_back(QStringLiteral("%1: chýba územie, krajina alebo obrázok").arg(path));
    if (recipe.frame && (recipe.frame->width != SIRKA_MAPY || recipe.frame->height != VYSKA_MAPY))
        errors.push_back(QStringLiteral("%1: rozmer mapy kvízu je %2 × %3")
                             .arg(path)
                             .arg(SIRKA_MAPY)
                             .arg(VYSKA_MAPY));
    if (recipe.places.empty())
        errors.push_back(QStringLiteral("%1: zoznam miest je prázdny").arg(path));
    r.recipe = std::move(recipe);
    if (!errors.empty())
        return std::nullopt;
    return r;
}

} // namespace mapmaker

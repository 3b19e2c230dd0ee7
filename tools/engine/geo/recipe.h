// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a quiz was made, kept beside its three files in kviz.txt (the quiz never reads it):
// the map maker makes the quiz again from it, and the editor redraws the maps after a change.
// A small UTF-8 text a teacher can read: "key: value" lines, then the places as a list.
#include "engine/geo/places.h"
#include "engine/geo/projection.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace engine {

// Its file name is RECIPE_FILE of engine/quiz/quiz_writer.h.
// Larger is not a recipe: the list of a quiz is at most a few thousand lines.
inline constexpr qint64 MAX_RECIPE_BYTES = 16 * 1024 * 1024;

struct Recipe {
    QString title;
    QString area; // as --area takes it: codes, a country's, region's or continent's name
    bool fitPlaces = false;
    int margin = 20;
    std::optional<FrameParameters> frame; // the frame it was drawn on; none for a picture
    QStringList insets;                   // as --inset takes them, each with its box's size
    QString select;                       // the rules the places were chosen by, for the record
    QString source;                       // the list they came from, for the record
    // Files it was made from, as written (the map maker keeps them relative to the recipe).
    QString picture; // the teacher's own picture: the places are then its pixels
    QString country, neighbours, regions, rivers, lakes;
    bool largest = false;
    bool allowUnplaced = false;
    std::vector<PlaceRow> places; // Geographic, or Pixels with a picture
};

// The text of kviz.txt; numbers are written so that they read back exactly.
QByteArray recipeText(const Recipe& recipe);
// Its list of places with the header line, as a list of places reads it back.
QString placesTable(const std::vector<PlaceRow>& places, bool pixels);

struct RecipeRead {
    std::optional<Recipe> recipe; // none when there are errors
    QStringList errors;           // Slovak, "kviz.txt:3: ..."
};
// fileName names it in messages.
RecipeRead parseRecipe(const QByteArray& bytes, const QString& fileName);
// A file that cannot be read or is too large is an error on its own.
RecipeRead readRecipe(const QString& path);

} // namespace engine

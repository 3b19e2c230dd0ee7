// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// make: a quiz folder from a list of places and the outlines round them, in four steps:
// read the input, project and draw, write the folder, report. Every step adds what it
// finds wrong to the problems; nothing is written while there is an error.
#include "engine/geo/blank_map.h"
#include "engine/geo/geo_lookup.h"
#include "engine/geo/geodata.h"
#include "engine/geo/places.h"
#include "engine/geo/recipe.h"
#include "engine/picture/full_map.h"
#include "engine/picture/picture_fit.h"
#include "engine/quiz/check.h"
#include "engine/quiz/quiz_writer.h"
#include "mapmaker/make_inset.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace mapmaker {

int runMake(const QStringList& args);
QString makeHelp();

enum class Fit { Area, Places };

struct MakeRequest {
    QString places;
    QString out;
    QString country;
    QString neighbours;
    QString regions;
    QString rivers;
    QString lakes;
    QString area;    // names of outline segments: ISO codes "AT,CZ" or a region's name
    QString picture; // the teacher's own picture, the places given in its pixels
    QString select;  // rules choosing places of the area from the shipped gazetteer
    QString title;   // for the recipe; the area's name when not given
    QString exclude; // names, separated by commas, left out of the selection
    // --inset AREA[@CORNER[:WxH]] (make_inset.h), each a box of the picture.
    QStringList insets;
    Fit fit = Fit::Area;
    int margin = 20; // pixels round the framed area or places
    // The shipped data already loaded (the editor keeps it); loaded for the request if not.
    std::shared_ptr<const engine::GeoStore> store;
    // Made again from a recipe (or given by the editor): its places instead of --places or
    // --select, its frame when it has one; paths in it are already the request's.
    std::optional<engine::Recipe> recipe;
    bool largest = false; // of several places of one name take the most populous
    bool allowUnplaced = false;
    bool force = false;
};

struct Problems {
    std::vector<QString> errors;
    std::vector<QString> notes; // worth saying, not in the way
    // Errors counted in one line of errors rather than listed ("a ešte 575834 chýb").
    std::size_t errorsNotListed = 0;
    // How many errors there are, those not listed too.
    std::size_t errorCount() const {
        return errors.size() + (errorsNotListed > 0 ? errorsNotListed - 1 : 0);
    }
};

// Read: the places and the layers of the map, the area chosen among the outlines, or the
// teacher's picture fitted into the quiz's frame. The list keeps every problem of its lines;
// the later steps add theirs to it, so that all come out in the order of the lines.
struct QuizInput {
    engine::PlaceList list;
    std::vector<engine::PlaceRow> places; // the list's rows that have a position
    engine::MapLayers layers;             // from outline files; from the shipped data once framed
    std::optional<engine::FittedPicture> picture;
    // The shipped data and the area in it, when the area is not given by outline files.
    std::shared_ptr<const engine::GeoStore> store;
    std::optional<engine::Area> area;
};
std::optional<QuizInput> readInput(const MakeRequest& request, Problems& problems);
// A folder that holds a quiz already is left alone unless asked to overwrite it.
void refuseOverwrite(const MakeRequest& request, Problems& problems);

// Project and draw: every place on its pixel, the blank and the full map.
struct QuizMap {
    std::vector<QPoint> points;
    engine::Quiz quiz;
    std::optional<engine::FrameParameters> frame; // none on the teacher's picture
    QStringList insets;                           // as the recipe keeps them, sizes given
    QByteArray recipe;                            // kviz.txt
    engine::MapContext context; // round the names on the full map (ranks, neighbours, scale)
};
// The insets the request asks for, each in its corner, for the places of the input's area;
// those that cannot be drawn are errors.
std::vector<Inset> planInsets(const MakeRequest& request, const QuizInput& input,
                              Problems& problems);
// Whether a place at lonLat may be on the main map drawn in frame: on the picture and on the
// input's area, as make asks of every place it is given.
bool onTheArea(const engine::MapFrame& frame, const QuizInput& input, QPointF lonLat);
// withFullMap false: only the blank map, for a preview (the names' placement takes longest).
std::optional<QuizMap> projectAndDraw(const MakeRequest& request, QuizInput& input,
                                      Problems& problems, bool withFullMap = true);

// Check and write: the three files and the recipe, checked as the quiz will read them before
// they replace anything; all are replaced together or none. Returns the paths written, empty
// when nothing was.
QStringList checkAndWriteFolder(const QString& out, const QuizMap& map, Problems& problems,
                                std::vector<engine::Finding>& findings);

// All the steps: the folder written with its recipe, or the problems and nothing written.
struct Made {
    Problems problems;
    QStringList written; // empty when nothing was
    std::vector<engine::Finding> findings;
};
Made makeQuiz(const MakeRequest& request);

// How the quiz was made, to keep beside it: the places as drawn, the frame, the request's
// files relative to the folder out.
engine::Recipe recipeOf(const MakeRequest& request, const QuizInput& input, const QuizMap& map);
// The request a recipe file makes again; its files are found relative to the recipe. out
// defaults to the recipe's folder, which may then be overwritten.
std::optional<MakeRequest> requestFromRecipe(const QString& path, const QString& out, bool force,
                                             std::vector<QString>& errors);

} // namespace mapmaker

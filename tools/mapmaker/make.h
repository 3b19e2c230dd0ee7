#pragma once

// make: a quiz folder from a list of places and the outlines round them, in four steps:
// read the input, project and draw, write the folder, report. Every step adds what it
// finds wrong to the problems; nothing is written while there is an error.
#include "engine/check.h"
#include "engine/geodata.h"
#include "engine/render.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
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
    QString area; // names of outline segments: ISO codes "AT,CZ" or a region's name
    Fit fit = Fit::Area;
    bool allowUnplaced = false;
    bool force = false;
};

struct Problems {
    std::vector<QString> errors;
    std::vector<QString> notes; // worth saying, not in the way
};

// Read: the places and the layers of the map, the area chosen among the outlines.
struct QuizInput {
    std::vector<engine::Place> places;
    engine::MapLayers layers;
};
std::optional<QuizInput> readInput(const MakeRequest& request, Problems& problems);
// A folder that holds a quiz already is left alone unless asked to overwrite it.
void refuseOverwrite(const MakeRequest& request, Problems& problems);

// Project and draw: every place on its pixel, the blank and the full map, body.txt.
struct QuizMap {
    std::vector<QPoint> points;
    QImage blank;
    QImage full;
    QByteArray body;
};
std::optional<QuizMap> projectAndDraw(const MakeRequest& request, const QuizInput& input,
                                      Problems& problems);

// Write: the three files, checked as the quiz will read them before they replace anything.
// Returns the paths written, empty when nothing was.
QStringList writeQuiz(const QString& out, const QuizMap& map, Problems& problems,
                      std::vector<engine::Finding>& findings);

} // namespace mapmaker

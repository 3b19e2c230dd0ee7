// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The list of places a teacher gives the map maker or the editor: one place per line, in the
// forms spreadsheets and web maps produce (tab, ";" or "," separated, quoted cells, a header
// line, UTF-8 / UTF-16 / Windows-1250, decimal degrees or degrees-minutes-seconds with
// hemisphere letters, a "lat, lon" cell, or a name alone to be looked up).

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// What the two cells after the name hold.
enum class PlaceCells {
    Degrees, // latitude, then longitude (or both in one cell); none = look the name up
    Pixels,  // x, then y on the teacher's own picture
};

struct PlaceRow {
    enum class Position {
        Geographic, // latitude, longitude
        Pixels,     // x, y
        NameOnly,   // nothing given: the caller looks the name up
    };
    int line = 0;     // the line in the teacher's file, from 1
    std::string name; // UTF-8, trimmed
    Position position = Position::NameOnly;
    double latitude = 0;  // degrees, north positive (Geographic)
    double longitude = 0; // degrees, east positive (Geographic)
    double x = 0;         // pixels (Pixels)
    double y = 0;
    std::string featureCode; // GeoNames' (PPLC, PPLA, ...) where the gazetteer knows the place
};

// A problem of the list: line 0 is the file as a whole.
struct PlaceProblem {
    int line = 0;
    QString text; // Slovak, without the file name and line number
};

class PlaceList {
public:
    QString fileName;                   // as shown in messages
    std::vector<PlaceRow> rows;         // in the order of the file; only rows without problems
    QStringList notes;                  // said once, e.g. the encoding the file was converted from
    std::vector<PlaceProblem> problems; // in line order
    std::size_t problemsLeftOut = 0;    // beyond the limit kept in memory

    bool ok() const { return problems.empty() && problemsLeftOut == 0; }
    // Adds a problem found by the caller (a place outside the map, an unknown name) on a
    // row's line, keeping the line order.
    void addProblem(int line, const QString& text);
    // "file:line: text" for each problem, in line order, then a line for those left out.
    QStringList messages() const;
};

// Problems kept in memory; further ones are only counted.
inline constexpr std::size_t MAX_PLACE_PROBLEMS = 10000;
// Rows kept; a quiz of more places cannot be clicked on a 770 × 580 map anyway.
inline constexpr std::size_t MAX_PLACES = 100000;

// Parses the bytes of a list; fileName names it in messages. Never throws.
PlaceList parsePlaces(QByteArrayView bytes, const QString& fileName,
                      PlaceCells cells = PlaceCells::Degrees);

// Reads and parses a file; a file that cannot be read is a problem on line 0, in Slovak.
// fileName defaults to path.
PlaceList readPlaceFile(const QString& path, PlaceCells cells = PlaceCells::Degrees,
                        const QString& fileName = {});

// The hint added to a coordinate that is out of range, or outside the map, when the
// swapped pair would fit: "zamenené stĺpce?".
QString swappedColumnsHint();

} // namespace engine

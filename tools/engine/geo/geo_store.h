// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/geo/geodata.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// The open data shipped with the program (countries, first-level regions, lakes, rivers and
// the gazetteer of populated places) and the look-ups the map maker and the editor make in
// it. Points are (longitude, latitude) in degrees, as in Segment.
namespace engine {

// Missing or damaged data, an unknown area or a bad selection rule: the message is Slovak
// and says what to do.
class GeoError : public std::runtime_error {
public:
    explicit GeoError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// A box in degrees; west > east never happens (rings crossing 180° are split upstream).
struct LonLatBox {
    double west = 0, south = 0, east = 0, north = 0;
    bool empty = true;

    void add(QPointF p);
    void add(const LonLatBox& other);
    bool contains(QPointF p) const;
    bool intersects(const LonLatBox& other) const;
    // Larger by the fraction of its width and height on each side.
    LonLatBox grown(double fraction) const;
};

struct Country {
    QString code;               // ISO 3166-1 alpha-2, "SK"
    QString name;               // as the country writes it where known, else the English name
    QString nameSk;             // Slovak name, "Slovensko"; may be empty
    std::vector<Segment> rings; // closed rings, each named by the code; holes are rings too
    LonLatBox box;

    QString displayName() const { return nameSk.isEmpty() ? name : nameSk; }
};

struct Region {
    QString country; // ISO alpha-2 of its country
    QString code;    // GeoNames' first-level code within the country ("05" for Prešovský kraj)
    QString name;    // as the country writes it, "Prešovský kraj", "Mazowieckie"
    QString nameSk;  // Slovak name where known ("Mazovské vojvodstvo"); may be empty
    QStringList alternateNames; // other spellings (English, without diacritics)
    std::vector<Segment> rings;
    LonLatBox box;

    QString displayName() const { return nameSk.isEmpty() ? name : nameSk; }
};

// A lake (closed rings) or a river (open lines).
struct Water {
    QString name; // may be empty
    std::vector<Segment> parts;
    LonLatBox box;
};

struct GeoPlace {
    std::int64_t id = 0;        // GeoNames id
    QString name;               // GeoNames' name, "Vienna", "Nowy Sącz"
    QString nameSk;             // Slovak exonym, "Viedeň"; empty where there is none
    QStringList alternateNames; // other names, "Wien", "Bécs", ...
    QString country;            // ISO alpha-2
    QString region;             // GeoNames' first-level code, matches Region::code
    std::int64_t population = 0;
    QString featureCode; // PPLC capital, PPLA regional seat, PPLA2 district seat, PPL, ...
    double latitude = 0;
    double longitude = 0;

    // What the quiz shows: the Slovak exonym where there is one, else the place's own name.
    QString displayName() const { return nameSk.isEmpty() ? name : nameSk; }
    QPointF lonLat() const { return {longitude, latitude}; }
};

class GeoStore {
public:
    // Reads every layer from the folder; throws GeoError (Slovak) for a missing, unreadable
    // or damaged file. Never allocates more than the files can hold.
    static GeoStore load(const QString& folder);
    // The folder of the shipped data: KOLVARA_DATA_DIR (the folder itself or its geo/),
    // then <program>/../share/kolvara/geo (installed under a prefix), <program>/share/
    // kolvara/geo and <program>/data/geo (a Windows folder), the XDG data folders'
    // kolvara/geo, and last the source tree's data/geo for programs run from the build.
    // Throws GeoError naming the places looked in when none holds the data.
    static QString findFolder();
    static GeoStore loadDefault() { return load(findFolder()); }

    const std::vector<Country>& countries() const { return countries_; }
    const std::vector<Region>& regions() const { return regions_; }
    const std::vector<Water>& lakes() const { return lakes_; }
    const std::vector<Water>& rivers() const { return rivers_; }
    const std::vector<GeoPlace>& places() const { return places_; }

    // nullptr when unknown; the code is matched ignoring case.
    const Country* country(const QString& code) const;
    // The region of a place (country and GeoNames' first-level code), or nullptr.
    const Region* region(const QString& country, const QString& code) const;

    // Reads one layer's file from its bytes, as load() does (the header names the layer; path
    // only names the file in messages), replacing that layer. Throws GeoError.
    void readLayer(const QByteArray& bytes, const QString& path);

    // The file names in the folder, for the installation and the tests.
    static QStringList fileNames();

private:
    std::vector<Country> countries_;
    std::vector<Region> regions_;
    std::vector<Water> lakes_;
    std::vector<Water> rivers_;
    std::vector<GeoPlace> places_;
};

// The area a quiz covers: one or more whole countries, or one first-level region. It points
// into its store (as does a PlaceFinder), which must outlive it.
struct Area {
    QString label;         // Slovak: "Slovensko", "Prešovský kraj", "Rakúsko, Česko, ..."
    QStringList countries; // ISO codes of the countries in the area (one for a region)
    const Region* region = nullptr; // set when the area is one region
    // Whether places are told by the outline: where GeoNames' first-level units are not
    // Natural Earth's (provinces in Italy, départements in France, states of the US).
    bool byOutline = false;
    std::vector<Segment> outline; // the area's rings (the countries', or the region's)
    LonLatBox box;                // extent of the outline

    // Whether the place belongs to the area (by its country and region codes, or outline).
    bool holds(const GeoPlace& place) const;
};

// "SK", "at,cz,de" (ISO codes, any case, separated by commas, blanks or semicolons), a
// country's Slovak or own name ("Česko"), or a first-level region's name in any of its
// spellings ("Prešovský kraj", "presovsky kraj", "Mazowieckie"), ignoring case and diacritics.
// Throws GeoError for an unknown area, with the nearest names as suggestions.
Area resolveArea(const GeoStore& store, const QString& spec);

// What is drawn round the area on a map whose extent is frame (lon/lat): every other
// country and every region that reaches into it, lakes and rivers, cut to the frame.
struct AreaLayers {
    std::vector<Segment> area;       // the area's outline (uncut)
    std::vector<Segment> rest;       // for a region: the rest of its country; else empty
    std::vector<Segment> neighbours; // the other countries, cut to the frame
    std::vector<Segment> regions;    // first-level regions of the area's countries, cut
    std::vector<Segment> lakes;      // cut to the frame
    std::vector<Segment> rivers;     // cut to the frame
};
AreaLayers layersFor(const GeoStore& store, const Area& area, const LonLatBox& frame);

// A name of the teacher's list looked up in the gazetteer inside an area: the exact form
// (display, own or alternate name) first; only when no place has it, the same ignoring case
// and diacritics.
struct Lookup {
    enum class Outcome { Found, Ambiguous, Unknown };
    Outcome outcome = Outcome::Unknown;
    const GeoPlace* place = nullptr;         // Found
    std::vector<const GeoPlace*> candidates; // Ambiguous: most populous first
    QStringList suggestions;                 // Unknown: nearest spellings, best first
    // Slovak, for the teacher: "nejednoznačné: ... (Prešovský kraj, 1 200 obyvateľov); ..."
    // or "neznáme miesto; podobné: ..."; empty when found.
    QString message;
};

// The places of one area indexed by name; build it once for a whole list.
class PlaceFinder {
public:
    PlaceFinder(const GeoStore& store, const Area& area);
    // largest: of several places of that name take the most populous instead of refusing.
    Lookup find(const QString& name, bool largest = false) const;

private:
    struct Impl;
    std::shared_ptr<const Impl> impl_;
};

// The rules of --select, e.g. "capitals", "regional-seats,population>=20000". The kinds
// (capitals, regional-seats, district-seats) add up; a population bound applies to all of
// them, or alone selects every place of at least that many inhabitants.
struct Selection {
    bool capitals = false;      // PPLC
    bool regionalSeats = false; // PPLA and the capital (the seat of its region too)
    bool districtSeats = false; // PPLA2 and the regional seats and the capital
    std::int64_t minPopulation = 0;
};
// Throws GeoError (Slovak) naming the rule it does not know.
Selection parseSelection(const QString& rules);
// The selected places of the area, most populous first (then by name).
std::vector<const GeoPlace*> selectPlaces(const GeoStore& store, const Area& area,
                                          const Selection& selection);

// Lower case without diacritics ("Prešov" -> "presov", "Łódź" -> "lodz"), for matching.
QString foldName(const QString& name);

} // namespace engine

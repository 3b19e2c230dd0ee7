// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/geo/geo_store.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Look-ups in the open data: the area of a quiz, what is drawn round it, the places of a
// teacher's list by name, and the places a selection rule picks.
namespace engine {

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
    // A continent's main part, which its map frames (Europe without Russia's Asia).
    std::optional<LonLatBox> main;

    // Whether the place belongs to the area (by its country and region codes, or outline).
    bool holds(const GeoPlace& place) const;
};

// "SK", "at,cz,de" (ISO codes, any case, separated by commas, blanks or semicolons), a
// country's Slovak or own name ("Česko"), or a first-level region's name in any of its
// spellings ("Prešovský kraj", "presovsky kraj", "Mazowieckie"), or a continent or world
// region ("Afrika", "Západná Európa", "svet"), ignoring case and diacritics.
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
// and diacritics. Of several places of the name, a capital or a regional seat of a higher
// rank than all the others is the place, and a part of a city never rivals a town; with
// largest, the highest rank and then the most inhabitants decide.
struct Lookup {
    enum class Outcome { Found, Ambiguous, Unknown };
    Outcome outcome = Outcome::Unknown;
    const GeoPlace* place = nullptr;         // Found
    std::vector<const GeoPlace*> candidates; // Ambiguous: highest rank, most populous first
    QStringList suggestions;                 // Unknown: nearest spellings, best first
    // Slovak, for the teacher: "nejednoznačné: ... (Prešovský kraj, 1 200 obyvateľov); ..."
    // or "neznáme miesto; podobné: ..."; empty when found.
    QString message;
    // Found among places of the name in other countries too: which it took and which not.
    QString note;
};

// The places of one area indexed by name; build it once for a whole list.
class PlaceFinder {
public:
    PlaceFinder(const GeoStore& store, const Area& area);
    // largest: of several places of that name take the highest ranked, most populous one
    // instead of refusing.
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
// The selected places of the area, most populous first (then by name); never a part of a
// city.
std::vector<const GeoPlace*> selectPlaces(const GeoStore& store, const Area& area,
                                          const Selection& selection);

// Lower case without diacritics ("Prešov" -> "presov", "Łódź" -> "lodz"), for matching.
QString foldName(const QString& name);

} // namespace engine

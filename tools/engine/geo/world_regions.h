// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Continents and world regions as areas of a map: "Afrika", "Európa", "Západná Afrika",
// "Blízky východ", "svet", ... (the UN M49 geoscheme as Debian's gmt-dcw lists it, with
// Slovak names), each a set of countries.
#include "engine/geo/geo_lookup.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace engine {

struct WorldRegion {
    QString name;                  // Slovak, "Západná Afrika"
    QStringList otherNames;        // English and other spellings
    QStringList countries;         // ISO 3166-1 alpha-2
    std::optional<LonLatBox> main; // the main part its map frames, when its countries reach far
};

const std::vector<WorldRegion>& worldRegions();

// The region of that name (Slovak or other, ignoring case and diacritics), or nullptr.
const WorldRegion* findWorldRegion(const QString& name);

// The area of a world region: its countries that the store holds, their outlines, and the
// main part to frame. Throws GeoError when the store holds none of them.
Area worldRegionArea(const GeoStore& store, const WorldRegion& region);

} // namespace engine

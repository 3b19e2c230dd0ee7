// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/geo/world_regions.h"

namespace engine {

namespace {

struct Box {
    double west, south, east, north;
};

struct Row {
    const char* name;
    std::vector<const char*> otherNames;
    const char* countries;
    std::optional<Box> main;
};

// The function-local static is filled on the first call, so no code depends on the initialisation
// order of globals in other files.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
#include "engine/geo/world_region_table.inc"
    };
    return table;
}

} // namespace

const std::vector<WorldRegion>& worldRegions() {
    // The lambda converts the table once, on the first call. Later calls return the same vector,
    // so pointers handed out by findWorldRegion stay valid until the program's statics are
    // destroyed.
    static const std::vector<WorldRegion> regions = [] {
        std::vector<WorldRegion> out;
        for (const Row& row : rows()) {
            WorldRegion r;
            r.name = QString::fromUtf8(row.name);
            for (const char* other : row.otherNames)
                r.otherNames << QString::fromUtf8(other);
            // Nothing is trimmed here: "SK,CZ" gives "SK" and "CZ", but a space after a comma
            // would stay in the code and break the lookup in worldRegionArea.
            r.countries = QString::fromLatin1(row.countries).split(QLatin1Char(','));
            if (row.main) {
                LonLatBox box;
                // Two opposite corners are enough, since the first sets the box and the second
                // widens it.
                box.add(QPointF(row.main->west, row.main->south));
                box.add(QPointF(row.main->east, row.main->north));
                r.main = box;
            }
            out.push_back(std::move(r));
        }
        return out;
    }();
    return regions;
}

const WorldRegion* findWorldRegion(const QString& name) {
    const QString folded = foldName(name.trimmed());
    // Table order decides a clash: the first region whose name or other name matches wins.
    for (const WorldRegion& r : worldRegions()) {
        if (foldName(r.name) == folded)
            return &r;
        for (const QString& other : r.otherNames) {
            if (foldName(other) == folded)
                return &r;
        }
    }
    return nullptr;
}

Area worldRegionArea(const GeoStore& store, const WorldRegion& region) {
    Area area;
    area.label = region.name;
    for (const QString& code : region.countries) {
        const Country* c = store.country(code);
        if (!c)
            continue; // a territory too small for the shipped outlines
        // The store's own spelling of the code is kept, because country() matches without regard
        // to case.
        area.countries << c->code;
        area.outline.insert(area.outline.end(), c->rings.begin(), c->rings.end());
        area.box.add(c->box);
    }
    if (area.countries.isEmpty())
        throw GeoError(
            QStringLiteral("územie „%1“ nemá v dodaných údajoch žiadnu krajinu").arg(region.name));
    area.main = region.main;
    return area;
}

} // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/geo/atlas_context.h"

#include "engine/geo/distance.h"

#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <map>

namespace engine {

std::string featureCodeNear(const PlaceFinder& finder, const QString& name, QPointF lonLat) {
    const Lookup found = finder.find(name);
    std::vector<const GeoPlace*> named = found.candidates;
    if (found.place)
        named.insert(named.begin(), found.place);
    for (const GeoPlace* p : named) {
        if (distanceKm(p->lonLat(), lonLat) <= SAME_PLACE_KM)
            return p->featureCode.toStdString();
    }
    return {};
}

namespace {

QPolygonF ringOn(const MapFrame& frame, const Segment& s) {
    QPolygonF ring;
    for (const QPointF& point : s.points)
        ring << frame.toPicture(point);
    return ring;
}

} // namespace

MapContext atlasContext(const GeoStore& store, const MapFrame& frame, const Area& area,
                        const MapLayers& layers, std::vector<PlaceRank> ranks, QSize picture) {
    MapContext context;
    context.ranks = std::move(ranks);
    std::map<QString, std::size_t> byCode;
    for (const Segment& s : layers.neighbours) {
        const auto [at, added] = byCode.try_emplace(s.name, context.neighbours.size());
        if (added) {
            const Country* country = store.country(s.name);
            context.neighbours.push_back(
                {country ? country->displayName() : QString(), {}, NEIGHBOUR_FILL, false});
        }
        context.neighbours[at->second].rings.push_back(ringOn(frame, s));
    }
    // The rest of the region's country lies on its paler fill, cut by the regions' borders.
    if (area.region) {
        std::map<QString, std::size_t> byName;
        for (const Segment& s : layers.regions) {
            if (s.name == area.region->name)
                continue;
            auto at = byName.find(s.name);
            if (at == byName.end()) {
                const auto region = std::find_if(
                    store.regions().begin(), store.regions().end(), [&](const Region& r) {
                        return r.country == area.region->country && r.name == s.name;
                    });
                if (region == store.regions().end())
                    continue;
                at = byName.emplace(s.name, context.neighbours.size()).first;
                context.neighbours.push_back({region->displayName(), {}, HOME_FILL, true});
            }
            context.neighbours[at->second].rings.push_back(ringOn(frame, s));
        }
    }
    context.kmPerPixel = kmPerPixelAt(frame, QRectF(QPointF(0, 0), picture).center());
    return context;
}

} // namespace engine

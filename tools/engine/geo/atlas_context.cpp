// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/geo/atlas_context.h"

#include "engine/geo/blank_map.h"
#include "engine/geo/distance.h"

#include <QPolygonF>
#include <QRectF>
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

MapContext atlasContext(const GeoStore& store, const MapFrame& frame,
                        const std::vector<Segment>& neighbours, std::vector<PlaceRank> ranks,
                        QSize picture) {
    MapContext context;
    context.ranks = std::move(ranks);
    std::map<QString, std::size_t> byCode;
    for (const Segment& s : neighbours) {
        const auto [at, added] = byCode.try_emplace(s.name, context.neighbours.size());
        if (added) {
            const Country* country = store.country(s.name);
            context.neighbours.push_back({country ? country->displayName() : QString(), {}});
        }
        QPolygonF ring;
        for (const QPointF& point : s.points)
            ring << frame.toPicture(point);
        context.neighbours[at->second].rings.push_back(ring);
    }
    context.kmPerPixel = kmPerPixelAt(frame, QRectF(QPointF(0, 0), picture).center());
    context.ground = NEIGHBOUR_FILL;
    return context;
}

} // namespace engine

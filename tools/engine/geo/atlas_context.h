// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The context of a full map drawn from the shipped data (engine/picture/map_context.h):
// each place's rank from the gazetteer, the neighbouring countries by their Slovak names (on
// a map of one region also the other regions of its country), the scale at the picture's
// centre. The map maker and the editor (for a quiz the map maker
// made) draw it alike.

#include "engine/geo/blank_map.h"
#include "engine/geo/geo_lookup.h"
#include "engine/geo/geo_store.h"
#include "engine/geo/projection.h"
#include "engine/picture/map_context.h"

#include <QPointF>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

namespace engine {

// A place known by its name and position has the rank of the gazetteer's place of that name
// lying this near it; with none, that of a town.
inline constexpr double SAME_PLACE_KM = 10;

// The feature code of the gazetteer's place of the name within SAME_PLACE_KM of the point
// (longitude, latitude), the most populous first; empty when there is none.
std::string featureCodeNear(const PlaceFinder& finder, const QString& name, QPointF lonLat);

// The context of a map of the area in the frame on a picture of that size, from the layers
// drawn on it: the ranks as given; the neighbouring countries' rings (segments named by ISO
// code, as layersFor() gives them) and, where the area is one region, the rings of the other
// regions of its country (named as the store names them) on the picture, each name only on
// its own fill.
MapContext atlasContext(const GeoStore& store, const MapFrame& frame, const Area& area,
                        const MapLayers& layers, std::vector<PlaceRank> ranks, QSize picture);

} // namespace engine

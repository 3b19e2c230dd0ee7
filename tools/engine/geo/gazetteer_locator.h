// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/geo/geo_lookup.h"
#include "engine/geo/projection.h"

#include <QPoint>
#include <QSize>
#include <optional>
#include <string>

namespace engine {

// Where a name lies on a map drawn from the open data: looked up in the gazetteer inside the
// quiz's area and projected as the map was. The area and the frame are what the map was made
// with; the store must outlive the locator.
class GazetteerLocator {
public:
    GazetteerLocator(const GeoStore& store, const Area& area, MapFrame frame, QSize picture);

    // The pixel of the one place of that name (UTF-8) in the area; nothing for a name it does
    // not know, one that several places share, or a place off the picture.
    std::optional<QPoint> locate(const std::string& name) const;

private:
    PlaceFinder finder_;
    MapFrame frame_;
    QSize picture_;
};

} // namespace engine

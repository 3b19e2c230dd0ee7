// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/geo/gazetteer_locator.h"

#include <QRect>
#include <utility>

namespace engine {

GazetteerLocator::GazetteerLocator(const GeoStore& store, const Area& area, MapFrame frame,
                                   QSize picture)
    : finder_(store, area), frame_(std::move(frame)), picture_(picture) {}

std::optional<QPoint> GazetteerLocator::locate(const std::string& name) const {
    // A name shared by several places is the teacher's to click; the gazetteer cannot tell.
    const Lookup found = finder_.find(QString::fromStdString(name));
    if (found.outcome != Lookup::Outcome::Found)
        return std::nullopt;
    const QPoint pixel = frame_.toPixel(found.place->lonLat());
    if (!QRect(QPoint(0, 0), picture_).contains(pixel))
        return std::nullopt;
    return pixel;
}

} // namespace engine

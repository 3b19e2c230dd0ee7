/*
 * Gives fixed answers to the area, layer, place and selection calls: empty or false results, or a
 * GeoError from resolveArea. foldName alone works from its argument, lowercasing it so that names
 * compare without case.
 */
#include "engine/geo_store.h"

namespace engine {

struct PlaceFinder::Impl {};

bool Area::holds(const GeoPlace&) const {
    return false;
}
Area resolveArea(const GeoStore&, const QString&) {
    throw GeoError(QStringLiteral("ešte nie je hotové"));
}
AreaLayers layersFor(const GeoStore&, const Area&, const LonLatBox&) {
    return {};
}
PlaceFinder::PlaceFinder(const GeoStore&, const Area&) {}
Lookup PlaceFinder::find(const QString&, bool) const {
    return {};
}
Selection parseSelection(const QString&) {
    return {};
}
std::vector<const GeoPlace*> selectPlaces(const GeoStore&, const Area&, const Selection&) {
    return {};
}
QString foldName(const QString& name) {
    return name.toLower();
}

} // namespace engine

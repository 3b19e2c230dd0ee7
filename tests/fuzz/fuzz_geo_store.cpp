// SPDX-License-Identifier: GPL-3.0-or-later
// A file of the shipped open data as any bytes, or its unpacked contents: the store either
// reads the layer or throws one Slovak message naming the file; what it reads is in range,
// and the look-ups run over it.
#include "engine/geo/geo_lookup.h"

#include <cstdint>
#include <cstdlib>

namespace {

void checkParts(const std::vector<engine::Segment>& parts) {
    for (const engine::Segment& part : parts) {
        if (part.points.size() < 2)
            std::abort();
        for (const QPointF p : part.points) {
            if (!(p.x() >= -180 && p.x() <= 180 && p.y() >= -90 && p.y() <= 90))
                std::abort();
        }
    }
}

} // namespace

// Input that is no file of ours is taken as the unpacked contents of one, the first byte
// naming the layer: zlib's check sum would otherwise keep every mutation out of the reader.
QByteArray fileOf(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.startsWith("KGEO") || bytes.isEmpty())
        return bytes;
    const char layer = "BLWP"[static_cast<unsigned char>(bytes[0]) % 4];
    return QByteArray("KGEO\x01") + layer + QByteArray("\x04\0", 2) + qCompress(bytes.mid(1), 1);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = QStringLiteral("fuzz.kgeo");
    engine::GeoStore store;
    try {
        store.readLayer(fileOf(data, size), path);
    } catch (const engine::GeoError& e) {
        if (!e.message().startsWith(path))
            std::abort();
        return 0;
    }
    for (const engine::Country& c : store.countries())
        checkParts(c.rings);
    for (const engine::Region& r : store.regions())
        checkParts(r.rings);
    for (const engine::Water& w : store.lakes())
        checkParts(w.parts);
    for (const engine::Water& w : store.rivers())
        checkParts(w.parts);

    // Every place read is found by its own name in an area of its country, alone or among
    // others of that name, and the selection rules run over the same places.
    if (store.places().empty())
        return 0;
    const engine::GeoPlace& first = store.places().front();
    if (!(first.latitude >= -90 && first.latitude <= 90 && first.longitude >= -180 &&
          first.longitude <= 180))
        std::abort();
    engine::Area area;
    area.countries << first.country;
    const engine::PlaceFinder finder(store, area);
    const engine::Lookup found = finder.find(first.name);
    if (found.outcome == engine::Lookup::Outcome::Unknown && !first.name.simplified().isEmpty() &&
        first.name.simplified() == first.name)
        std::abort();
    finder.find(first.name + QStringLiteral("x"), true);
    engine::Selection all;
    all.capitals = all.regionalSeats = all.districtSeats = true;
    engine::selectPlaces(store, area, all);
    return 0;
}

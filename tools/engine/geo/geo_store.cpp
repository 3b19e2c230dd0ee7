// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/geo/geo_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

// The shipped files: "KGEO", a format version, the layer's letter, the decimal exponent of
// the coordinates' unit (4: 1e-4 degrees) and a zero byte, then the payload as qCompress
// gives it (its length in 4 bytes, big-endian, and a zlib stream). The payload is a run of
// unsigned LEB128 numbers: strings are a length and UTF-8 bytes, coordinates are integers in
// the unit, each point the zigzag difference from the previous one of its part. Four layers:
// borders (B: countries and regions on shared arcs), lakes (L), rivers (W), places (P);
// OpenStreetMap's lakes and rivers come in further L and W files.
// scripts/extract/make_open_data.py writes them.

namespace engine {

namespace {

constexpr char MAGIC[4] = {'K', 'G', 'E', 'O'};
constexpr char VERSION = 1;
constexpr int HEADER = 8;
// Far above what the shipped files hold (about 10 MB unpacked for the largest), far below
// what would hurt. Ours pack at most about 5:1 (zlib can do 1032:1): a file claiming more is
// no file of ours, and the objects read stay within a small multiple of the file's size.
constexpr qsizetype MAX_PAYLOAD = 64 * 1024 * 1024;
constexpr qsizetype MAX_RATIO = 64;

const QString BORDERS = QStringLiteral("borders.kgeo");
const QString LAKES = QStringLiteral("lakes.kgeo");
const QString RIVERS = QStringLiteral("rivers.kgeo");
const QString PLACES = QStringLiteral("places.kgeo");
// OpenStreetMap's rivers and lakes that GSHHG lacks, kept apart for their licence (ODbL);
// a folder without them gives GSHHG's waters only.
const QString OSM_LAKES = QStringLiteral("osm-lakes.kgeo");
const QString OSM_RIVERS = QStringLiteral("osm-rivers.kgeo");

[[noreturn]] void damaged(const QString& path, const QString& what) {
    throw GeoError(QStringLiteral("%1: súbor s mapovými údajmi je poškodený (%2); "
                                  "nainštalujte program znova.")
                       .arg(QDir::toNativeSeparators(path), what));
}

// Reads the payload in order; any read past its end, or a count larger than the bytes left
// could hold, is a damaged file, so no allocation exceeds the payload's own size.
class Reader {
public:
    Reader(const QByteArray& data, const QString& path, double unit)
        : data_(data), path_(path), unit_(unit) {}

    std::uint64_t number() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos_ >= data_.size())
                damaged(path_, QStringLiteral("neočakávaný koniec"));
            const auto byte = static_cast<unsigned char>(data_[pos_++]);
            value |= std::uint64_t(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return value;
        }
        damaged(path_, QStringLiteral("príliš dlhé číslo"));
    }

    std::int64_t signedNumber() {
        const std::uint64_t z = number();
        return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
    }

    // A count of items that take at least minBytes each.
    std::size_t count(std::size_t minBytes = 1) {
        const std::uint64_t n = number();
        if (n > std::uint64_t(data_.size() - pos_) / minBytes)
            damaged(path_, QStringLiteral("počet %1 presahuje veľkosť súboru").arg(n));
        return static_cast<std::size_t>(n);
    }

    QString string() {
        const std::size_t n = count();
        if (n == 0)
            return {};
        const QString s = QString::fromUtf8(data_.constData() + pos_, qsizetype(n));
        pos_ += qsizetype(n);
        return s;
    }

    QStringList strings() {
        QStringList list;
        const std::size_t n = count();
        if (n == 0)
            return list;
        list.reserve(qsizetype(n));
        for (std::size_t i = 0; i < n; ++i)
            list.append(string());
        return list;
    }

    // The next coordinate, given as a difference from the last, within -limit..limit.
    double coordinate(std::int64_t& last, double limit) {
        const std::int64_t delta = signedNumber();
        const auto bound = static_cast<std::int64_t>(limit / unit_);
        if (delta > 2 * bound || delta < -2 * bound || last + delta > bound ||
            last + delta < -bound)
            damaged(path_, QStringLiteral("súradnica mimo rozsahu"));
        last += delta;
        return double(last) * unit_;
    }

    // Parts of at least two points; each point takes at least two bytes.
    std::vector<Segment> parts(const QString& name, LonLatBox& box) {
        std::vector<Segment> parts(count(5));
        for (Segment& part : parts) {
            part.name = name;
            const std::size_t n = count(2);
            if (n < 2)
                damaged(path_, QStringLiteral("časť s menej ako dvoma bodmi"));
            part.points.reserve(n);
            std::int64_t lon = 0, lat = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const double x = coordinate(lon, 180.0);
                const double y = coordinate(lat, 90.0);
                part.points.emplace_back(x, y);
                box.add(part.points.back());
            }
        }
        return parts;
    }

    void finish() const {
        if (pos_ != data_.size())
            damaged(path_, QStringLiteral("nadbytočné údaje na konci"));
    }

private:
    const QByteArray& data_;
    QString path_;
    double unit_;
    qsizetype pos_ = 0;
};

struct Payload {
    QByteArray data;
    double unit = 1;
};

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        throw GeoError(QStringLiteral("%1: súbor s mapovými údajmi sa nedá otvoriť; "
                                      "nainštalujte program znova.")
                           .arg(QDir::toNativeSeparators(path)));
    }
    if (file.size() > MAX_PAYLOAD)
        damaged(path, QStringLiteral("príliš veľký"));
    return file.readAll();
}

// The layer's letter, or 0 when the bytes do not start like a file of ours.
char layerOf(const QByteArray& bytes) {
    return bytes.size() >= HEADER && bytes.startsWith(QByteArray(MAGIC, 4)) ? bytes[5] : 0;
}

Payload unpack(const QByteArray& bytes, const QString& path, char layer) {
    if (bytes.size() < HEADER + 4 || !bytes.startsWith(QByteArray(MAGIC, 4)))
        damaged(path, QStringLiteral("nie je to súbor mapových údajov"));
    if (bytes[4] != VERSION || bytes[5] != layer || bytes[6] < 0 || bytes[6] > 9 || bytes[7] != 0)
        damaged(path, QStringLiteral("neznáma verzia alebo vrstva"));
    // 1 / 10^n, correctly rounded everywhere (pow is not exact in every C library, and a
    // bound one unit short refuses the points at 180 degrees).
    double scale = 1;
    for (int i = 0; i < bytes[6]; ++i)
        scale *= 10;
    const double unit = 1 / scale;
    const QByteArray packed = bytes.mid(HEADER);
    const auto claimed = qFromBigEndian<quint32>(packed.constData());
    if (claimed > MAX_PAYLOAD || qsizetype(claimed) > (packed.size() - 4) * MAX_RATIO)
        damaged(path, QStringLiteral("nezmyselná veľkosť obsahu"));
    QByteArray payload = qUncompress(packed);
    if (payload.size() != qsizetype(claimed))
        damaged(path, QStringLiteral("obsah sa nedá rozbaliť"));
    return {payload, unit};
}

// Countries and regions share their borders: first the arcs (parts of points), then the
// countries and the regions, each ring a list of arcs joined end to end. An arc is given by
// the difference of its number from the previous arc's, doubled, plus one where it runs
// backwards.
class Rings {
public:
    Rings(Reader& in, const QString& path) : in_(in), path_(path) {
        LonLatBox unused;
        arcs_ = in.parts(QString(), unused);
        for (const Segment& arc : arcs_)
            budget_ += 4 * arc.points.size();
    }

    std::vector<Segment> read(const QString& name, LonLatBox& box) {
        std::vector<Segment> rings(in_.count());
        for (Segment& ring : rings) {
            ring.name = name;
            const std::size_t n = in_.count();
            for (std::size_t i = 0; i < n; ++i)
                append(ring.points, in_.signedNumber());
            if (ring.points.size() < 4 || ring.points.front() != ring.points.back())
                damaged(path_, QStringLiteral("neuzavretý obvod"));
            for (const QPointF p : ring.points)
                box.add(p);
        }
        return rings;
    }

private:
    void append(std::vector<QPointF>& points, std::int64_t z) {
        const std::int64_t count = std::int64_t(arcs_.size());
        const std::int64_t step = z >> 1;
        if (step > count || step < -count || last_ + step < 0 || last_ + step >= count)
            damaged(path_, QStringLiteral("odkaz mimo tabuľky"));
        last_ += step;
        const std::vector<QPointF>& arc = arcs_[std::size_t(last_)].points;
        // Each arc serves at most four rings (two regions, two countries).
        if (arc.size() > budget_)
            damaged(path_, QStringLiteral("príliš veľa odkazov"));
        budget_ -= arc.size();
        const bool backwards = z & 1;
        if (!points.empty() && points.back() != (backwards ? arc.back() : arc.front()))
            damaged(path_, QStringLiteral("obvod sa nenadväzuje"));
        const std::size_t skip = points.empty() ? 0 : 1;
        if (backwards)
            points.insert(points.end(), arc.rbegin() + skip, arc.rend());
        else
            points.insert(points.end(), arc.begin() + skip, arc.end());
    }

    Reader& in_;
    QString path_;
    std::vector<Segment> arcs_;
    std::size_t budget_ = 0;
    std::int64_t last_ = 0;
};

void readBorders(const QByteArray& bytes, const QString& path, std::vector<Country>& countries,
                 std::vector<Region>& regions) {
    const Payload payload = unpack(bytes, path, 'B');
    Reader in(payload.data, path, payload.unit);
    Rings rings(in, path);
    countries.resize(in.count(4));
    for (Country& c : countries) {
        c.code = in.string();
        c.name = in.string();
        c.nameSk = in.string();
        c.rings = rings.read(c.code, c.box);
    }
    regions.resize(in.count(6));
    for (Region& r : regions) {
        r.country = in.string();
        r.code = in.string();
        r.name = in.string();
        r.nameSk = in.string();
        r.alternateNames = in.strings();
        r.rings = rings.read(r.name, r.box);
    }
    in.finish();
}

void readShapes(const QByteArray& bytes, const QString& path, char layer, std::vector<Water>& out) {
    const Payload payload = unpack(bytes, path, layer);
    Reader in(payload.data, path, payload.unit);
    out.resize(in.count(2));
    for (Water& w : out) {
        w.name = in.string();
        w.parts = in.parts(w.name, w.box);
    }
    in.finish();
}

// Columns, for a better packing: string tables of countries, regions and feature codes, then
// per place its id (difference from the previous), the three table indexes, population,
// latitude and longitude (differences), name, Slovak name and alternate names.
void readPlaces(const QByteArray& bytes, const QString& path, std::vector<GeoPlace>& out) {
    const Payload payload = unpack(bytes, path, 'P');
    Reader in(payload.data, path, payload.unit);
    const QStringList countries = in.strings();
    const QStringList regions = in.strings();
    const QStringList codes = in.strings();
    const auto pick = [&](const QStringList& table) -> QString {
        const std::uint64_t i = in.number();
        if (i >= std::uint64_t(table.size()))
            damaged(path, QStringLiteral("odkaz mimo tabuľky"));
        return table[qsizetype(i)];
    };
    out.resize(in.count(10));
    std::int64_t id = 0;
    for (GeoPlace& p : out) {
        const std::uint64_t step = in.number();
        if (step > std::uint64_t(std::numeric_limits<std::int64_t>::max() - id))
            damaged(path, QStringLiteral("číslo miesta mimo rozsahu"));
        id += std::int64_t(step);
        p.id = id;
    }
    for (GeoPlace& p : out)
        p.country = pick(countries);
    for (GeoPlace& p : out)
        p.region = pick(regions);
    for (GeoPlace& p : out)
        p.featureCode = pick(codes);
    for (GeoPlace& p : out) {
        const std::uint64_t n = in.number();
        if (n > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            damaged(path, QStringLiteral("počet obyvateľov mimo rozsahu"));
        p.population = std::int64_t(n);
    }
    std::int64_t lat = 0, lon = 0;
    for (GeoPlace& p : out) {
        p.latitude = in.coordinate(lat, 90.0);
        p.longitude = in.coordinate(lon, 180.0);
    }
    for (GeoPlace& p : out)
        p.name = in.string();
    for (GeoPlace& p : out)
        p.nameSk = in.string();
    for (GeoPlace& p : out)
        p.alternateNames = in.strings();
    in.finish();
}

void readMoreShapes(const QDir& dir, const QString& name, char layer, std::vector<Water>& out) {
    const QString path = dir.filePath(name);
    if (!QFileInfo::exists(path))
        return;
    std::vector<Water> more;
    readShapes(readFile(path), path, layer, more);
    out.insert(out.end(), std::make_move_iterator(more.begin()),
               std::make_move_iterator(more.end()));
}

bool holdsData(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(PLACES)).isFile();
}

} // namespace

void LonLatBox::add(QPointF p) {
    if (empty) {
        west = east = p.x();
        south = north = p.y();
        empty = false;
        return;
    }
    west = std::min(west, p.x());
    east = std::max(east, p.x());
    south = std::min(south, p.y());
    north = std::max(north, p.y());
}

void LonLatBox::add(const LonLatBox& other) {
    if (other.empty)
        return;
    add(QPointF(other.west, other.south));
    add(QPointF(other.east, other.north));
}

bool LonLatBox::contains(QPointF p) const {
    return !empty && p.x() >= west && p.x() <= east && p.y() >= south && p.y() <= north;
}

bool LonLatBox::intersects(const LonLatBox& other) const {
    return !empty && !other.empty && other.west <= east && other.east >= west &&
           other.south <= north && other.north >= south;
}

LonLatBox LonLatBox::grown(double fraction) const {
    if (empty)
        return *this;
    const double dx = (east - west) * fraction, dy = (north - south) * fraction;
    LonLatBox box = *this;
    box.west = std::max(-180.0, west - dx);
    box.east = std::min(180.0, east + dx);
    box.south = std::max(-90.0, south - dy);
    box.north = std::min(90.0, north + dy);
    return box;
}

QStringList GeoStore::fileNames() {
    return {BORDERS, LAKES, RIVERS, PLACES};
}

QStringList GeoStore::optionalFileNames() {
    return {OSM_LAKES, OSM_RIVERS};
}

GeoStore GeoStore::load(const QString& folder) {
    GeoStore store;
    const QDir dir(folder);
    readBorders(readFile(dir.filePath(BORDERS)), dir.filePath(BORDERS), store.countries_,
                store.regions_);
    readShapes(readFile(dir.filePath(LAKES)), dir.filePath(LAKES), 'L', store.lakes_);
    readShapes(readFile(dir.filePath(RIVERS)), dir.filePath(RIVERS), 'W', store.rivers_);
    readMoreShapes(dir, OSM_LAKES, 'L', store.lakes_);
    readMoreShapes(dir, OSM_RIVERS, 'W', store.rivers_);
    readPlaces(readFile(dir.filePath(PLACES)), dir.filePath(PLACES), store.places_);
    return store;
}

void GeoStore::readLayer(const QByteArray& bytes, const QString& path) {
    switch (layerOf(bytes)) {
    case 'B':
        readBorders(bytes, path, countries_, regions_);
        break;
    case 'L':
        readShapes(bytes, path, 'L', lakes_);
        break;
    case 'W':
        readShapes(bytes, path, 'W', rivers_);
        break;
    default:
        readPlaces(bytes, path, places_);
    }
}

QString GeoStore::findFolder() {
    QStringList tried;
    const auto found = [&](const QString& folder) {
        if (folder.isEmpty())
            return false;
        tried.append(QDir::toNativeSeparators(QDir::cleanPath(folder)));
        return holdsData(folder);
    };
    const QString env = qEnvironmentVariable("KOLVARA_DATA_DIR");
    if (!env.isEmpty()) {
        if (found(env))
            return env;
        if (found(QDir(env).filePath(QStringLiteral("geo"))))
            return QDir(env).filePath(QStringLiteral("geo"));
        throw GeoError(QStringLiteral("KOLVARA_DATA_DIR=%1: v priečinku nie sú mapové údaje "
                                      "(súbory %2).")
                           .arg(QDir::toNativeSeparators(env), fileNames().join(u", ")));
    }
    QStringList candidates;
    if (QCoreApplication::instance()) {
        const QString app = QCoreApplication::applicationDirPath();
        candidates << app + QStringLiteral("/../share/kolvara/geo")
                   << app + QStringLiteral("/share/kolvara/geo")
                   << app + QStringLiteral("/data/geo");
    }
    for (const QString& base :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        candidates << base + QStringLiteral("/kolvara/geo");
#ifdef KOLVARA_GEO_SOURCE_DIR
    candidates << QStringLiteral(KOLVARA_GEO_SOURCE_DIR);
#endif
    for (const QString& folder : candidates) {
        if (found(folder))
            return QDir::cleanPath(folder);
    }
    throw GeoError(QStringLiteral("mapové údaje sa nenašli (hľadané v: %1); nainštalujte program "
                                  "znova alebo nastavte premennú KOLVARA_DATA_DIR na priečinok "
                                  "s nimi.")
                       .arg(tried.join(u", ")));
}

const Country* GeoStore::country(const QString& code) const {
    for (const Country& c : countries_) {
        if (c.code.compare(code, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const Region* GeoStore::region(const QString& country, const QString& code) const {
    for (const Region& r : regions_) {
        if (r.code == code && r.country == country)
            return &r;
    }
    return nullptr;
}

} // namespace engine

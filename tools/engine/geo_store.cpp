/*
 * Finds the folder of packed map files, unpacks them and holds their contents in memory for lookup
 * by code. findFolder picks a folder by the presence of the places file, and load then reads the
 * five layers one after another. For each layer, readPayload checks the header and unpacks the
 * body, and a Reader walks through it in exactly the order the fields were written. A fault in a
 * file ends in a GeoError, so load hands back either a full store or nothing. The box methods
 * gather the extents of shapes while they are read and answer simple overlap questions afterwards.
 */
#include "engine/geo_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>

// The shipped files: "KGEO", a format version, the layer's letter, the decimal exponent of
// the coordinates' unit (4: 1e-4 degrees) and a zero byte, then the payload as qCompress
// gives it (its length in 4 bytes, big-endian, and a zlib stream). The payload is a run of
// unsigned LEB128 numbers: strings are a length and UTF-8 bytes, coordinates are integers in
// the unit, each point the zigzag difference from the previous one of its part.
// scripts/extract/make_open_data.py writes them.

namespace engine {

namespace {

constexpr char MAGIC[4] = {'K', 'G', 'E', 'O'};
constexpr char VERSION = 1;
constexpr int HEADER = 8;
// Far above what the shipped files hold (about 20 MB unpacked for the largest), far below
// what would hurt; and zlib packs at most about 1032:1.
constexpr qsizetype MAX_PAYLOAD = 256 * 1024 * 1024;
constexpr qsizetype MAX_RATIO = 1040;

const QString COUNTRIES = QStringLiteral("countries.kgeo");
const QString REGIONS = QStringLiteral("regions.kgeo");
const QString LAKES = QStringLiteral("lakes.kgeo");
const QString RIVERS = QStringLiteral("rivers.kgeo");
const QString PLACES = QStringLiteral("places.kgeo");

// Being noreturn, it lets number() end in a call to it without returning a value.
[[noreturn]] void damaged(const QString& path, const QString& what) {
    throw GeoError(QStringLiteral("%1: súbor s mapovými údajmi je poškodený (%2); "
                                  "nainštalujte program znova.")
                       .arg(QDir::toNativeSeparators(path), what));
}

// Reads the payload in order; any read past its end, or a count larger than the bytes left
// could hold, is a damaged file, so no allocation exceeds the payload's own size.
class Reader {
public:
    // Only a reference to the data is kept, so the byte array must outlive the reader. The callers
    // hold their Payload in a local variable for this reason.
    Reader(const QByteArray& data, const QString& path, double unit)
        : data_(data), path_(path), unit_(unit) {}

    // Seven bits come from each byte, lowest first, and a clear top bit ends the number: bytes AC
    // 02 give 44 + (2 << 7) = 300. A number may take at most ten bytes.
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
        // Undoes the zigzag coding, where the lowest bit carries the sign: 4 gives 2, and 3 gives
        // 1 ^ -1 = -2.
        return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
    }

    // A count of items that take at least minBytes each.
    std::size_t count(std::size_t minBytes = 1) {
        const std::uint64_t n = number();
        // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 10
        // bytes left and items of at least 4, a count of 3 is refused before anything is allocated
        // for it.
        if (n > std::uint64_t(data_.size() - pos_) / minBytes)
            damaged(path_, QStringLiteral("počet %1 presahuje veľkosť súboru").arg(n));
        return static_cast<std::size_t>(n);
    }

    QString string() {
        // The length counts bytes, not characters, and count() has already made sure that this
        // many are left.
        const std::size_t n = count();
        const QString s = QString::fromUtf8(data_.constData() + pos_, qsizetype(n));
        pos_ += qsizetype(n);
        return s;
    }

    QStringList strings() {
        QStringList list;
        const std::size_t n = count();
        list.reserve(qsizetype(n));
        for (std::size_t i = 0; i < n; ++i)
            list.append(string());
        return list;
    }

    // The next coordinate, given as a difference from the last, within -limit..limit.
    double coordinate(std::int64_t& last, double limit) {
        const std::int64_t delta = signedNumber();
        // The bound is in file units: with a unit of 1e-4, a limit of 180 gives 1800000.
        const auto bound = static_cast<std::int64_t>(limit / unit_);
        // The step is tested first, so that last + delta cannot overflow. The widest legal step is
        // 2 * bound, from one end of the range to the other.
        if (delta > 2 * bound || delta < -2 * bound || last + delta > bound ||
            last + delta < -bound)
            damaged(path_, QStringLiteral("súradnica mimo rozsahu"));
        last += delta;
        return double(last) * unit_;
    }

    // Parts of points; each point takes at least two bytes.
    std::vector<Segment> parts(const QString& name, LonLatBox& box) {
        // The default minimum of one byte fits here, as even a part without points takes one byte
        // for its point count.
        std::vector<Segment> parts(count());
        for (Segment& part : parts) {
            part.name = name;
            const std::size_t n = count(2);
            part.points.reserve(n);
            // Both running values start from zero in each part, so the first point of a part is
            // stored as its full coordinates. The box, in contrast, grows over all the parts.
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
        // Bytes left over mean that the fields were not read as they were written, even if each
        // single read succeeded.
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

Payload readPayload(const QString& folder, const QString& name, char layer) {
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        throw GeoError(QStringLiteral("%1: súbor s mapovými údajmi sa nedá otvoriť; "
                                      "nainštalujte program znova.")
                           .arg(QDir::toNativeSeparators(path)));
    }
    // The size is tested before readAll, so an oversized file is never loaded into memory.
    if (file.size() > MAX_PAYLOAD)
        damaged(path, QStringLiteral("príliš veľký"));
    const QByteArray bytes = file.readAll();
    // Twelve bytes are the least that hold the header and the length after it; the fixed indexes
    // below and qFromBigEndian rely on this.
    if (bytes.size() < HEADER + 4 || !bytes.startsWith(QByteArray(MAGIC, 4)))
        damaged(path, QStringLiteral("nie je to súbor mapových údajov"));
    // The exponent is limited to one digit. The test for a negative value matters where char is
    // signed.
    if (bytes[4] != VERSION || bytes[5] != layer || bytes[6] < 0 || bytes[6] > 9 || bytes[7] != 0)
        damaged(path, QStringLiteral("neznáma verzia alebo vrstva"));
    // An exponent of 4 gives a unit of 0.0001 degrees.
    const double unit = std::pow(10.0, -int(bytes[6]));
    // The four length bytes stay in front, because qUncompress expects them there.
    const QByteArray packed = bytes.mid(HEADER);
    const auto claimed = qFromBigEndian<quint32>(packed.constData());
    // The claimed size is checked before qUncompress can allocate memory for it. With 104 bytes
    // packed, 100 of them are the stream, so at most 104000 may be claimed.
    if (claimed > MAX_PAYLOAD || qsizetype(claimed) > (packed.size() - 4) * MAX_RATIO)
        damaged(path, QStringLiteral("nezmyselná veľkosť obsahu"));
    QByteArray payload = qUncompress(packed);
    // A failed qUncompress gives an empty array, which differs from any claim but zero. A claim of
    // zero passes here, and the first read from the empty payload then reports the unexpected end.
    if (payload.size() != qsizetype(claimed))
        damaged(path, QStringLiteral("obsah sa nedá rozbaliť"));
    return {payload, unit};
}

void readShapes(const QString& folder, std::vector<Country>& out) {
    const QString path = QDir(folder).filePath(COUNTRIES);
    const Payload payload = readPayload(folder, COUNTRIES, 'C');
    Reader in(payload.data, path, payload.unit);
    // The least a country can take is 4 bytes: three string lengths and a part count.
    out.resize(in.count(4));
    for (Country& c : out) {
        c.code = in.string();
        c.name = in.string();
        c.nameSk = in.string();
        // The rings carry the country's code as their segment name, while those of regions and
        // waters carry a name.
        c.rings = in.parts(c.code, c.box);
    }
    in.finish();
}

void readShapes(const QString& folder, std::vector<Region>& out) {
    const QString path = QDir(folder).filePath(REGIONS);
    const Payload payload = readPayload(folder, REGIONS, 'R');
    Reader in(payload.data, path, payload.unit);
    // Six bytes at least: four string lengths, the count of alternate names and the part count.
    out.resize(in.count(6));
    for (Region& r : out) {
        r.country = in.string();
        r.code = in.string();
        r.name = in.string();
        r.nameSk = in.string();
        r.alternateNames = in.strings();
        r.rings = in.parts(r.name, r.box);
    }
    in.finish();
}

// Lakes and rivers share one record layout; the layer letter keeps one file from being read in
// place of the other.
void readShapes(const QString& folder, const QString& name, char layer, std::vector<Water>& out) {
    const QString path = QDir(folder).filePath(name);
    const Payload payload = readPayload(folder, name, layer);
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
void readPlaces(const QString& folder, std::vector<GeoPlace>& out) {
    const QString path = QDir(folder).filePath(PLACES);
    const Payload payload = readPayload(folder, PLACES, 'P');
    Reader in(payload.data, path, payload.unit);
    const QStringList countries = in.strings();
    const QStringList regions = in.strings();
    const QStringList codes = in.strings();
    // Reads an index and returns that table entry. QString shares its buffer between copies, so
    // places with the same country or region do not each hold their own text.
    const auto pick = [&](const QStringList& table) -> QString {
        const std::uint64_t i = in.number();
        if (i >= std::uint64_t(table.size()))
            damaged(path, QStringLiteral("odkaz mimo tabuľky"));
        return table[qsizetype(i)];
    };
    // Ten bytes at least per place: one each for the id step, the three indexes, population,
    // latitude, longitude, the two name lengths and the count of alternate names. The loops below
    // must keep the order of the columns, since each starts where the last one stopped.
    out.resize(in.count(10));
    std::int64_t id = 0;
    for (GeoPlace& p : out) {
        const std::uint64_t step = in.number();
        // Comparing with the room left below the maximum keeps the sum from overflowing. Steps are
        // unsigned, so ids never decrease along the list.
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
    // These run on over all places without a reset, unlike in parts(). Latitude also comes first
    // here, whereas outline points start with the longitude.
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

// Only the places file is looked for; the other layers are first checked when load opens them. An
// empty folder is refused because QDir would take it as the current directory.
bool holdsData(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(PLACES)).isFile();
}

} // namespace

void LonLatBox::add(QPointF p) {
    // The first point replaces whatever the sides held, so their earlier values never count as
    // part of the extent.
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
    // Without this test, the unset sides of an empty box would be taken in as real corners.
    if (other.empty)
        return;
    add(QPointF(other.west, other.south));
    add(QPointF(other.east, other.north));
}

// Points on the edge count as inside, and an empty box contains nothing.
bool LonLatBox::contains(QPointF p) const {
    return !empty && p.x() >= west && p.x() <= east && p.y() >= south && p.y() <= north;
}

// Boxes that merely touch count as intersecting. There is no wrapping at the 180th meridian:
// points at 179 and -179 make a box 358 degrees wide.
bool LonLatBox::intersects(const LonLatBox& other) const {
    return !empty && !other.empty && other.west <= east && other.east >= west &&
           other.south <= north && other.north >= south;
}

// The fraction is added on each side, so a box 10 degrees wide grown by 0.1 becomes 12 wide,
// unless it meets the limits of the globe. A box without width gains none.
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
    return {COUNTRIES, REGIONS, LAKES, RIVERS, PLACES};
}

GeoStore GeoStore::load(const QString& folder) {
    // The store is local until all layers are read, so an exception halfway never exposes a partly
    // filled one.
    GeoStore store;
    readShapes(folder, store.countries_);
    readShapes(folder, store.regions_);
    readShapes(folder, LAKES, 'L', store.lakes_);
    readShapes(folder, RIVERS, 'W', store.rivers_);
    readPlaces(folder, store.places_);
    return store;
}

// Returns the first folder that holds data, and gathers each one tried for the error message.
QString GeoStore::findFolder() {
    QStringList tried;
    const auto found = [&](const QString& folder) {
        if (folder.isEmpty())
            return false;
        tried.append(QDir::toNativeSeparators(QDir::cleanPath(folder)));
        return holdsData(folder);
    };
    const QString env = qEnvironmentVariable("KOLVARA_DATA_DIR");
    // A variable that is set decides alone: either its folder or the "geo" folder in it must hold
    // data, or the search ends with an error instead of quietly using other data.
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
    // applicationDirPath needs an application object; without one, the folders next to the program
    // are left out.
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

// A linear search ignoring case. The pointer leads into the store's own vector, so it must not be
// used after the store is gone.
const Country* GeoStore::country(const QString& code) const {
    for (const Country& c : countries_) {
        if (c.code.compare(code, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const Region* GeoStore::region(const QString& country, const QString& code) const {
    for (const Region& r : regions_) {
        // Unlike country(), this compares both codes exactly, including case.
        if (r.code == code && r.country == country)
            return &r;
    }
    return nullptr;
}

} // namespace engine

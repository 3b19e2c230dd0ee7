// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/geo/geodata.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>
#include <vector>

// The open data shipped with the program (countries, first-level regions, lakes, rivers and
// the gazetteer of populated places) and the look-ups the map maker and the editor make in
// it. Points are (longitude, latitude) in degrees, as in Segment.
namespace engine {

// Missing or damaged data, an unknown area or a bad selection rule: the message is Slovak
// and says what to do.
class GeoError : public std::runtime_error {
public:
    explicit GeoError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// A box in degrees; west > east never happens (rings crossing 180° are split upstream).
struct LonLatBox {
    double west = 0, south = 0, east = 0, north = 0;
    bool empty = true;

    void add(QPointF p);
    void add(const LonLatBox& other);
    bool contains(QPointF p) const;
    bool intersects(const LonLatBox& other) const;
    // Larger by the fraction of its width and height on each side.
    LonLatBox grown(double fraction) const;
};

struct Country {
    QString code;               // ISO 3166-1 alpha-2, "SK"
    QString name;               // as the country writes it where known, else the English name
    QString nameSk;             // Slovak name, "Slovensko"; may be empty
    std::vector<Segment> rings; // closed rings, each named by the code; holes are rings too
    LonLatBox box;

    QString displayName() const { return nameSk.isEmpty() ? name : nameSk; }
};

struct Region {
    QString country; // ISO alpha-2 of its country
    QString code;    // GeoNames' first-level code within the country ("05" for Prešovský kraj)
    QString name;    // as the country writes it, "Prešovský kraj", "Mazowieckie"
    QString nameSk;  // Slovak name where known ("Mazovské vojvodstvo"); may be empty
    QStringList alternateNames; // other spellings (English, without diacritics)
    std::vector<Segment> rings;
    LonLatBox box;

    QString displayName() const { return nameSk.isEmpty() ? name : nameSk; }
};

// A lake (closed rings) or a river (open lines).
struct Water {
    QString name; // may be empty
    std::vector<Segment> parts;
    LonLatBox box;
};

struct GeoPlace {
    std::int64_t id = 0;        // GeoNames id
    QString name;               // GeoNames' name, "Vienna", "Nowy Sącz"
    QString nameSk;             // Slovak exonym, "Viedeň"; empty where there is none
    QStringList alternateNames; // other names, "Wien", "Bécs", ...
    QString country;            // ISO alpha-2
    QString region;             // GeoNames' first-level code, matches Region::code
    std::int64_t population = 0;
    QString featureCode; // PPLC capital, PPLA regional seat, PPLA2 district seat, PPL, ...
    double latitude = 0;
    double longitude = 0;

    // What the quiz shows: the Slovak exonym where there is one, else the place's own name.
    QString displayName() const { return nameSk.isEmpty() ? name : nameSk; }
    QPointF lonLat() const { return {longitude, latitude}; }
    // What a place of a shared name is decided by before its population: a capital (0),
    // a regional seat, a lower seat, a town or village, a district or part of a city, and
    // last a place that no longer is (5).
    int rank() const;
    // A district or part of a city, or a place that no longer is (GeoNames' PPLX, PPLH, ...):
    // never a place of its own in a selection.
    bool partOrFormer() const { return rank() >= 4; }
};

class GeoStore {
public:
    // Reads every layer from the folder; throws GeoError (Slovak) for a missing, unreadable
    // or damaged file. Never allocates more than the files can hold.
    static GeoStore load(const QString& folder);
    // The folder of the shipped data: KOLVARA_DATA_DIR (the folder itself or its geo/),
    // then <program>/../share/kolvara/geo (installed under a prefix), <program>/share/
    // kolvara/geo and <program>/data/geo (a Windows folder), the XDG data folders'
    // kolvara/geo, and last the source tree's data/geo for programs run from the build.
    // Throws GeoError naming the places looked in when none holds the data.
    static QString findFolder();
    static GeoStore loadDefault() { return load(findFolder()); }

    const std::vector<Country>& countries() const { return countries_; }
    const std::vector<Region>& regions() const { return regions_; }
    const std::vector<Water>& lakes() const { return lakes_; }
    const std::vector<Water>& rivers() const { return rivers_; }
    const std::vector<GeoPlace>& places() const { return places_; }

    // nullptr when unknown; the code is matched ignoring case.
    const Country* country(const QString& code) const;
    // The region of a place (country and GeoNames' first-level code), or nullptr.
    const Region* region(const QString& country, const QString& code) const;

    // Reads one layer's file from its bytes, as load() does (the header names the layer; path
    // only names the file in messages), replacing that layer. Throws GeoError.
    void readLayer(const QByteArray& bytes, const QString& path);

    // The file names in the folder, for the installation and the tests.
    static QStringList fileNames();
    // Files that add to the lakes and rivers where they are there (OpenStreetMap's).
    static QStringList optionalFileNames();

private:
    std::vector<Country> countries_;
    std::vector<Region> regions_;
    std::vector<Water> lakes_;
    std::vector<Water> rivers_;
    std::vector<GeoPlace> places_;
};

} // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <string>
#include <utility>
#include <vector>

// Generated data for the benchmarks. The same n always gives the same cities: names made of
// Slovak syllables with diacritics, so the list sorts through real collation work, and
// points spread over the whole map, so the hit test meets overlaps as a dense map has them.
namespace bench {

struct GeneratedCities {
    std::string body; // the text of body.txt
    std::vector<std::string> names;
    std::vector<std::pair<int, int>> points;
};

GeneratedCities generateCities(long n);

// A blank map of sorts: a sea gradient with a land shape, so no two rows look alike and a
// half-drawn window cannot pass for the map.
QImage generateBlankMap();

// Writes body.txt with n cities into the folder, and the two map pictures: copied from
// mapsFrom when it is given, generated otherwise. Returns an error text, empty on success.
QString writeDataFolder(const QString& folder, long n, const QString& mapsFrom = QString());

// The bundled map of Slovakia when the source tree has it, else empty.
QString bundledMapFolder();

} // namespace bench

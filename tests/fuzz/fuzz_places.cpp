// SPDX-License-Identifier: GPL-3.0-or-later
// A list of places as any bytes, read both as coordinates and as pixels: every row kept lies
// on a line of the file, in order, with a name and a position in range; every problem names
// a line of the file; a list without rows says why.
#include "engine/geo/places.h"
#include "engine/text/text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

void checkList(const engine::PlaceList& list, engine::PlaceCells cells, int lastLine) {
    using Position = engine::PlaceRow::Position;
    check(list.rows.size() <= engine::MAX_PLACES);
    int previous = 0;
    for (const engine::PlaceRow& row : list.rows) {
        check(row.line > previous && row.line <= lastLine);
        previous = row.line;
        check(!row.name.empty() && engine::isValidUtf8(row.name));
        switch (row.position) {
        case Position::Geographic:
            check(cells == engine::PlaceCells::Degrees);
            check(std::isfinite(row.latitude) && std::abs(row.latitude) <= 90);
            check(std::isfinite(row.longitude) && std::abs(row.longitude) <= 180);
            break;
        case Position::Pixels:
            check(cells == engine::PlaceCells::Pixels);
            check(std::isfinite(row.x) && row.x >= 0 && std::isfinite(row.y) && row.y >= 0);
            break;
        case Position::NameOnly:
            check(cells == engine::PlaceCells::Degrees);
            break;
        }
    }
    check(list.problems.size() <= engine::MAX_PLACE_PROBLEMS);
    previous = 0;
    for (const engine::PlaceProblem& p : list.problems) {
        check(p.line >= previous && p.line <= lastLine && !p.text.isEmpty());
        previous = p.line;
    }
    check(!list.rows.empty() || !list.problems.empty());
    const QStringList messages = list.messages();
    check(messages.size() ==
          static_cast<qsizetype>(list.problems.size()) + (list.problemsLeftOut > 0 ? 1 : 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A line ends at LF or CR, whatever the encoding, so these bytes bound the line count.
    int lastLine = 1;
    for (std::size_t i = 0; i < size; ++i)
        lastLine += data[i] == '\n' || data[i] == '\r';
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    for (const auto cells : {engine::PlaceCells::Degrees, engine::PlaceCells::Pixels})
        checkList(engine::parsePlaces(bytes, QStringLiteral("f"), cells), cells, lastLine);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A full map drawn elsewhere as any ink over a blank map: reading its names and pairing them
// with the dots ends, keeps within its limits and speaks only of the places it was given.
#include "atlas/mapa.h"
#include "engine/quiz/body_file.h"
#include "engine/quiz/name_clearance.h"

#include <QColor>
#include <QImage>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

// Reads the input front to back; past its end every byte is 0.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    int next() { return at < size ? data[at++] : 0; }
    int number(int limit) { return ((next() << 8) | next()) % limit; }
    bool done() const { return at >= size; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in{data, size};
    // The dots first: up to 255 places, some on one pixel, some off the map.
    std::vector<engine::Record> records;
    const int places = in.next();
    for (int i = 0; i < places; ++i) {
        const int x = in.number(SIRKA_MAPY + 40) - 20;
        const int y = in.number(VYSKA_MAPY + 40) - 20;
        records.push_back({"m" + std::to_string(i), x, y});
    }
    QImage blank(SIRKA_MAPY, VYSKA_MAPY, QImage::Format_RGB32);
    blank.fill(QColor(0xF5, 0xF0, 0xDC));
    QImage full = blank;
    // Then strokes of ink: a rectangle of one colour each, letters, lines or blots.
    while (!in.done()) {
        const int x = in.number(SIRKA_MAPY);
        const int y = in.number(VYSKA_MAPY);
        const int w = 1 + in.next() % 48;
        const int h = 1 + in.next() % 24;
        const QRgb ink = qRgb(in.next(), in.next(), in.next());
        for (int yy = y; yy < std::min(y + h, VYSKA_MAPY); ++yy) {
            auto* line = reinterpret_cast<QRgb*>(full.scanLine(yy));
            for (int xx = x; xx < std::min(x + w, SIRKA_MAPY); ++xx)
                line[xx] = ink;
        }
    }
    const engine::NameDoubts read = engine::doubtfulNames(full, blank, records);
    for (const engine::NameDoubt& d : read.doubts) {
        check(d.place < records.size() && d.other < records.size());
        check(d.place != d.other);
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A map picture as any bytes: loading it either gives a bitmap or throws the image error,
// and drawing what was loaded on the map canvas stays inside both pictures.
#include "atlas/mapa.h"
#include "toolkit/errors.h"

#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Qt's BMP reader is not instrumented, so coverage alone cannot tell one header from another.
// These counters, one per kind of header and outcome, let the fuzzer keep inputs that reach
// new layouts of the file.
constexpr std::size_t POCET_ZNACIEK = 2 * 9 * 8 * 8 + 2 * 2 * 17 * 17;
__attribute__((section("__libfuzzer_extra_counters"))) std::uint8_t znacky[POCET_ZNACIEK];

std::uint32_t cislo(const std::uint8_t* data, std::size_t size, std::size_t at, int bajty) {
    std::uint32_t value = 0;
    for (int i = bajty - 1; i >= 0; --i)
        value = (value << 8) | (at + i < size ? data[at + i] : 0u);
    return value;
}

std::size_t trieda(std::uint32_t value, std::initializer_list<std::uint32_t> zname) {
    std::size_t i = 0;
    for (const std::uint32_t z : zname) {
        if (value == z)
            return i;
        ++i;
    }
    return i;
}

std::size_t rad(std::int64_t value) {
    std::size_t bits = 0;
    for (std::uint64_t v = static_cast<std::uint64_t>(value < 0 ? -value : value); v; v >>= 1)
        ++bits;
    return std::min<std::size_t>(bits, 16);
}

void oznac(const std::uint8_t* data, std::size_t size, bool nacitana) {
    const std::uint32_t hlavicka = cislo(data, size, 14, 4);
    const bool os2 = hlavicka == 12;
    const auto sirka = static_cast<std::int32_t>(cislo(data, size, 18, os2 ? 2 : 4));
    const std::int32_t vyska = os2 ? static_cast<std::int16_t>(cislo(data, size, 20, 2))
                                   : static_cast<std::int32_t>(cislo(data, size, 22, 4));
    const std::uint32_t bity = cislo(data, size, os2 ? 24 : 28, 2);
    const std::uint32_t kompresia = os2 ? 0 : cislo(data, size, 30, 4);
    const std::size_t n = nacitana;
    const std::size_t a = ((n * 9 + trieda(hlavicka, {12, 16, 40, 52, 56, 64, 108, 124})) * 8 +
                           trieda(bity, {1, 4, 8, 16, 24, 32, 0})) *
                              8 +
                          trieda(kompresia, {0, 1, 2, 3, 4, 5, 6});
    const std::size_t b =
        2 * 9 * 8 * 8 + ((n * 2 + (vyska < 0)) * 17 + rad(sirka)) * 17 + rad(vyska);
    ++znacky[a];
    ++znacky[b];
}

// The loader wants a path, so the input goes into one in-memory file, rewritten each run.
int pamatovySubor() {
    static const int fd = memfd_create("obrazok.bmp", 0);
    if (fd < 0)
        std::abort();
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The same refusal of huge headers as in the program, at a sixteenth of its size, so the
    // runs are quick; scripts/fuzz.sh sets the malloc limit just above it.
    QImageReader::setAllocationLimit(8);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static toolkit::Canvas C(SIRKA_MAPY, VYSKA_MAPY);
    static const QString cesta = QStringLiteral("/proc/self/fd/%1").arg(pamatovySubor());
    const int fd = pamatovySubor();
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();

    toolkit::Bitmap mapa;
    try {
        NACITAJMAPU(mapa, cesta);
    } catch (const toolkit::ImageError&) {
        if (!mapa.empty())
            std::abort();
    }
    oznac(data, size, !mapa.empty());
    // A failed load leaves an empty bitmap, which draws nothing. What earlier runs drew stays
    // on the canvas; the checks below hold whatever it was.
    ZOBRAZMAPU(C, &mapa);
    if (mapa.empty())
        return 0;
    if (mapa.width() < 1 || mapa.height() < 1 || mapa.image().format() != QImage::Format_RGB32)
        std::abort();
    if (C.pixel(0, 0) != toolkit::fromQRgb(mapa.image().pixel(0, 0)))
        std::abort();
    const int x = std::min(mapa.width(), SIRKA_MAPY) - 1;
    const int y = std::min(mapa.height(), VYSKA_MAPY) - 1;
    if (C.pixel(x, y) != toolkit::fromQRgb(mapa.image().pixel(x, y)))
        std::abort();

    // Placed so that only a corner, an edge or nothing of it lands on the canvas.
    const std::int64_t w = mapa.width(), h = mapa.height();
    C.draw(-w + 1, -h + 1, mapa);
    C.draw(SIRKA_MAPY - 1, VYSKA_MAPY - 1, mapa);
    C.draw(-w, 0, mapa);
    C.draw(0, VYSKA_MAPY, mapa);
    C.draw(INT64_MIN / 2, INT64_MAX / 2, mapa);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "atlas/mesto.h"

#include "atlas/mapa.h"

#include <utility>

// Builds city records, shortens their names for display and draws their markers through the
// borrowed canvas G.
TMesto::TMesto(std::int32_t X_, std::int32_t Y_, std::string NAZOV_, toolkit::Canvas* G_)
    : X(X_), Y(Y_), NAZOV(std::move(NAZOV_)), G(G_) {}

QString zobrazNazov(const std::string& NAZOV) {
    constexpr std::size_t NAJVIAC = 1024;
    if (NAZOV.size() <= NAJVIAC)
        return QString::fromUtf8(NAZOV);
    std::size_t koniec = NAJVIAC;
    // Bytes of the form 10xxxxxx continue a character. If a two-byte character starts at 1023,
    // koniec steps back from 1024 to 1023.
    while (koniec > 0 && (static_cast<unsigned char>(NAZOV[koniec]) & 0xC0) == 0x80)
        --koniec; // not inside a UTF-8 sequence
    return QString::fromUtf8(NAZOV.data(), static_cast<qsizetype>(koniec)) + QStringLiteral("…");
}

void TMesto::KRESLIBOD(toolkit::Color F) const {
    // 64-bit arithmetic keeps extreme coordinates from overflowing.
    constexpr std::int64_t D = ZNACKA_MESTA / 2;
    G->brush.color = F;
    G->pen.color = FARBA_OKRAJ;
    G->rectangle(std::int64_t{X} - D, std::int64_t{Y} - D, std::int64_t{X} + D,
                 std::int64_t{Y} + D);
}

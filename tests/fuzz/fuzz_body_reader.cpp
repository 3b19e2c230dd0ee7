// SPDX-License-Identifier: GPL-3.0-or-later
// body.txt as any bytes: the reader either fills the table or throws one of its two
// messages, and every city it keeps can be drawn as a marker, wherever it lies.
#include "atlas/body_reader.h"
#include "atlas/mapa.h"
#include "toolkit/errors.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static toolkit::Canvas C(SIRKA_MAPY, VYSKA_MAPY);
    // fmemopen refuses a zero-sized buffer: an empty input is one byte already read.
    static char prazdne[1] = {0};
    std::FILE* vstup =
        size ? fmemopen(const_cast<std::uint8_t*>(data), size, "rb") : fmemopen(prazdne, 1, "rb");
    if (!vstup)
        std::abort();
    if (size == 0)
        std::fgetc(vstup);

    TTabulkaMiest POLEM;
    bool bezBodu = false;
    try {
        bezBodu = NACITAJBODY(POLEM, vstup, &C);
    } catch (const toolkit::InOutError& chyba) {
        if (std::strcmp(chyba.what(), "Invalid input") != 0)
            std::abort();
    }
    std::fclose(vstup);

    // Each record takes at least one line end or the end of the data.
    std::size_t konceRiadkov = 1;
    for (std::size_t i = 0; i < size; ++i)
        konceRiadkov += data[i] == '\n' || data[i] == '\r';
    if (POLEM.size() > konceRiadkov)
        std::abort();
    if (bezBodu && (POLEM.empty() || POLEM.back()->X != 0 || POLEM.back()->Y != 0))
        std::abort();

    std::size_t bajtyMien = 0;
    for (const auto& mesto : POLEM) {
        bajtyMien += mesto->NAZOV.size();
        if (mesto->G != &C)
            std::abort();
        mesto->KRESLIBOD(FARBA_ZLTA);
    }
    if (bajtyMien > size)
        std::abort();
    return 0;
}

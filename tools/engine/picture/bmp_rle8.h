// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

namespace engine {

// How a picture was written.
enum class BmpForm {
    Rle8,  // 8-bit palette, BI_RLE8: a picture of at most 256 colours
    Rgb24, // 24-bit, uncompressed: a picture of more colours (a photograph, say), kept exact
};

struct EncodedBmp {
    QByteArray bytes; // the whole file; empty for a null picture
    BmpForm form = BmpForm::Rle8;
    int colours = 0; // distinct colours of the picture (counted up to 257)
};

// The picture as a BMP file (bottom-up, no alpha), the same bytes for the same pixels.
// At most 256 colours: an 8-bit palette (the colours in ascending order) compressed with
// RLE8 (encoded runs, absolute runs, an end-of-line after every row but the last, then the
// end-of-bitmap). More colours: 24-bit BI_RGB rather than quantising, since the dots and
// names must keep their exact colours. Alpha is dropped, as the quiz drops it.
EncodedBmp encodeBmp(const QImage& picture);

// Whether the picture has at most 256 colours, so that encodeBmp writes it as RLE8.
bool fitsPalette(const QImage& picture);

// The picture in at most 256 colours, for a drawn map whose antialiased edges give it a few
// thousand: the most frequent colours are kept as they are (the fills, lines, text), every
// other pixel takes the nearest of them. A colour of `exact` (the dots, say) is always kept
// and given to no other pixel. A picture of at most 256 colours comes back unchanged.
// Deterministic. Not meant for photographs, whose colours have no such few favourites.
QImage reduceColours(const QImage& picture, const std::vector<QRgb>& exact = {});

// A map picture in the compact form where that keeps it: exact in RLE8 when it has at most
// 256 colours; reduced as reduceColours does and in RLE8 when that changes at most one
// pixel in twenty (a drawing with antialiased edges); otherwise exact in 24 bits (a
// photograph, whose every pixel would change).
EncodedBmp encodeMap(const QImage& picture, const std::vector<QRgb>& exact = {});

} // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>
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

// The distinct colours of an RGB32 picture in ascending order, when there are at most 256.
std::optional<std::vector<QRgb>> smallPalette(const QImage& rgb);

} // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/picture/bmp_rle8.h"

#include <QImage>
#include <QRgb>
#include <vector>

namespace engine {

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

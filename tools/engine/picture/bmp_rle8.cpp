// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/picture/bmp_rle8.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

namespace {

constexpr int FILE_HEADER = 14;
constexpr int INFO_HEADER = 40;
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::int32_t PIXELS_PER_METRE = 2835; // 72 dpi

// BMP fields are little-endian, so the low byte goes first whatever the machine's own order.
void put16(QByteArray& out, std::uint16_t v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}

void put32(QByteArray& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((v >> shift) & 0xFF));
}

void putByte(QByteArray& out, int v) {
    out.append(static_cast<char>(v));
}

// Both headers; the sizes that depend on the pixels are filled in by finish().
QByteArray headers(const QImage& picture, int bits, std::uint32_t compression, int colours) {
    QByteArray out;
    out.append("BM", 2);
    put32(out, 0); // file size
    put32(out, 0); // reserved
    // Offset of the pixels, counting 4 bytes per palette entry: 256 colours give 14 + 40 + 1024 =
    // 1078.
    put32(out, static_cast<std::uint32_t>(FILE_HEADER + INFO_HEADER + 4 * colours));
    put32(out, INFO_HEADER);
    put32(out, static_cast<std::uint32_t>(picture.width()));
    put32(out, static_cast<std::uint32_t>(picture.height())); // positive: bottom-up
    put16(out, 1);                                            // planes
    put16(out, static_cast<std::uint16_t>(bits));
    put32(out, compression);
    put32(out, 0); // size of the pixel data
    put32(out, PIXELS_PER_METRE);
    put32(out, PIXELS_PER_METRE);
    put32(out, static_cast<std::uint32_t>(colours));
    put32(out, 0); // all colours matter
    return out;
}

// Must run after the last pixel byte is appended, as both sizes come from the final length. Offset
// 2 is the file size right after "BM"; offset 34 is the pixel data size, 20 bytes into the info
// header.
void finish(QByteArray& out, int dataStart) {
    const auto patch = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    patch(2, static_cast<std::uint32_t>(out.size()));
    patch(34, static_cast<std::uint32_t>(out.size() - dataStart));
}

// One row in RLE8: runs of two or more equal pixels are encoded runs; stretches of other
// pixels go in absolute mode (which takes at least three), shorter ones as runs of one.
void encodeRow(QByteArray& out, const std::uint8_t* row, int width) {
    int x = 0;
    while (x < width) {
        int run = 1;
        // The count has to fit in one byte, so a longer run is split: 300 equal pixels become runs
        // of 255 and 45.
        while (x + run < width && run < 255 && row[x + run] == row[x])
            ++run;
        if (run >= 2) {
            putByte(out, run);
            putByte(out, row[x]);
            x += run;
            continue;
        }
        // Literal pixels up to the next pair of equal ones.
        int end = x + 1;
        // Stops in front of an equal pair so that the pair starts a run of its own. The row 5 5 5
        // 7 8 9 9 gives 03 05, then 01 07 and 01 08, then 02 09.
        while (end < width && end - x < 255 && !(end + 1 < width && row[end] == row[end + 1]))
            ++end;
        const int n = end - x;
        // After a zero byte, the values 0, 1 and 2 are escape codes in RLE8, so one or two
        // literals cannot go in absolute mode. Three pixels 1 2 3 become 00 03 01 02 03 and a
        // padding 00.
        if (n < 3) {
            for (int i = 0; i < n; ++i) {
                putByte(out, 1);
                putByte(out, row[x + i]);
            }
        } else {
            putByte(out, 0);
            putByte(out, n);
            out.append(reinterpret_cast<const char*>(row + x), n);
            if (n % 2 != 0)
                putByte(out, 0); // absolute runs end on a 16-bit boundary
        }
        x = end;
    }
}

// The palette must be sorted and hold every colour of the picture, because the search below does
// not check for an exact match. encodeBmp ensures this by building it from the same image.
EncodedBmp rle8(const QImage& rgb, const std::vector<QRgb>& palette) {
    const int w = rgb.width();
    const int h = rgb.height();
    QByteArray out = headers(rgb, 8, BI_RLE8, static_cast<int>(palette.size()));
    for (const QRgb c : palette) {
        // Palette entries are stored as blue, green, red and a zero byte.
        putByte(out, qBlue(c));
        putByte(out, qGreen(c));
        putByte(out, qRed(c));
        putByte(out, 0);
    }
    const int dataStart = static_cast<int>(out.size());
    out.reserve(dataStart + w * h / 8);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w));
    // The height in the header is positive, so the bottom row has to be written first.
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // The alpha bits are set as in smallPalette; otherwise equal colours could compare as
            // different.
            const auto it = std::lower_bound(palette.begin(), palette.end(), line[x] | 0xFF000000);
            row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(it - palette.begin());
        }
        encodeRow(out, row.data(), w);
        putByte(out, 0);
        putByte(out, y == 0 ? 1 : 0); // end of line; after the last, end of bitmap
    }
    finish(out, dataStart);
    return {out, BmpForm::Rle8, static_cast<int>(palette.size())};
}

EncodedBmp rgb24(const QImage& rgb) {
    const int w = rgb.width();
    const int h = rgb.height();
    QByteArray out = headers(rgb, 24, BI_RGB, 0);
    const int dataStart = static_cast<int>(out.size());
    // Rows are filled up to a multiple of 4 bytes: a width of 5 takes 15 bytes and 1 of padding, a
    // width of 4 needs none.
    const int padding = (4 - (w * 3) % 4) % 4;
    out.reserve(dataStart + (w * 3 + padding) * h);
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            putByte(out, qBlue(line[x]));
            putByte(out, qGreen(line[x]));
            putByte(out, qRed(line[x]));
        }
        for (int i = 0; i < padding; ++i)
            putByte(out, 0);
    }
    finish(out, dataStart);
    // 257 stands for "more than 256", since counting stopped there.
    return {out, BmpForm::Rgb24, 257};
}

} // namespace

std::optional<std::vector<QRgb>> smallPalette(const QImage& rgb) {
    std::vector<QRgb> palette;
    QRgb last = 0;
    bool any = false;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x] | 0xFF000000;
            if (any && c == last)
                continue; // most neighbours share a colour
            any = true;
            last = c;
            // Inserting at the found position keeps the palette sorted, which both this search and
            // the one in rle8 need. The scan gives up at the 257th colour.
            const auto it = std::lower_bound(palette.begin(), palette.end(), c);
            if (it == palette.end() || *it != c) {
                palette.insert(it, c);
                if (palette.size() > 256)
                    return std::nullopt;
            }
        }
    }
    return palette;
}

// Converts and scans the whole picture, work that encodeBmp then does again. A null picture has no
// colours and so counts as fitting.
bool fitsPalette(const QImage& picture) {
    return smallPalette(picture.convertToFormat(QImage::Format_RGB32)).has_value();
}

EncodedBmp encodeBmp(const QImage& picture) {
    if (picture.isNull())
        return {};
    // This format stores each pixel as one 32-bit QRgb, which the scan-line casts in smallPalette,
    // rle8 and rgb24 rely on.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const std::optional<std::vector<QRgb>> palette = smallPalette(rgb);
    return palette ? rle8(rgb, *palette) : rgb24(rgb);
}

} // namespace engine

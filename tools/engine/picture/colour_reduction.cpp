// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/picture/colour_reduction.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <utility>

namespace engine {

namespace {

int distance(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    // Weighted as the eye weighs them, roughly.
    return 3 * r * r + 4 * g * g + 2 * bl * bl;
}

// The palette of a picture of more than 256 colours: the reserved colours and the most
// frequent others, and how many pixels have a colour outside it.
struct Palette {
    std::vector<QRgb> reserved;
    std::vector<QRgb> kept;   // may be given to other pixels
    std::vector<QRgb> others; // the colours that must change
    qsizetype outside = 0;    // pixels of those colours
};

// Nothing when the picture has at most 256 colours.
std::optional<Palette> paletteOf(const QImage& rgb, const std::vector<QRgb>& exact) {
    QHash<QRgb, qsizetype> counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[line[x] | 0xFF000000];
    }
    if (counts.size() <= 256 || exact.size() >= 256)
        return std::nullopt; // fits, or no room left for any other colour
    std::vector<std::pair<qsizetype, QRgb>> byCount;
    byCount.reserve(static_cast<std::size_t>(counts.size()));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.emplace_back(it.value(), it.key());
    // Most frequent first, ties by colour, so the result does not depend on hashing.
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    Palette palette;
    for (const QRgb c : exact)
        palette.reserved.push_back(c | 0xFF000000);
    const auto isReserved = [&](QRgb c) {
        return std::find(palette.reserved.begin(), palette.reserved.end(), c) !=
               palette.reserved.end();
    };
    for (const auto& [count, colour] : byCount) {
        if (isReserved(colour))
            continue;
        if (palette.kept.size() + palette.reserved.size() < 256) {
            palette.kept.push_back(colour);
        } else {
            palette.others.push_back(colour);
            palette.outside += count;
        }
    }
    return palette;
}

QImage reduced(const QImage& rgb, const Palette& palette) {
    QHash<QRgb, QRgb> nearest;
    nearest.reserve(static_cast<qsizetype>(palette.others.size()));
    for (const QRgb colour : palette.others) {
        QRgb best = palette.kept.front();
        int bestDistance = distance(colour, best);
        for (const QRgb c : palette.kept) {
            const int d = distance(colour, c);
            if (d < bestDistance) {
                best = c;
                bestDistance = d;
            }
        }
        nearest.insert(colour, best);
    }
    QImage out = rgb;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const auto it = nearest.constFind(line[x] | 0xFF000000);
            if (it != nearest.cend())
                line[x] = *it;
        }
    }
    return out;
}

} // namespace

QImage reduceColours(const QImage& picture, const std::vector<QRgb>& exact) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const std::optional<Palette> palette = paletteOf(rgb, exact);
    return palette ? reduced(rgb, *palette) : rgb;
}

EncodedBmp encodeMap(const QImage& picture, const std::vector<QRgb>& exact) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const std::optional<Palette> palette = paletteOf(rgb, exact);
    if (!palette)
        return encodeBmp(rgb);
    if (palette->outside * 20 > qsizetype{rgb.width()} * rgb.height())
        return encodeBmp(rgb); // a photograph: every colour of it counts
    return encodeBmp(reduced(rgb, *palette));
}

} // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/picture/full_map.h"

#include "engine/picture/colour_reduction.h"
#include "engine/picture/labels.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

const QColor NAME(NAME_COLOUR);
const QColor HALO(0xFF, 0xFF, 0xFF);
const QColor LEADER(0x40, 0x40, 0x40);

constexpr int HALO_WIDTH = NAME_HALO;

// A name's box relative to its text origin: the ink and the advance, with the halo round it.
QRect nameBox(const QFontMetrics& metrics, const QString& text) {
    const QRect advance(0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
    const QRect ink = metrics.boundingRect(text);
    return advance.united(ink).adjusted(-HALO_WIDTH, -HALO_WIDTH, HALO_WIDTH, HALO_WIDTH);
}

} // namespace

void drawDots(QImage& image, const std::vector<QPoint>& points) {
    for (const QPoint& p : points) {
        const QRect zone = clickZone(p).intersected(image.rect());
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            for (int x = zone.left(); x <= zone.right(); ++x)
                image.setPixel(x, y, DOT_COLOUR);
        }
    }
}

QFont nameFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias |
                                               QFont::NoFontMerging));
    font.setKerning(true);
    if (QFontInfo(font).family() != QLatin1String("DejaVu Sans")) {
        throw std::runtime_error("písmo DejaVu Sans nie je nainštalované (balík "
                                 "fonts-dejavu-core)");
    }
    return font;
}

namespace {

// A name set as one or more lines, centred on each other; the origins are where each
// line's text starts, relative to the top-left corner of the box.
struct TextLayout {
    QStringList lines;
    QSize size;
    std::vector<QPoint> origins;
};

TextLayout layOut(const QFontMetrics& metrics, const QStringList& lines) {
    std::vector<QRect> boxes;
    std::vector<QPoint> origins;
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    QRect all;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QPoint origin((widest - metrics.horizontalAdvance(lines[k])) / 2,
                            static_cast<int>(k) * metrics.lineSpacing());
        origins.push_back(origin);
        all = all.united(nameBox(metrics, lines[k]).translated(origin));
    }
    for (QPoint& origin : origins)
        origin -= all.topLeft();
    return {lines, all.size(), origins};
}

// The name on one line, and a name of several words also on two lines and, of three words
// or more, on three, each split where the longest line is shortest.
std::vector<TextLayout> layouts(const QFontMetrics& metrics, const QString& name) {
    std::vector<TextLayout> out{layOut(metrics, {name})};
    const QStringList words = name.split(QLatin1Char(' '));
    const auto words_ = [&](qsizetype from, qsizetype to) {
        return words.mid(from, to - from).join(QLatin1Char(' '));
    };
    const auto keep = [&](std::optional<TextLayout>& best, const QStringList& lines) {
        for (const QString& line : lines) {
            if (line.isEmpty())
                return;
        }
        TextLayout candidate = layOut(metrics, lines);
        if (!best || candidate.size.width() < best->size.width())
            best = std::move(candidate);
    };
    std::optional<TextLayout> twoLines;
    std::optional<TextLayout> threeLines;
    for (qsizetype k = 1; k < words.size(); ++k) {
        keep(twoLines, {words_(0, k), words_(k, words.size())});
        for (qsizetype m = k + 1; m < words.size(); ++m)
            keep(threeLines, {words_(0, k), words_(k, m), words_(m, words.size())});
    }
    for (std::optional<TextLayout>* layout : {&twoLines, &threeLines}) {
        if (*layout)
            out.push_back(std::move(**layout));
    }
    return out;
}

} // namespace

FullMap drawFullMap(const QImage& blank, const std::vector<QPoint>& points,
                    const std::vector<std::string>& names,
                    const std::vector<std::optional<PinnedLabel>>& pinned, std::stop_token stop,
                    const MapContext& context) {
    FullMap result{blank.convertToFormat(QImage::Format_RGB32), {}, {}, {}};
    const auto rankAt = [&](std::size_t i) {
        return i < context.ranks.size() ? context.ranks[i] : PlaceRank::Town;
    };
    std::vector<QFont> fonts;
    for (const PlaceRank rank : {PlaceRank::Town, PlaceRank::Seat, PlaceRank::Capital})
        fonts.push_back(nameFont(rank));
    const auto fontAt = [&](std::size_t i) -> const QFont& {
        return fonts[static_cast<std::size_t>(rankAt(i))];
    };

    std::vector<std::vector<TextLayout>> texts;
    std::vector<std::vector<QSize>> sizes;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (stop.stop_requested())
            throw PlacementStopped();
        const QFontMetrics metrics(fontAt(i), &result.image);
        texts.push_back(layouts(metrics, QString::fromUtf8(names[i])));
        sizes.emplace_back();
        for (const TextLayout& t : texts.back())
            sizes.back().push_back(t.size);
    }
    result.labels = placeLabels(points, sizes, blank.size(), pinned, stop, context.insets);
    const std::vector<std::optional<Label>>& placed = result.labels;

    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!placed[i])
            result.unplaced.push_back(i);
    }
    drawEnlargedFrames(result.image, context.enlarged, points, placed);
    QPainter painter(&result.image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Leaders, then every halo, then every text, so that no halo covers another name.
    painter.setPen(QPen(LEADER, 1.0));
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (placed[i] && placed[i]->leader)
            painter.drawLine(*placed[i]->leader);
    }
    for (const bool halo : {true, false}) {
        painter.setPen(halo ? HALO : NAME);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!placed[i])
                continue;
            const TextLayout& text = texts[i][placed[i]->layout];
            painter.setFont(fontAt(i));
            for (qsizetype k = 0; k < text.lines.size(); ++k) {
                const QPoint origin =
                    placed[i]->box.topLeft() + text.origins[static_cast<std::size_t>(k)];
                if (!halo) {
                    painter.drawText(origin, text.lines[k]);
                    continue;
                }
                for (int dy = -HALO_WIDTH; dy <= HALO_WIDTH; ++dy) {
                    for (int dx = -HALO_WIDTH; dx <= HALO_WIDTH; ++dx) {
                        if (dx != 0 || dy != 0)
                            painter.drawText(origin + QPoint(dx, dy), text.lines[k]);
                    }
                }
            }
        }
    }
    painter.end();
    result.context = drawContext(result.image, context, points, placed);
    std::vector<QRgb> exact = {DOT_COLOUR};
    if (!result.context.names.empty())
        exact.push_back(NEIGHBOUR_NAME_COLOUR);
    if (result.context.scaleBox)
        exact.push_back(SCALE_COLOUR);
    if (!context.enlarged.empty())
        exact.push_back(ENLARGED_FRAME);
    // A drawn map keeps to its palette; a teacher's photograph keeps its colours.
    if (fitsPalette(blank))
        result.image = reduceColours(result.image, exact);
    // The names keep clear of every marker square, but the dots go on top all the same.
    drawDots(result.image, points);
    return result;
}

} // namespace engine

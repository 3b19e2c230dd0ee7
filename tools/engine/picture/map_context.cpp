// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/picture/map_context.h"

#include "engine/picture/full_map.h"
#include "engine/quiz/rules.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

PlaceRank rankOf(const std::string& featureCode) {
    if (featureCode == "PPLC" || featureCode == "PPLG")
        return PlaceRank::Capital;
    if (featureCode == "PPLA")
        return PlaceRank::Seat;
    return PlaceRank::Town;
}

QFont nameFont(PlaceRank rank) {
    QFont font = nameFont();
    if (rank == PlaceRank::Town)
        return font;
    font.setBold(true);
    if (rank == PlaceRank::Capital)
        font.setPixelSize(font.pixelSize() + 1);
    return font;
}

std::vector<QFont> areaNameFonts(bool region) {
    std::vector<QFont> out;
    const auto sizes = region ? std::array{std::pair{10, 1.0}, std::pair{9, 1.0}}
                              : std::array{std::pair{12, 2.0}, std::pair{10, 1.0}};
    for (const auto& [size, spacing] : sizes) {
        QFont font = nameFont();
        font.setPixelSize(size);
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        out.push_back(font);
    }
    return out;
}

QRect enlargedFrame(const QRectF& area) {
    QRect frame(
        QPoint(static_cast<int>(std::floor(area.left())), static_cast<int>(std::floor(area.top()))),
        QPoint(static_cast<int>(std::ceil(area.right())),
               static_cast<int>(std::ceil(area.bottom()))));
    const QPoint centre(static_cast<int>(std::floor(area.center().x())),
                        static_cast<int>(std::floor(area.center().y())));
    if (frame.width() < LEAST_ENLARGED) {
        frame.setLeft(centre.x() - LEAST_ENLARGED / 2);
        frame.setWidth(LEAST_ENLARGED);
    }
    if (frame.height() < LEAST_ENLARGED) {
        frame.setTop(centre.y() - LEAST_ENLARGED / 2);
        frame.setHeight(LEAST_ENLARGED);
    }
    return frame;
}

void drawEnlargedFrames(QImage& image, const std::vector<QRect>& frames,
                        const std::vector<QPoint>& points,
                        const std::vector<std::optional<Label>>& labels) {
    const auto hidden = [&](QPoint p) {
        for (const QPoint& point : points) {
            if (markerSquare(point).contains(p))
                return true;
        }
        for (const std::optional<Label>& label : labels) {
            if (label && label->box.contains(p))
                return true;
        }
        return !image.rect().contains(p);
    };
    for (const QRect& frame : frames) {
        std::vector<QPoint> edge;
        for (int x = frame.left(); x <= frame.right(); ++x)
            edge.insert(edge.end(), {QPoint(x, frame.top()), QPoint(x, frame.bottom())});
        for (int y = frame.top() + 1; y < frame.bottom(); ++y)
            edge.insert(edge.end(), {QPoint(frame.left(), y), QPoint(frame.right(), y)});
        for (const QPoint& p : edge) {
            if (!hidden(p))
                image.setPixel(p, ENLARGED_FRAME);
        }
    }
}

namespace {

const QColor HALO(0xFF, 0xFF, 0xFF);

// Pixels kept free between the context and anything else, the neighbours' borders included.
constexpr int CLEARANCE = 3;
// The picture's edge: the scale bar this far in.
constexpr int EDGE = 8;

// The scale bar: its length between these many pixels, the least first tried.
constexpr int LONGEST_BAR = 120;
constexpr int SHORTEST_BAR = 40;
constexpr int BAR_HEIGHT = 5;

// The pixels that something already drawn takes, and whether a box keeps off them all
// (and, for a neighbour's name, inside its country), by summed areas.
class Room {
public:
    explicit Room(QSize size)
        : size_(size), taken_(static_cast<std::size_t>(size.width() * size.height()), 0) {}

    void take(const QRect& r) {
        const QRect in = r.intersected(QRect(QPoint(0, 0), size_));
        for (int y = in.top(); y <= in.bottom(); ++y)
            std::fill_n(taken_.begin() + y * size_.width() + in.left(), in.width(), 1);
    }
    void take(const QLineF& line) {
        const int steps = static_cast<int>(std::ceil(line.length() * 2)) + 1;
        for (int k = 0; k <= steps; ++k) {
            const QPointF p = line.pointAt(static_cast<double>(k) / steps);
            take(QRect(static_cast<int>(std::floor(p.x())) - 1,
                       static_cast<int>(std::floor(p.y())) - 1, 3, 3));
        }
    }

    // Sums the taken pixels, and those outside `inside` (8 bits, 0 outside) when given.
    void count(const QImage* inside = nullptr) {
        const int w = size_.width();
        sums_.assign(static_cast<std::size_t>((w + 1) * (size_.height() + 1)), 0);
        for (int y = 0; y < size_.height(); ++y) {
            const uchar* row = inside ? inside->constScanLine(y) : nullptr;
            int line = 0;
            for (int x = 0; x < w; ++x) {
                line += taken_[static_cast<std::size_t>(y * w + x)] || (row && row[x] == 0);
                at(x + 1, y + 1) = at(x + 1, y) + line;
            }
        }
    }
    // Whether the box lies in the picture and on no pixel counted.
    bool free(const QRect& r) const {
        if (!QRect(QPoint(0, 0), size_).contains(r))
            return false;
        return at(r.right() + 1, r.bottom() + 1) - at(r.left(), r.bottom() + 1) -
                   at(r.right() + 1, r.top()) + at(r.left(), r.top()) ==
               0;
    }

private:
    int& at(int x, int y) { return sums_[static_cast<std::size_t>(y * (size_.width() + 1) + x)]; }
    int at(int x, int y) const {
        return sums_[static_cast<std::size_t>(y * (size_.width() + 1) + x)];
    }

    QSize size_;
    std::vector<char> taken_;
    std::vector<int> sums_;
};

QRect grown(const QRect& r, int by) {
    return r.adjusted(-by, -by, by, by);
}

// A line of text: its box (ink and advance, with a halo round it) relative to its origin.
QRect textBox(const QFontMetrics& metrics, const QString& text, int halo) {
    const QRect advance(0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
    return grown(advance.united(metrics.boundingRect(text)), halo);
}

void drawHaloed(QPainter& painter, QPoint origin, const QString& text, QColor colour) {
    painter.setPen(HALO);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0)
                painter.drawText(origin + QPoint(dx, dy), text);
        }
    }
    painter.setPen(colour);
    painter.drawText(origin, text);
}

// The round lengths (1, 2 or 5 times a power of ten kilometres) whose bars fit, longest first.
std::vector<int> roundLengths(double kmPerPixel) {
    std::vector<int> out;
    for (int power = 1; power <= 100000; power *= 10) {
        for (const int step : {1, 2, 5}) {
            const double pixels = power * step / kmPerPixel;
            if (pixels >= SHORTEST_BAR && pixels <= LONGEST_BAR)
                out.insert(out.begin(), power * step);
        }
    }
    return out;
}

// Without antialiasing: the figures' every pixel has the bar's colour, which the colour
// reduction keeps to the bar alone, so no edge of them turns into another colour.
QFont scaleFont() {
    QFont font = nameFont();
    font.setPixelSize(10);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    return font;
}

// The scale bar of that length with "0" over its left end and the length over its right,
// laid out from the box's top-left corner.
struct ScaleLayout {
    QRect box;
    QRect bar;
    QPoint zeroAt, lengthAt;
    QString length;
};

ScaleLayout layOutScale(const QFontMetrics& metrics, int km, int pixels) {
    ScaleLayout s;
    s.length = QStringLiteral("%1 km").arg(km);
    const QString figure = QString::number(km);
    const int baseline = metrics.ascent() + 1;
    s.zeroAt = QPoint(-metrics.horizontalAdvance(QStringLiteral("0")) / 2, baseline);
    s.lengthAt = QPoint(pixels - metrics.horizontalAdvance(figure) / 2, baseline);
    s.bar = QRect(0, baseline + 3, pixels, BAR_HEIGHT);
    s.box = textBox(metrics, QStringLiteral("0"), 1).translated(s.zeroAt);
    s.box |= textBox(metrics, s.length, 1).translated(s.lengthAt);
    s.box |= grown(s.bar, 1);
    const QPoint shift = -s.box.topLeft();
    s.box.translate(shift);
    s.bar.translate(shift);
    s.zeroAt += shift;
    s.lengthAt += shift;
    return s;
}

// The corners, then along the bottom and the top edge.
std::vector<QPoint> scaleSpots(QSize picture, QSize box) {
    const int right = picture.width() - EDGE - box.width();
    const int bottom = picture.height() - EDGE - box.height();
    std::vector<QPoint> out = {{EDGE, bottom}, {right, bottom}, {EDGE, EDGE}, {right, EDGE}};
    for (const int y : {bottom, EDGE}) {
        for (int x = EDGE + 8; x < right; x += 8)
            out.emplace_back(x, y);
    }
    return out;
}

void drawScale(QImage& image, Room& room, double kmPerPixel, ContextDrawn& drawn) {
    const QFont font = scaleFont();
    const QFontMetrics metrics(font, &image);
    for (const int km : roundLengths(kmPerPixel)) {
        const int pixels = static_cast<int>(std::lround(km / kmPerPixel));
        const ScaleLayout s = layOutScale(metrics, km, pixels);
        for (const QPoint spot : scaleSpots(image.size(), s.box.size())) {
            if (!room.free(grown(s.box.translated(spot), CLEARANCE)))
                continue;
            const QRect bar = s.bar.translated(spot);
            QPainter painter(&image);
            painter.fillRect(grown(bar, 1), HALO);
            const QColor ink(SCALE_COLOUR);
            const int half = bar.width() / 2;
            painter.fillRect(QRect(bar.left(), bar.top(), half, bar.height()), ink);
            painter.fillRect(QRect(bar.left(), bar.top(), bar.width(), 1), ink);
            painter.fillRect(QRect(bar.left(), bar.bottom(), bar.width(), 1), ink);
            painter.fillRect(QRect(bar.right(), bar.top(), 1, bar.height()), ink);
            painter.setFont(font);
            drawHaloed(painter, spot + s.zeroAt, QStringLiteral("0"), ink);
            drawHaloed(painter, spot + s.lengthAt, s.length, ink);
            drawn.scaleBox = s.box.translated(spot);
            drawn.bar = bar;
            drawn.scaleKm = km;
            room.take(*drawn.scaleBox);
            return;
        }
    }
}

// The country's part of the picture: 255 inside, 0 outside.
QImage maskOf(const AreaName& area, QSize size) {
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF& ring : area.rings)
        path.addPolygon(ring);
    QPainter painter(&mask);
    painter.fillPath(path, QColor(255, 255, 255));
    return mask;
}

struct Part {
    std::size_t index = 0;
    QImage mask;
    qint64 pixels = 0;
    QPointF middle;
};

Part partOf(std::size_t index, const AreaName& area, const QImage& image, QRgb ground) {
    const QSize size = image.size();
    Part part{index, maskOf(area, size), 0, {}};
    double sx = 0;
    double sy = 0;
    for (int y = 0; y < size.height(); ++y) {
        const auto* colours = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* row = part.mask.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            if (ground != 0 && colours[x] != ground)
                row[x] = 0;
            if (row[x] != 0) {
                ++part.pixels;
                sx += x + 0.5;
                sy += y + 0.5;
            }
        }
    }
    if (part.pixels > 0)
        part.middle =
            QPointF(sx / static_cast<double>(part.pixels), sy / static_cast<double>(part.pixels));
    return part;
}

// Where the box (relative to the text's origin) lies free nearest to the middle of the part.
std::optional<QPoint> spotFor(const Room& room, const Part& part, const QRect& box) {
    constexpr int STEP = 2;
    std::optional<QPoint> best;
    double nearest = std::numeric_limits<double>::infinity();
    const QSize size = part.mask.size();
    for (int y = 0; y < size.height(); y += STEP) {
        for (int x = 0; x < size.width(); x += STEP) {
            const QPointF centre(x + box.width() / 2.0, y + box.height() / 2.0);
            const double d = QLineF(centre, part.middle).length();
            if (d >= nearest)
                continue;
            if (!room.free(grown(QRect(QPoint(x, y), box.size()), CLEARANCE)))
                continue;
            nearest = d;
            best = QPoint(x, y) - box.topLeft();
        }
    }
    return best;
}

// A name in spaced capitals on one or more lines centred on each other: each line's origin
// and the box of all, relative to the first line's origin.
struct AreaText {
    QFont font;
    QStringList lines;
    std::vector<QPoint> origins;
    QRect box;
};

AreaText layOutArea(const QFont& font, const QStringList& lines, const QPaintDevice* device) {
    const QFontMetrics metrics(font, device);
    AreaText text{font, lines, {}, {}};
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QPoint origin((widest - metrics.horizontalAdvance(lines[k])) / 2,
                            static_cast<int>(k) * metrics.lineSpacing());
        text.origins.push_back(origin);
        text.box |= textBox(metrics, lines[k], 0).translated(origin);
    }
    return text;
}

// The name on one line in each size, then, of several words, on two lines split where the
// longer line is shortest, in each size.
std::vector<AreaText> areaTexts(const QString& name, bool region, const QPaintDevice* device) {
    const std::vector<QFont> fonts = areaNameFonts(region);
    std::vector<AreaText> out;
    for (const QFont& font : fonts)
        out.push_back(layOutArea(font, {name}, device));
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QFont& font : fonts) {
        std::optional<AreaText> best;
        for (qsizetype k = 1; k < words.size(); ++k) {
            AreaText two = layOutArea(
                font, {words.mid(0, k).join(QLatin1Char(' ')), words.mid(k).join(QLatin1Char(' '))},
                device);
            if (!best || two.box.width() < best->box.width())
                best = std::move(two);
        }
        if (best)
            out.push_back(std::move(*best));
    }
    return out;
}

void drawNeighbours(QImage& image, Room& room, const MapContext& context, ContextDrawn& drawn) {
    const std::vector<AreaName>& neighbours = context.neighbours;
    std::vector<Part> parts;
    for (std::size_t i = 0; i < neighbours.size(); ++i) {
        Part part = partOf(i, neighbours[i], image, neighbours[i].ground);
        if (part.pixels > 0 && !neighbours[i].name.isEmpty())
            parts.push_back(std::move(part));
    }
    // Foreign countries first: a region of the map's own country is named in the room left.
    std::stable_sort(parts.begin(), parts.end(), [&](const Part& a, const Part& b) {
        const bool regionA = neighbours[a.index].region;
        const bool regionB = neighbours[b.index].region;
        return regionA != regionB ? regionB : a.pixels > b.pixels;
    });
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(QColor(NEIGHBOUR_NAME_COLOUR));
    for (const Part& part : parts) {
        room.count(&part.mask);
        const AreaName& area = neighbours[part.index];
        for (const AreaText& text : areaTexts(area.name.toUpper(), area.region, &image)) {
            if (qint64(text.box.width()) * text.box.height() > part.pixels)
                continue;
            const std::optional<QPoint> origin = spotFor(room, part, text.box);
            if (!origin)
                continue;
            painter.setFont(text.font);
            for (qsizetype k = 0; k < text.lines.size(); ++k)
                painter.drawText(*origin + text.origins[std::size_t(k)], text.lines[k]);
            drawn.names.push_back({part.index, text.box.translated(*origin)});
            room.take(text.box.translated(*origin));
            break;
        }
    }
}

} // namespace

ContextDrawn drawContext(QImage& image, const MapContext& context,
                         const std::vector<QPoint>& points,
                         const std::vector<std::optional<Label>>& labels) {
    ContextDrawn drawn;
    Room room(image.size());
    for (const QPoint& p : points)
        room.take(markerSquare(p));
    for (const std::optional<Label>& label : labels) {
        if (!label)
            continue;
        room.take(label->box);
        if (label->leader)
            room.take(*label->leader);
    }
    for (const QRect& box : context.insets)
        room.take(box);
    for (const QRect& frame : context.enlarged)
        room.take(frame);
    room.count();
    if (context.kmPerPixel > 0)
        drawScale(image, room, context.kmPerPixel, drawn);
    drawNeighbours(image, room, context, drawn);
    return drawn;
}

} // namespace engine

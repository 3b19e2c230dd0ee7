// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/quiz/name_ink.h"

#include "engine/picture/labels.h"
#include "engine/quiz/rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <numeric>

namespace engine {

namespace {

// A pixel is ink where one of its channels is this far from the blank map's: a name's
// antialiased edge is, a palette's rounding or a mild recompression is not.
constexpr int INK_CONTRAST = 40;

// Leader lines: at least this long, starting this near their marker, followed ray by ray
// (one degree apart) at most this far; a stroke with ink this far to either side is text.
constexpr double MIN_LEADER = 5;
constexpr double LEADER_START = 3;
constexpr double MAX_LEADER = 120;
constexpr double LEADER_SIDE = 3;
// A leader ends at a name when it stops this near the name's box.
constexpr int LEADER_TO_NAME = 6;

// A piece of ink taller than this is no letter of a map's name.
constexpr int MAX_LETTER_HEIGHT = 40;

// Letters of a word are at most this many pixels apart.
constexpr int LETTER_GAP = 2;

// More pieces of ink than this are noise, not a map's names.
constexpr std::size_t MAX_PIECES = 40000;

class Mask {
public:
    Mask(int width, int height)
        : width_(width), height_(height), bits_(static_cast<std::size_t>(width) * height, 0) {}
    int width() const { return width_; }
    int height() const { return height_; }
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[index(x, y)] != 0;
    }
    bool at(QPointF p) const {
        return at(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
    }
    void set(int x, int y, bool on) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            bits_[index(x, y)] = on ? 1 : 0;
    }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    int width_;
    int height_;
    std::vector<std::uint8_t> bits_;
};

Mask inkOf(const QImage& full, const QImage& blank, const std::vector<QPoint>& dots) {
    const int width = std::min({full.width(), blank.width(), QUIZ_FRAME.width()});
    const int height = std::min({full.height(), blank.height(), QUIZ_FRAME.height()});
    Mask ink(width, height);
    const QImage a = full.convertToFormat(QImage::Format_RGB32);
    const QImage b = blank.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = rowA[x];
            const QRgb q = rowB[x];
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            ink.set(x, y, d >= INK_CONTRAST);
        }
    }
    // What the quiz draws over a dot is no name, whatever the full map has there.
    for (const QPoint& p : dots) {
        const QRect m = markerSquare(p).intersected(QRect(0, 0, width, height));
        for (int y = m.top(); y <= m.bottom(); ++y)
            for (int x = m.left(); x <= m.right(); ++x)
                ink.set(x, y, false);
    }
    return ink;
}

// The leader of a dot along one ray, if the ray follows one: ink from just off the marker
// on, thin (nothing beside it), long enough. Its end is where the ink stops or widens into
// the text of a name.
std::optional<QLineF> leaderAlong(const Mask& ink, QPoint dot, double angle) {
    const QPointF centre(dot.x() + 0.5, dot.y() + 0.5);
    const QPointF u(std::cos(angle), std::sin(angle));
    const QPointF n(-u.y(), u.x());
    const double edge = (ZNACKA_MESTA / 2.0) / std::max(std::abs(u.x()), std::abs(u.y()));
    constexpr double STEP = 0.5;
    std::optional<double> start;
    double end = 0;
    int missed = 0;
    for (double t = edge; t <= edge + MAX_LEADER; t += STEP) {
        const QPointF s = centre + t * u;
        const bool hit = ink.at(s) || ink.at(s + 0.75 * n) || ink.at(s - 0.75 * n);
        if (!start) {
            if (hit)
                start = t;
            else if (t > edge + LEADER_START)
                return std::nullopt;
            continue;
        }
        if (!hit) {
            if (++missed > 2)
                break;
            continue;
        }
        missed = 0;
        bool beside = false;
        for (const double side : {LEADER_SIDE, LEADER_SIDE + 1})
            beside = beside || ink.at(s + side * n) || ink.at(s - side * n);
        if (beside)
            break;
        end = t;
    }
    if (!start || end - *start < MIN_LEADER)
        return std::nullopt;
    return QLineF(centre + *start * u, centre + end * u);
}

// Every dot's leaders: of the rays that follow one, the longest of each run of neighbouring
// rays (one line is followed by a few rays about its direction).
std::vector<NameInk::Leader> leadersOf(const Mask& ink, const std::vector<QPoint>& dots) {
    std::vector<NameInk::Leader> out;
    constexpr int RAYS = 360;
    for (std::size_t d = 0; d < dots.size(); ++d) {
        std::vector<std::optional<QLineF>> rays(RAYS);
        bool any = false;
        for (int k = 0; k < RAYS; ++k) {
            rays[static_cast<std::size_t>(k)] =
                leaderAlong(ink, dots[d], k * 2 * std::numbers::pi / RAYS);
            any = any || rays[static_cast<std::size_t>(k)].has_value();
        }
        if (!any)
            continue;
        // Runs of rays round the circle, from a ray without a leader.
        int first = 0;
        while (first < RAYS && rays[static_cast<std::size_t>(first)])
            ++first;
        if (first == RAYS)
            continue; // thin strokes all round: no one line to follow
        std::optional<QLineF> best;
        for (int k = 1; k <= RAYS; ++k) {
            const std::optional<QLineF>& ray = rays[static_cast<std::size_t>((first + k) % RAYS)];
            if (ray && (!best || ray->length() > best->length()))
                best = ray;
            if (!ray && best) {
                out.push_back({d, *best});
                best.reset();
            }
        }
    }
    return out;
}

// Takes a leader's pixels off the ink, so that it does not join its name.
void erase(Mask& ink, const QLineF& line) {
    const double length = line.length();
    const QPointF u = (line.p2() - line.p1()) / length;
    const QPointF n(-u.y(), u.x());
    for (double t = 0; t <= length - 1; t += 0.5) {
        for (const double side : {-1.25, -0.5, 0.0, 0.5, 1.25}) {
            const QPointF s = line.p1() + t * u + side * n;
            ink.set(static_cast<int>(std::floor(s.x())), static_cast<int>(std::floor(s.y())),
                    false);
        }
    }
}

class Union {
public:
    explicit Union(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0u); }
    std::uint32_t find(std::uint32_t a) {
        while (parent_[a] != a)
            a = parent_[a] = parent_[parent_[a]];
        return a;
    }
    void join(std::uint32_t a, std::uint32_t b) {
        a = find(a);
        b = find(b);
        if (a != b)
            parent_[std::max(a, b)] = std::min(a, b);
    }
    std::uint32_t add() {
        parent_.push_back(static_cast<std::uint32_t>(parent_.size()));
        return parent_.back();
    }
    std::size_t size() const { return parent_.size(); }

private:
    std::vector<std::uint32_t> parent_;
};

struct Piece {
    QRect box;
    int pixels = 0;
};

// The pieces of ink touching each other, corners too; none when there are too many.
std::optional<std::vector<Piece>> piecesOf(const Mask& ink) {
    const int width = ink.width();
    std::vector<std::uint32_t> label(static_cast<std::size_t>(width) * ink.height(), 0);
    Union sets(1); // 0: no ink
    const auto at = [&](int x, int y) -> std::uint32_t& {
        return label[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            if (!ink.at(x, y))
                continue;
            std::uint32_t mine = 0;
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {-1, -1}, {0, -1}, {1, -1}}) {
                if (!ink.at(x + dx, y + dy))
                    continue;
                const std::uint32_t other = at(x + dx, y + dy);
                if (mine == 0)
                    mine = other;
                else
                    sets.join(mine, other);
            }
            if (mine == 0) {
                if (sets.size() > MAX_PIECES * 4)
                    return std::nullopt;
                mine = sets.add();
            }
            at(x, y) = mine;
        }
    }
    std::vector<std::uint32_t> index(sets.size(), 0);
    std::vector<Piece> pieces;
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            if (at(x, y) == 0)
                continue;
            const std::uint32_t root = sets.find(at(x, y));
            if (index[root] == 0) {
                if (pieces.size() >= MAX_PIECES)
                    return std::nullopt;
                pieces.push_back({QRect(x, y, 1, 1), 0});
                index[root] = static_cast<std::uint32_t>(pieces.size());
            }
            Piece& p = pieces[index[root] - 1];
            p.box = p.box.united(QRect(x, y, 1, 1));
            ++p.pixels;
        }
    }
    return pieces;
}

int median(std::vector<int> values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Rows in common of two boxes, negative for the gap between them; columns alike.
int rowsShared(const QRect& a, const QRect& b) {
    return std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
}
int columnsShared(const QRect& a, const QRect& b) {
    return std::min(a.right(), b.right()) - std::max(a.left(), b.left()) + 1;
}

// Joins the boxes for which together() holds, looking only at boxes within reach of each
// other; the joined boxes in the order of their first box.
template <typename Together>
std::vector<QRect> joined(const std::vector<QRect>& boxes, int reach, Together together) {
    // Boxes within reach share a band of rows; in each band, sorted by their left edge, the
    // widest box so far bounds how far back to look. Noise spread over the picture so meets
    // only its own band.
    constexpr int BAND = 16;
    std::vector<std::vector<std::uint32_t>> bands;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const int from = std::max(0, boxes[i].top() - reach) / BAND;
        const int to = std::max(0, boxes[i].bottom() + reach) / BAND;
        if (static_cast<std::size_t>(to) >= bands.size())
            bands.resize(static_cast<std::size_t>(to) + 1);
        for (int band = from; band <= to; ++band)
            bands[static_cast<std::size_t>(band)].push_back(static_cast<std::uint32_t>(i));
    }
    Union sets(boxes.size());
    for (std::vector<std::uint32_t>& byLeft : bands) {
        std::sort(byLeft.begin(), byLeft.end(), [&](std::uint32_t a, std::uint32_t b) {
            return boxes[a].left() < boxes[b].left();
        });
        int widest = 0;
        for (std::size_t k = 0; k < byLeft.size(); ++k) {
            const QRect& a = boxes[byLeft[k]];
            for (std::size_t m = k; m-- > 0;) {
                const QRect& b = boxes[byLeft[m]];
                if (b.left() + widest + reach < a.left())
                    break;
                if (columnsShared(a, b) >= -reach && rowsShared(a, b) >= -reach && together(a, b))
                    sets.join(byLeft[k], byLeft[m]);
            }
            widest = std::max(widest, a.width());
        }
    }
    std::vector<QRect> out;
    std::vector<std::size_t> at(boxes.size(), SIZE_MAX);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::uint32_t root = sets.find(static_cast<std::uint32_t>(i));
        if (at[root] == SIZE_MAX) {
            at[root] = out.size();
            out.push_back(boxes[i]);
        } else {
            out[at[root]] = out[at[root]].united(boxes[i]);
        }
    }
    return out;
}

// Letters and the accents over them into words, or words into lines: side by side on the
// same rows with a gap no wider than space, or an accent just above its letter.
std::vector<QRect> rowsOf(const std::vector<QRect>& boxes, int letterHeight, int space) {
    return joined(boxes, space, [&](const QRect& a, const QRect& b) {
        const int rows = rowsShared(a, b);
        const int columns = columnsShared(a, b);
        const int lower = std::min(a.height(), b.height());
        if (rows * 5 >= lower * 2 && columns >= -space)
            return true;
        const bool small = lower * 2 <= letterHeight;
        return small && columns > 0 && rows >= -2;
    });
}

// Lines of one name stand close above each other, centred on each other.
std::vector<QRect> namesOf(const std::vector<QRect>& lines, int lineHeight) {
    const int leading = std::max(1, (lineHeight * 3 + 4) / 5);
    return joined(lines, leading, [&](const QRect& a, const QRect& b) {
        if (rowsShared(a, b) > 1 || rowsShared(a, b) < -leading)
            return false;
        if (columnsShared(a, b) * 2 < std::min(a.width(), b.width()))
            return false;
        const int tolerance = std::max(2, std::max(a.width(), b.width()) / 16);
        const int centres = std::abs((a.left() + a.right()) - (b.left() + b.right())) / 2;
        return centres <= tolerance;
    });
}

// The boxes that can be names, top to bottom, each with the leader that ends at it.
std::vector<NameInk::Name> readAs(std::vector<QRect> boxes, int textHeight,
                                  const std::vector<NameInk::Leader>& leaders, NameInk::Cut& cut) {
    // A box taller than a few lines or wider than a long name is a drawing, not a name; one
    // smaller than half a line every way is a speck.
    const int h = textHeight;
    std::erase_if(boxes, [&](const QRect& r) {
        return r.height() > 4 * h || r.width() > 30 * h || std::max(r.width(), r.height()) * 2 < h;
    });
    std::sort(boxes.begin(), boxes.end(), [](const QRect& a, const QRect& b) {
        return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
    });
    if (boxes.size() > MAX_NAMES_READ) {
        boxes.resize(MAX_NAMES_READ);
        cut = NameInk::Cut::Names;
    }
    std::vector<NameInk::Name> out;
    for (const QRect& r : boxes)
        out.push_back({r, std::nullopt, std::nullopt});
    for (const NameInk::Leader& l : leaders) {
        const QPoint end(static_cast<int>(std::floor(l.line.x2())),
                         static_cast<int>(std::floor(l.line.y2())));
        const int g = LEADER_TO_NAME;
        double best = INFINITY;
        NameInk::Name* to = nullptr;
        for (NameInk::Name& name : out) {
            const double at = distance(name.box, end);
            if (at <= g && at < best) {
                best = at;
                to = &name;
            }
        }
        if (to != nullptr) {
            to->ledFrom = l.dot;
            to->leader = l.line;
        }
    }
    return out;
}

} // namespace

NameInk readNameInk(const QImage& full, const QImage& blank, const std::vector<QPoint>& dots) {
    NameInk out;
    if (full.isNull() || blank.isNull())
        return out;
    if (dots.size() > MAX_DOTS_READ) {
        out.cut = NameInk::Cut::Dots;
        return out;
    }
    Mask ink = inkOf(full, blank, dots);
    const std::vector<NameInk::Leader> leaders = leadersOf(ink, dots);
    for (const NameInk::Leader& l : leaders)
        erase(ink, l.line);
    const std::optional<std::vector<Piece>> pieces = piecesOf(ink);
    if (!pieces) {
        out.cut = NameInk::Cut::Ink;
        return out;
    }
    std::vector<int> heights;
    for (const Piece& p : *pieces) {
        if (p.pixels > 1 && p.box.height() >= 3 && p.box.height() <= MAX_LETTER_HEIGHT)
            heights.push_back(p.box.height());
    }
    const int letterHeight = median(heights);
    if (letterHeight == 0)
        return out;
    std::vector<QRect> boxes;
    for (const Piece& p : *pieces) {
        if (p.pixels > 1)
            boxes.push_back(p.box);
    }
    // Letters a pixel or two apart are one word; a word space is wider, but so may be the
    // gap between two names.
    std::vector<QRect> words = rowsOf(boxes, letterHeight, LETTER_GAP);
    const std::vector<QRect> lines =
        rowsOf(words, letterHeight, std::max(LETTER_GAP + 1, letterHeight));
    heights.clear();
    for (const QRect& l : lines) {
        if (l.width() >= l.height() && l.height() >= 3)
            heights.push_back(l.height());
    }
    out.textHeight = std::max(median(heights), letterHeight);
    std::vector<QRect> names = namesOf(lines, out.textHeight);
    out.names = readAs(std::move(names), out.textHeight, leaders, out.cut);
    out.words = readAs(std::move(words), out.textHeight, leaders, out.cut);
    for (const NameInk::Leader& l : leaders) {
        const bool used = std::any_of(out.names.begin(), out.names.end(), [&](const auto& n) {
            return n.leader && *n.leader == l.line;
        });
        if (used)
            out.leaders.push_back(l);
    }
    return out;
}

} // namespace engine

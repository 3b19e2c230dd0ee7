// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/picture/labels.h"

#include "atlas/mesto.h"
#include "atlas/zistibod.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

namespace engine {

bool crosses(const QLineF& segment, const QRect& rect) {
    // Liang and Barsky's clipping against the rectangle's area, right and bottom pixels in.
    const double left = rect.left();
    const double right = rect.right() + 1.0;
    const double top = rect.top();
    const double bottom = rect.bottom() + 1.0;
    const double dx = segment.dx();
    const double dy = segment.dy();
    double t0 = 0;
    double t1 = 1;
    const std::array<double, 4> p = {-dx, dx, -dy, dy};
    const std::array<double, 4> q = {segment.x1() - left, right - segment.x1(), segment.y1() - top,
                                     bottom - segment.y1()};
    for (std::size_t k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

namespace {

// Gaps between the marker square and the box; beyond the last one a name would no longer
// read as belonging to its point. From LEADER_GAP on, a name is away from its dot and gets a
// line to it.
constexpr std::array GAPS = {1, 3, 6, 10, 15};
constexpr int LEADER_GAP = 10;

// What a place costs: farther from the point, a less usual side, two lines instead of one,
// and above all a box nearer to another point than to its own, which the reader would
// pair wrongly. A name left out costs more than any place; two boxes on each other cost
// more than leaving one of them out, so the result never has any.
constexpr double GAP_COST = 10;
constexpr double LAYOUT_COST = 12;
constexpr double AMBIGUOUS_COST = 400;
// Pixels: for a name not right beside its point, nearly as near counts as nearer.
constexpr double AMBIGUOUS_MARGIN = 3;
constexpr double BESIDE = 7;
constexpr double UNPLACED_COST = 2000;
constexpr double OVERLAP_COST = 5000;

// The search: random moves of one name at a time, kept when they lower the cost or, less
// and less often as the temperature falls, when they raise it. A fixed seed and the
// engine's raw output keep it the same on every run.
constexpr unsigned SEED = 770580;
constexpr int MOVES_PER_NAME = 4000;
constexpr double START_TEMPERATURE = 200;
constexpr double END_TEMPERATURE = 0.5;

// Distances from the point to a name set off with a leader line, and what that costs:
// more than a name beside its point, less than a name nearer to another point.
constexpr std::array LEADER_REACH = {22, 30, 40};
constexpr double LEADER_COST = 90;
constexpr int LEADER_CLEARANCE = 2; // pixels between a leader and another point's marker

struct Candidate {
    QRect box;
    std::size_t layout = 0;
    double cost = 0;
    std::optional<QLineF> leader;
};

// Pixels, both ends in: x0..x1 by y0..y1.
struct Reach {
    int x0, y0, x1, y1;
};

Reach around(const QRect& r, int across, int down) {
    return {std::min(r.left(), r.right()) - across, std::min(r.top(), r.bottom()) - down,
            std::max(r.left(), r.right()) + across, std::max(r.top(), r.bottom()) + down};
}
Reach around(const QRect& r, int margin) {
    return around(r, margin, margin);
}
Reach around(const QLineF& l, int margin) {
    return {static_cast<int>(std::floor(std::min(l.x1(), l.x2()))) - margin,
            static_cast<int>(std::floor(std::min(l.y1(), l.y2()))) - margin,
            static_cast<int>(std::floor(std::max(l.x1(), l.x2()))) + margin,
            static_cast<int>(std::floor(std::max(l.y1(), l.y2()))) + margin};
}
bool meet(const Reach& a, const Reach& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}
Reach joined(const Reach& a, const Reach& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The picture cut into square cells, each listing the things that reach into it, so that
// a test meets only what lies near. Things off the picture go to its edge cells.
class Grid {
public:
    explicit Grid(QSize picture)
        : columns_((std::max(picture.width(), 1) - 1) / CELL + 1),
          rows_((std::max(picture.height(), 1) - 1) / CELL + 1),
          cells_(static_cast<std::size_t>(columns_ * rows_)) {}

    struct Cells {
        int x0, y0, x1, y1;
    };
    Cells cells(const Reach& r) const { return {column(r.x0), row(r.y0), column(r.x1), row(r.y1)}; }

    void insert(std::uint32_t thing, const Reach& reach, const Cells& c) {
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x)
                at(x, y).push_back({thing, reach});
    }
    void erase(std::uint32_t thing, const Cells& c) {
        for (int y = c.y0; y <= c.y1; ++y) {
            for (int x = c.x0; x <= c.x1; ++x) {
                std::vector<Entry>& cell = at(x, y);
                *std::find_if(cell.begin(), cell.end(),
                              [&](const Entry& e) { return e.thing == thing; }) = cell.back();
                cell.pop_back();
            }
        }
    }

    // Calls f once for every thing whose reach meets r, in no particular order.
    template <typename F> void visit(const Reach& r, F&& f) const {
        const Cells c = cells(r);
        for (int y = c.y0; y <= c.y1; ++y) {
            for (int x = c.x0; x <= c.x1; ++x) {
                for (const Entry& e : cells_[static_cast<std::size_t>(y * columns_ + x)]) {
                    // Only in the cell of the first pixel both reach, so once.
                    if (meet(e.reach, r) && column(std::max(e.reach.x0, r.x0)) == x &&
                        row(std::max(e.reach.y0, r.y0)) == y)
                        f(e.thing);
                }
            }
        }
    }

private:
    static constexpr int CELL = 32;
    struct Entry {
        std::uint32_t thing;
        Reach reach;
    };
    int column(int x) const { return std::clamp(x, 0, columns_ * CELL - 1) / CELL; }
    int row(int y) const { return std::clamp(y, 0, rows_ * CELL - 1) / CELL; }
    std::vector<Entry>& at(int x, int y) {
        return cells_[static_cast<std::size_t>(y * columns_ + x)];
    }

    int columns_;
    int rows_;
    std::vector<std::vector<Entry>> cells_;
};

bool crossing(const QLineF& a, const QLineF& b) {
    QPointF at;
    return a.intersects(b, &at) == QLineF::BoundedIntersection;
}

// The text of a name's box, without its halo.
QRect text(const QRect& box) {
    return box.adjusted(NAME_HALO, NAME_HALO, -NAME_HALO, -NAME_HALO);
}

// Two names side by side closer than this would read as one.
constexpr int WORD_GAP = 5;

// Two places that cannot both be taken: a text on the other box, two names run together,
// a leader through a text, or leaders that cross.
bool conflict(const Candidate& a, const Candidate& b) {
    if (text(a.box).intersects(b.box) || text(b.box).intersects(a.box))
        return true;
    if (text(a.box).adjusted(-WORD_GAP, 0, WORD_GAP, 0).intersects(text(b.box)))
        return true;
    if (a.leader && crosses(*a.leader, text(b.box)))
        return true;
    if (b.leader && crosses(*b.leader, text(a.box)))
        return true;
    return a.leader && b.leader && crossing(*a.leader, *b.leader);
}

// All that a place can touch: its box widened by the gap between words, and its leader.
// Two places whose reaches do not meet never conflict. A pixel up and down: the text of a
// box lower than its halo lies outside it.
Reach reach(const Candidate& c) {
    const Reach box = around(c.box, WORD_GAP + NAME_HALO, NAME_HALO);
    return c.leader ? joined(box, around(*c.leader, 2)) : box;
}

double distance(const QRect& box, QPoint p) {
    const double dx = std::max({box.left() - p.x(), 0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

// The line from the edge of the point's marker to the nearest point of the box; none when the
// box touches the marker.
std::optional<QLineF> leaderTo(QPoint p, const QRect& box) {
    const QPointF centre(p.x() + 0.5, p.y() + 0.5);
    const QPointF end(std::clamp(centre.x(), box.left() + 0.0, box.right() + 1.0),
                      std::clamp(centre.y(), box.top() + 0.0, box.bottom() + 1.0));
    // From the marker's edge: the marker itself stays as the quiz draws it.
    const double span = std::max(std::abs(end.x() - centre.x()), std::abs(end.y() - centre.y()));
    if (span <= 6)
        return std::nullopt;
    return QLineF(centre + (end - centre) * (6 / span), end);
}

std::vector<Candidate> candidates(QPoint p, QSize size) {
    const QRect m = markerSquare(p);
    const int w = size.width();
    const int h = size.height();
    std::vector<Candidate> out;
    for (std::size_t level = 0; level < GAPS.size(); ++level) {
        const int gap = GAPS[level];
        const int right = m.right() + 1 + gap;
        const int left = m.left() - gap - w;
        const int above = m.top() - gap - h;
        const int below = m.bottom() + 1 + gap;
        const int middleY = p.y() - h / 2;
        const int middleX = p.x() - w / 2;
        // In order of preference: the sides, then above and below, then shifted and
        // diagonal places.
        const std::array<QRect, 16> boxes = {
            QRect(right, middleY, w, h),         QRect(left, middleY, w, h),
            QRect(middleX, above, w, h),         QRect(middleX, below, w, h),
            QRect(right, middleY - h / 3, w, h), QRect(right, middleY + h / 3, w, h),
            QRect(left, middleY - h / 3, w, h),  QRect(left, middleY + h / 3, w, h),
            QRect(m.left(), above, w, h),        QRect(m.right() + 1 - w, above, w, h),
            QRect(m.left(), below, w, h),        QRect(m.right() + 1 - w, below, w, h),
            QRect(right, above + h / 3, w, h),   QRect(right, below - h / 3, w, h),
            QRect(left, above + h / 3, w, h),    QRect(left, below - h / 3, w, h),
        };
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            out.push_back({boxes[k], 0,
                           static_cast<double>(level) * GAP_COST + static_cast<double>(k),
                           gap >= LEADER_GAP ? leaderTo(p, boxes[k]) : std::nullopt});
        }
    }
    return out;
}

// Boxes farther off in eight directions, each with its leader from the edge of the
// point's marker to the nearest point of the box.
std::vector<Candidate> ledCandidates(QPoint p, QSize size) {
    const int w = size.width();
    const int h = size.height();
    std::vector<Candidate> out;
    for (std::size_t level = 0; level < LEADER_REACH.size(); ++level) {
        const int r = LEADER_REACH[level];
        const int d = r * 7 / 10;
        const std::array<QRect, 8> boxes = {
            QRect(p.x() + r, p.y() - h / 2, w, h),     QRect(p.x() - r - w, p.y() - h / 2, w, h),
            QRect(p.x() - w / 2, p.y() - r - h, w, h), QRect(p.x() - w / 2, p.y() + r, w, h),
            QRect(p.x() + d, p.y() - d - h, w, h),     QRect(p.x() + d, p.y() + d, w, h),
            QRect(p.x() - d - w, p.y() - d - h, w, h), QRect(p.x() - d - w, p.y() + d, w, h),
        };
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const std::optional<QLineF> leader = leaderTo(p, boxes[k]);
            if (!leader)
                continue;
            out.push_back(
                {boxes[k], 0,
                 LEADER_COST + static_cast<double>(level) * GAP_COST + static_cast<double>(k),
                 leader});
        }
    }
    return out;
}

// Where the teacher put a name, moved inside the picture where it would stick out; a leader
// ties it to its point once it is as far off as the placement's own names with leaders.
Candidate pinnedCandidate(QPoint p, const PinnedLabel& pin, const std::vector<QSize>& layouts,
                          QSize picture) {
    const std::size_t layout = std::min(pin.layout, layouts.size() - 1);
    const QSize size = layouts[layout];
    const QRect box(
        QPoint(std::clamp(pin.at.x(), 0, std::max(0, picture.width() - size.width())),
               std::clamp(pin.at.y(), 0, std::max(0, picture.height() - size.height()))),
        size);
    const bool away = distance(box, p) >= ZNACKA_MESTA / 2 + LEADER_GAP;
    return {box, layout, 0, away ? leaderTo(p, box) : std::nullopt};
}

class Search {
public:
    // A fixed name has one option, which it keeps.
    Search(std::vector<std::vector<Candidate>> options, std::vector<bool> fixed, QSize picture)
        : options_(std::move(options)), fixed_(std::move(fixed)), choice_(options_.size(), NONE),
          spots_(options_.size()), grid_(picture) {
        for (std::size_t i = 0; i < options_.size(); ++i) {
            for (const Candidate& c : options_[i]) {
                const Reach r = reach(c);
                spots_[i].push_back({r, grid_.cells(r)});
            }
        }
    }

    static constexpr std::size_t NONE = SIZE_MAX;

    const Candidate* chosen(std::size_t i) const {
        return choice_[i] == NONE ? nullptr : &options_[i][choice_[i]];
    }

    // Calls f for every name whose place now taken conflicts with name i's option.
    // Which way round: conflict() is not quite symmetric for boxes too narrow to hold a
    // text, and a name's count must be made as overlaps() makes it.
    template <typename F>
    void conflicts(std::size_t i, std::size_t option, bool takenFirst, F&& f) const {
        const Candidate& candidate = options_[i][option];
        grid_.visit(spots_[i][option].reach, [&](std::size_t j) {
            const Candidate& taken = options_[j][choice_[j]];
            if (j != i && !(fixed_[i] && fixed_[j]) &&
                (takenFirst ? conflict(taken, candidate) : conflict(candidate, taken)))
                f(j);
        });
    }
    int overlaps(std::size_t i, std::size_t option) const {
        int count = 0;
        conflicts(i, option, true, [&](std::size_t) { ++count; });
        return count;
    }

    // A name's own cost at an option, apart from overlaps.
    double base(std::size_t i, std::size_t option) const {
        return option == NONE ? UNPLACED_COST : options_[i][option].cost;
    }
    int overlapsAt(std::size_t i, std::size_t option) const {
        return option == NONE ? 0 : overlaps(i, option);
    }

    // The most constrained name first, each to its cheapest free place.
    void greedy(const std::stop_token& stop) {
        std::vector<std::size_t> order(options_.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return options_[a].size() < options_[b].size();
        });
        for (std::size_t i = 0; i < options_.size(); ++i) {
            if (fixed_[i])
                choose(i, 0);
        }
        for (std::size_t i : order) {
            if (stop.stop_requested())
                throw PlacementStopped();
            if (fixed_[i])
                continue;
            for (std::size_t k = 0; k < options_[i].size(); ++k) {
                if (overlaps(i, k) == 0) {
                    choose(i, k);
                    break;
                }
            }
        }
    }

    // The cost of the whole: every name's own cost and OVERLAP_COST for each pair of boxes
    // on each other. The best state without overlaps is kept.
    void anneal(const std::stop_token& stop) {
        const std::size_t n = options_.size();
        if (n == 0)
            return;
        std::mt19937 engine(SEED);
        const auto uniform = [&] { return static_cast<double>(engine()) / 4294967296.0; };
        // 64 bits: past half a million names the count would not fit an int.
        const std::int64_t moves = MOVES_PER_NAME * static_cast<std::int64_t>(n);
        const double cooling =
            std::pow(END_TEMPERATURE / START_TEMPERATURE, 1.0 / static_cast<double>(moves));
        double temperature = START_TEMPERATURE;
        double total = 0;
        int pairs = 0;
        // How many places each name's own place is on, kept up to date as names move.
        std::vector<int> on(n);
        for (std::size_t i = 0; i < n; ++i) {
            total += base(i, choice_[i]);
            on[i] = overlapsAt(i, choice_[i]);
            pairs += on[i];
        }
        pairs /= 2;
        total += OVERLAP_COST * pairs;
        std::vector<std::size_t> best = choice_;
        double bestTotal = pairs == 0 ? total : INFINITY;
        for (std::int64_t move = 0; move < moves; ++move, temperature *= cooling) {
            if (move % 4096 == 0 && stop.stop_requested())
                throw PlacementStopped();
            const std::size_t i = engine() % n;
            if (fixed_[i])
                continue;
            const std::size_t pick = engine() % (options_[i].size() + 1);
            const std::size_t option = pick == options_[i].size() ? NONE : pick;
            if (option == choice_[i])
                continue;
            const int after = overlapsAt(i, option);
            const int pairChange = after - on[i];
            const double delta = base(i, option) - base(i, choice_[i]) + OVERLAP_COST * pairChange;
            if (delta > 0 && uniform() >= std::exp(-delta / temperature))
                continue;
            if (choice_[i] != NONE)
                conflicts(i, choice_[i], false, [&](std::size_t j) { --on[j]; });
            if (option != NONE)
                conflicts(i, option, false, [&](std::size_t j) { ++on[j]; });
            on[i] = after;
            choose(i, option);
            total += delta;
            pairs += pairChange;
            if (pairs == 0 && total < bestTotal - 1e-9) {
                bestTotal = total;
                best = choice_;
            }
        }
        for (std::size_t i = 0; i < n; ++i)
            choose(i, best[i]);
    }

private:
    void choose(std::size_t i, std::size_t option) {
        const auto name = static_cast<std::uint32_t>(i);
        if (choice_[i] != NONE)
            grid_.erase(name, spots_[i][choice_[i]].cells);
        choice_[i] = option;
        if (option != NONE)
            grid_.insert(name, spots_[i][option].reach, spots_[i][option].cells);
    }

    std::vector<std::vector<Candidate>> options_;
    std::vector<bool> fixed_;
    std::vector<std::size_t> choice_;
    // Where each option reaches; the grid holds the places now taken.
    struct Spot {
        Reach reach;
        Grid::Cells cells;
    };
    std::vector<std::vector<Spot>> spots_;
    Grid grid_;
};

} // namespace

std::vector<std::optional<Label>> placeLabels(const std::vector<QPoint>& points,
                                              const std::vector<std::vector<QSize>>& layouts,
                                              QSize picture,
                                              const std::vector<std::optional<PinnedLabel>>& pinned,
                                              std::stop_token stop) {
    const std::size_t n = points.size();
    const QRect frame(QPoint(0, 0), picture);
    std::vector<QRect> markers;
    Grid near(picture);
    for (std::size_t j = 0; j < n; ++j) {
        markers.push_back(markerSquare(points[j]));
        const Reach at{points[j].x(), points[j].y(), points[j].x(), points[j].y()};
        near.insert(static_cast<std::uint32_t>(j), at, near.cells(at));
    }
    // Whether any point near the reach passes the test.
    const auto anyNear = [&](const Reach& reach, const auto& test) {
        bool found = false;
        near.visit(reach, [&](std::size_t j) { found = found || test(j); });
        return found;
    };

    // Every box that keeps inside the picture and off all markers, with its cost.
    std::vector<std::vector<Candidate>> options(n);
    std::vector<bool> fixed(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (stop.stop_requested())
            throw PlacementStopped();
        if (i < pinned.size() && pinned[i] && !layouts[i].empty()) {
            options[i].push_back(pinnedCandidate(points[i], *pinned[i], layouts[i], picture));
            fixed[i] = true;
            continue;
        }
        for (std::size_t layout = 0; layout < layouts[i].size(); ++layout) {
            std::vector<Candidate> all = candidates(points[i], layouts[i][layout]);
            const std::vector<Candidate> far = ledCandidates(points[i], layouts[i][layout]);
            all.insert(all.end(), far.begin(), far.end());
            for (Candidate c : all) {
                if (!frame.contains(c.box))
                    continue;
                // A marker on the box has its point within a marker's size of it.
                if (anyNear(around(c.box, ZNACKA_MESTA),
                            [&](std::size_t j) { return markers[j].intersects(c.box); }))
                    continue;
                if (c.leader) {
                    const int reach = ZNACKA_MESTA + LEADER_CLEARANCE + 1;
                    const bool blocked = anyNear(around(*c.leader, reach), [&](std::size_t j) {
                        return markers[j] != markers[i] &&
                               crosses(*c.leader,
                                       markers[j].adjusted(-LEADER_CLEARANCE, -LEADER_CLEARANCE,
                                                           LEADER_CLEARANCE, LEADER_CLEARANCE));
                    });
                    if (blocked)
                        continue;
                }
                c.layout = layout;
                c.cost += static_cast<double>(layout) * LAYOUT_COST;
                // A leader says which point a name belongs to; a name beside its point
                // must be nearer to it than to any other.
                const double own = distance(c.box, points[i]);
                const double margin = own <= BESIDE ? 0 : AMBIGUOUS_MARGIN;
                const auto within = static_cast<int>(std::ceil(own + margin)) + 1;
                if (!c.leader && anyNear(around(c.box, within), [&](std::size_t j) {
                        return j != i && distance(c.box, points[j]) < own + margin;
                    }))
                    c.cost += AMBIGUOUS_COST;
                options[i].push_back(c);
            }
        }
        std::stable_sort(options[i].begin(), options[i].end(),
                         [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    }

    Search search(std::move(options), std::move(fixed), picture);
    search.greedy(stop);
    search.anneal(stop);
    std::vector<std::optional<Label>> placed(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (const Candidate* c = search.chosen(i))
            placed[i] = Label{c->box, c->layout, c->leader};
    }
    return placed;
}

} // namespace engine

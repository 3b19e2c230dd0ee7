// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/picture/labels.h"

#include "atlas/mesto.h"
#include "atlas/zistibod.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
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

double distance(const QRect& box, QPoint p) {
    const double dx = std::max({box.left() - p.x(), 0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

bool unmistakable(const QRect& box, bool led, QPoint own, QPoint other) {
    if (other == own)
        return true;
    if (led) {
        const int c = NAME_CLEARANCE;
        return !box.intersects(markerSquare(other).adjusted(-c, -c, c, c));
    }
    return distance(box, other) >= distance(box, own) + NAME_CLEARANCE;
}

namespace {

// Gaps between the marker square and the box; beyond the last one a name would no longer
// read as belonging to its point. From LEADER_GAP on, a name is away from its dot and gets a
// line to it.
constexpr std::array GAPS = {1, 3, 6, 10, 15};
constexpr int LEADER_GAP = 10;

// What a place costs: farther from the point, a less usual side, two lines instead of one,
// and above all a box that only just keeps the rule of unmistakable names: a name beside
// its point with another point nearly as near, or a name with a leader nearer to another
// point than to its own. A name left out costs more than any place, the first of the list
// twice as much as the last.
constexpr double GAP_COST = 10;
constexpr double LAYOUT_COST = 12;
constexpr double AMBIGUOUS_COST = 400;
constexpr double UNPLACED_COST = 2000;

// The search: random moves of one name at a time, kept when they lower the cost or, less
// and less often as the temperature falls, when they raise it. A fixed seed and the
// engine's raw output keep it the same on every run.
constexpr unsigned SEED = 770580;
constexpr int MOVES_PER_NAME = 4000;
constexpr double START_TEMPERATURE = 200;
constexpr double END_TEMPERATURE = 0.5;

// Distances from the point to a name set off with a leader line, and what that costs:
// more than a name beside its point, less than a name nearer to another point.
constexpr std::array LEADER_REACH = {22, 30, 40, 52, 64};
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

// Boxes farther off in sixteen directions, each with its leader from the edge of the
// point's marker to the nearest point of the box: the box's edge towards the point crosses
// the direction at the reach, the box centred on it where the direction meets its side.
std::vector<Candidate> ledCandidates(QPoint p, QSize size) {
    const int w = size.width();
    const int h = size.height();
    // Right, left, up, down first, then the diagonals, then the directions between.
    constexpr std::array<int, 16> DIRECTIONS = {0,  8, 12, 4, 14, 2, 10, 6,
                                                15, 1, 7,  9, 13, 3, 11, 5};
    std::vector<Candidate> out;
    for (std::size_t level = 0; level < LEADER_REACH.size(); ++level) {
        const double r = LEADER_REACH[level];
        for (std::size_t k = 0; k < DIRECTIONS.size(); ++k) {
            const double angle = DIRECTIONS[k] * std::numbers::pi / 8;
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            const double x = p.x() + r * c - w * (1 - c) / 2;
            const double y = p.y() + r * s - h * (1 - s) / 2;
            const QRect box(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), w,
                            h);
            const std::optional<QLineF> leader = leaderTo(p, box);
            if (!leader)
                continue;
            out.push_back(
                {box, 0,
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
        if (option != NONE)
            return options_[i][option].cost;
        const auto n = static_cast<double>(options_.size());
        return UNPLACED_COST * (2 - static_cast<double>(i) / n);
    }

    // In list order, each name to its cheapest free place.
    void greedy(const std::stop_token& stop) {
        for (std::size_t i = 0; i < options_.size(); ++i) {
            if (fixed_[i])
                choose(i, 0);
        }
        for (std::size_t i = 0; i < options_.size(); ++i) {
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

    // The cost of the whole: every name's own cost. A move puts one name at another place,
    // or leaves it out, and leaves out the names whose places that one conflicts with, so
    // that no state has two places in conflict. The best state is kept; then each name
    // left out, in list order, takes the cheapest place still free.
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
        for (std::size_t i = 0; i < n; ++i)
            total += base(i, choice_[i]);
        std::vector<std::size_t> best = choice_;
        double bestTotal = total;
        std::vector<std::size_t> evicted;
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
            double delta = base(i, option) - base(i, choice_[i]);
            evicted.clear();
            bool onPinned = false;
            if (option != NONE) {
                conflicts(i, option, true, [&](std::size_t j) {
                    onPinned = onPinned || fixed_[j];
                    evicted.push_back(j);
                    delta += base(j, NONE) - base(j, choice_[j]);
                });
            }
            // A pinned name is never moved off.
            if (onPinned || (delta > 0 && uniform() >= std::exp(-delta / temperature)))
                continue;
            for (std::size_t j : evicted)
                choose(j, NONE);
            choose(i, option);
            total += delta;
            if (total < bestTotal - 1e-9) {
                bestTotal = total;
                best = choice_;
            }
        }
        for (std::size_t i = 0; i < n; ++i)
            choose(i, best[i]);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t k = 0; choice_[i] == NONE && k < options_[i].size(); ++k) {
                if (overlaps(i, k) == 0)
                    choose(i, k);
            }
        }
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

std::vector<std::optional<Label>>
placeLabels(const std::vector<QPoint>& points, const std::vector<std::vector<QSize>>& layouts,
            QSize picture, const std::vector<std::optional<PinnedLabel>>& pinned,
            std::stop_token stop, const std::vector<QRect>& insets) {
    const std::size_t n = points.size();
    const QRect frame(QPoint(0, 0), picture);
    // Where a point's name may go: inside the frame of its inset, or off every inset.
    const auto inInset = [&](QPoint p) {
        return std::find_if(insets.begin(), insets.end(),
                            [&](const QRect& r) { return r.contains(p); });
    };
    const auto offInsets = [&](const Candidate& c) {
        return std::none_of(insets.begin(), insets.end(), [&](const QRect& r) {
            return c.box.intersects(r) || (c.leader && crosses(*c.leader, r));
        });
    };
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
            const auto inset = inInset(points[i]);
            for (Candidate c : all) {
                if (inset != insets.end() ? !inset->adjusted(1, 1, -1, -1).contains(c.box)
                                          : !frame.contains(c.box) || !offInsets(c))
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
                // The rule of unmistakable names is a limit; only just keeping it costs.
                const bool led = c.leader.has_value();
                const double own = distance(c.box, points[i]);
                const double close = led ? own : own + 2 * NAME_CLEARANCE;
                const auto within =
                    static_cast<int>(std::ceil(std::max(close, double(ZNACKA_MESTA)))) +
                    NAME_CLEARANCE + 1;
                bool broken = false;
                bool doubtful = false;
                near.visit(around(c.box, within), [&](std::size_t j) {
                    if (j == i || points[j] == points[i])
                        return;
                    broken = broken || !unmistakable(c.box, led, points[i], points[j]);
                    doubtful = doubtful || distance(c.box, points[j]) < close;
                });
                if (broken)
                    continue;
                if (doubtful)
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

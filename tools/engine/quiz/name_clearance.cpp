// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/quiz/name_clearance.h"

#include "engine/picture/full_map.h"
#include "engine/picture/labels.h"
#include "engine/quiz/name_ink.h"
#include "engine/quiz/rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace engine {

std::vector<std::size_t> markersTouchedByNames(const QImage& full,
                                               const std::vector<Record>& records) {
    std::vector<std::size_t> touched;
    if (full.isNull())
        return touched;
    const QImage image = full.convertToFormat(QImage::Format_RGB32);
    const int c = NAME_CLEARANCE;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QPoint p(records[i].x, records[i].y);
        const QRect ring = markerSquare(p).adjusted(-c, -c, c, c).intersected(image.rect());
        bool ink = false;
        for (int y = ring.top(); y <= ring.bottom() && !ink; ++y) {
            for (int x = ring.left(); x <= ring.right() && !ink; ++x)
                ink = image.pixel(x, y) == NAME_COLOUR;
        }
        if (ink)
            touched.push_back(i);
    }
    return touched;
}

namespace {

// A name farther than this many lines of text from every dot names none (a title, a
// legend, a neighbouring country); a dot without a name takes one from this far.
constexpr int NAME_REACH_LINES = 2;
constexpr int SPARE_NAME_REACH_LINES = 8;

// The pixels between a box and a marker square, 0 where they meet.
int between(const QRect& box, const QRect& marker) {
    return std::max({marker.left() - box.right() - 1, box.left() - marker.right() - 1,
                     marker.top() - box.bottom() - 1, box.top() - marker.bottom() - 1, 0});
}

// The doubts of one reading of the names.
std::vector<NameDoubt> pairOff(const std::vector<NameInk::Name>& names,
                               const std::vector<QPoint>& dots,
                               const std::vector<std::size_t>& recordOf, int textHeight) {
    std::vector<NameDoubt> doubts;
    const double reach = NAME_REACH_LINES * textHeight + ZNACKA_MESTA / 2.0;
    constexpr std::size_t NONE = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> owner(names.size(), NONE);
    std::vector<std::size_t> alsoNear(names.size(), NONE); // the other dot of a Between
    std::vector<std::size_t> count(dots.size(), 0);
    for (std::size_t b = 0; b < names.size(); ++b) {
        // The rule measures a name's box with its halo; a map without halos has its ink alone.
        const int h = NAME_HALO;
        const QRect box = names[b].box.adjusted(-h, -h, h, h);
        if (const auto led = names[b].ledFrom) {
            owner[b] = *led;
            ++count[*led];
            for (std::size_t d = 0; d < dots.size(); ++d) {
                if (d != *led && between(box, markerSquare(dots[d])) < NAME_CLEARANCE)
                    doubts.push_back({NameDoubt::Kind::LedTouching, recordOf[*led], recordOf[d]});
            }
            continue;
        }
        std::size_t nearest = NONE;
        std::size_t second = NONE;
        double d1 = INFINITY;
        double d2 = INFINITY;
        for (std::size_t d = 0; d < dots.size(); ++d) {
            const double at = distance(box, dots[d]);
            if (at < d1) {
                second = nearest;
                d2 = d1;
                nearest = d;
                d1 = at;
            } else if (at < d2) {
                second = d;
                d2 = at;
            }
        }
        if (d1 > reach)
            continue;
        owner[b] = nearest;
        ++count[nearest];
        if (second != NONE && d2 < d1 + NAME_CLEARANCE) {
            doubts.push_back({NameDoubt::Kind::Between, recordOf[nearest], recordOf[second]});
            alsoNear[b] = second;
        }
    }
    // One name to each dot, by nearness: a dot left without one takes the nearest name of a
    // dot that has several.
    const double spare = SPARE_NAME_REACH_LINES * textHeight + ZNACKA_MESTA / 2.0;
    for (std::size_t q = 0; q < dots.size(); ++q) {
        if (count[q] > 0)
            continue;
        std::size_t best = NONE;
        double bestAt = spare;
        for (std::size_t b = 0; b < names.size(); ++b) {
            if (owner[b] == NONE || count[owner[b]] < 2 || names[b].ledFrom)
                continue;
            const double at = distance(names[b].box, dots[q]);
            if (at <= bestAt) {
                best = b;
                bestAt = at;
            }
        }
        if (best == NONE)
            continue;
        const std::size_t p = owner[best];
        // A name as near to both is told already.
        if (alsoNear[best] != q)
            doubts.push_back({NameDoubt::Kind::Crowded, recordOf[p], recordOf[q], count[p]});
        --count[p];
        owner[best] = q;
        ++count[q];
    }
    return doubts;
}

} // namespace

NameDoubts doubtfulNames(const QImage& full, const QImage& blank,
                         const std::vector<Record>& records) {
    NameDoubts out;
    // One dot for each pixel, named by its first record.
    std::vector<QPoint> dots;
    std::vector<std::size_t> recordOf;
    std::map<std::pair<int, int>, std::size_t> seen;
    const QRect frame(QPoint(0, 0), QUIZ_FRAME);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QPoint p(records[i].x, records[i].y);
        if (!frame.contains(p) || !seen.emplace(std::pair(p.x(), p.y()), dots.size()).second)
            continue;
        if (dots.size() >= MAX_DOTS_READ) {
            out.cut = NameInk::Cut::Dots;
            return out;
        }
        dots.push_back(p);
        recordOf.push_back(i);
    }
    if (dots.empty())
        return out;
    const NameInk ink = readNameInk(full, blank, dots);
    out.cut = ink.cut;
    std::vector<NameDoubt> both = pairOff(ink.words, dots, recordOf, ink.textHeight);
    for (const NameDoubt& d : pairOff(ink.names, dots, recordOf, ink.textHeight)) {
        const bool inWords = std::any_of(both.begin(), both.end(), [&](const NameDoubt& w) {
            return w.kind == d.kind && w.place == d.place && w.other == d.other;
        });
        if (inWords)
            out.doubts.push_back(d);
    }
    return out;
}

} // namespace engine

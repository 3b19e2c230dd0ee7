// SPDX-License-Identifier: GPL-3.0-or-later
// Name placement: whatever it places keeps off other names, off every marker square and
// inside the picture, leaders pass no marker and no name, and the same input places the
// same way.
#include "engine/picture/labels.h"
#include "name_rule_oracle.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <random>

namespace {

using engine::crosses;
using engine::Label;
using engine::markerSquare;
using engine::NAME_HALO;
using engine::placeLabels;

struct Crowd {
    std::vector<QPoint> points;
    std::vector<std::vector<QSize>> layouts;
};

// A dense cluster near a corner and a few points alone, with names of mixed lengths.
Crowd crowd() {
    Crowd c;
    for (int i = 0; i < 40; ++i) {
        c.points.emplace_back(8 + (i * 37) % 300, 6 + (i * 53) % 200);
        const QSize oneLine(30 + (i * 17) % 70, 15);
        c.layouts.push_back({oneLine});
        if (i % 3 == 0)
            c.layouts.back().push_back(QSize(oneLine.width() / 2 + 4, 29));
    }
    c.points.emplace_back(400, 300);
    c.layouts.push_back({QSize(60, 15)});
    return c;
}

// A placement told to stop (a newer list came) ends with PlacementStopped; one never told
// places as one without a token.
TEST(Labels, AStopEndsThePlacement) {
    const Crowd c = crowd();
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(placeLabels(c.points, c.layouts, {770, 580}, {}, stop.get_token()),
                 engine::PlacementStopped);
    const auto told =
        placeLabels(c.points, c.layouts, {770, 580}, {}, std::stop_source().get_token());
    const auto plain = placeLabels(c.points, c.layouts, {770, 580});
    ASSERT_EQ(told.size(), plain.size());
    for (std::size_t i = 0; i < told.size(); ++i) {
        ASSERT_EQ(told[i].has_value(), plain[i].has_value());
        if (told[i]) {
            EXPECT_EQ(told[i]->box, plain[i]->box);
        }
    }
}

TEST(Labels, PlacedNamesKeepOffNamesMarkersAndTheEdge) {
    const Crowd c = crowd();
    const QSize picture(770, 580);
    const auto placed = placeLabels(c.points, c.layouts, picture);
    ASSERT_EQ(placed.size(), c.points.size());
    int count = 0;
    int led = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i])
            continue;
        ++count;
        const QRect box = placed[i]->box;
        ASSERT_LT(placed[i]->layout, c.layouts[i].size());
        EXPECT_EQ(box.size(), c.layouts[i][placed[i]->layout]);
        EXPECT_TRUE(QRect(QPoint(0, 0), picture).contains(box)) << i;
        for (const QPoint& p : c.points)
            EXPECT_FALSE(box.intersects(markerSquare(p))) << i;
        const QRect text = box.adjusted(NAME_HALO, NAME_HALO, -NAME_HALO, -NAME_HALO);
        for (std::size_t j = 0; j < placed.size(); ++j) {
            if (j == i)
                continue;
            if (placed[j]) {
                EXPECT_FALSE(text.intersects(placed[j]->box)) << i << " on " << j;
            }
            if (const auto& leader = placed[i]->leader) {
                EXPECT_FALSE(crosses(*leader, markerSquare(c.points[j]))) << i << " through " << j;
                if (placed[j]) {
                    EXPECT_FALSE(crosses(*leader, placed[j]->box.adjusted(1, 1, -1, -1)))
                        << i << " through the name of " << j;
                }
            }
        }
        // A name away from its dot says whose it is by a line.
        const QRect marker = markerSquare(c.points[i]);
        const int gap =
            std::max({box.left() - marker.right() - 1, marker.left() - box.right() - 1,
                      box.top() - marker.bottom() - 1, marker.top() - box.bottom() - 1});
        if (gap >= 10) {
            EXPECT_TRUE(placed[i]->leader) << i << " is " << gap << " px off without a line";
        }
        if (placed[i]->leader) {
            ++led;
            EXPECT_FALSE(crosses(*placed[i]->leader, markerSquare(c.points[i]))) << i;
        }
    }
    EXPECT_GT(count, 20);
    EXPECT_GT(led, 0); // the cluster is dense enough to need some
    EXPECT_EQ(brokenNameRule(c.points, placed), QStringList());
    // A point on its own gets its name right beside it.
    ASSERT_TRUE(placed.back());
    EXPECT_LE(placed.back()->box.left() - markerSquare(c.points.back()).right(), 3);
}

// Three names at one point in a picture with room for two, beside it left and right: the
// last of the list is left out, whichever is longest.
TEST(Labels, EarlierNamesWinRoomFirst) {
    for (const std::vector<int>& widths : {std::vector{50, 45, 40}, std::vector{40, 45, 50}}) {
        std::vector<std::vector<QSize>> layouts;
        for (int w : widths)
            layouts.push_back({QSize(w, 15)});
        const auto placed = placeLabels({{60, 15}, {60, 15}, {60, 15}}, layouts, {120, 30});
        EXPECT_TRUE(placed[0] && placed[1]) << widths[0];
        EXPECT_FALSE(placed[2]) << widths[0];
    }
}

TEST(Labels, SameInputSamePlaces) {
    const Crowd c = crowd();
    const auto first = placeLabels(c.points, c.layouts, {770, 580});
    const auto second = placeLabels(c.points, c.layouts, {770, 580});
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].has_value(), second[i].has_value());
        if (first[i]) {
            EXPECT_EQ(first[i]->box, second[i]->box);
        }
    }
}

// Names the teacher pinned stay where they are, on a dot or on each other too, with a line
// when away from their point; the others keep off them. Pins do not move a name unpinned.
TEST(Labels, PinnedNamesStayAndTheOthersKeepOff) {
    const Crowd c = crowd();
    const std::size_t lone = c.points.size() - 1; // at (400, 300)
    std::vector<std::optional<engine::PinnedLabel>> pins(c.points.size());
    pins[lone] = engine::PinnedLabel{{470, 360}, 0}; // far off: a line to it
    pins[0] = engine::PinnedLabel{{200, 100}, 0};    // in the crowd
    pins[3] = engine::PinnedLabel{{205, 105}, 1};    // on the one above, set on two lines
    pins[6] = engine::PinnedLabel{{395, 295}, 0};    // on the lone point's marker
    pins[9] = engine::PinnedLabel{{-50, 700}, 0};    // off the picture: moved inside
    const auto placed = placeLabels(c.points, c.layouts, {770, 580}, pins);
    ASSERT_EQ(placed.size(), c.points.size());
    ASSERT_TRUE(placed[9]);
    EXPECT_EQ(placed[9]->box.topLeft(), QPoint(0, 580 - c.layouts[9][0].height()));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!pins[i] || i == 9)
            continue;
        ASSERT_TRUE(placed[i]) << i;
        EXPECT_EQ(placed[i]->box, QRect(pins[i]->at, c.layouts[i][pins[i]->layout])) << i;
        EXPECT_EQ(placed[i]->layout, pins[i]->layout) << i;
    }
    ASSERT_TRUE(placed[lone]->leader);
    EXPECT_EQ(placed[lone]->leader->p2(), QPointF(470, 360)) << "to the box's nearest corner";
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (pins[i] || !placed[i])
            continue;
        const QRect text = placed[i]->box.adjusted(NAME_HALO, NAME_HALO, -NAME_HALO, -NAME_HALO);
        for (std::size_t j = 0; j < placed.size(); ++j) {
            if (pins[j]) {
                EXPECT_FALSE(text.intersects(placed[j]->box)) << i << " on pinned " << j;
            }
        }
    }
    // No pin, or a pin past the names, places as before.
    const auto plain = placeLabels(c.points, c.layouts, {770, 580});
    const auto none = placeLabels(c.points, c.layouts, {770, 580},
                                  std::vector<std::optional<engine::PinnedLabel>>(3));
    for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(plain[i].has_value(), none[i].has_value());
        if (plain[i]) {
            EXPECT_EQ(plain[i]->box, none[i]->box);
        }
    }
}

// Inputs that stress the lookup of nearby places: crowds, points shared by two names, points
// off the picture and boxes too narrow to hold a text. The digests are of what the placement
// gave when it tested every name against every other; any lookup that misses a conflict, or
// counts one the other way round, changes them.
struct Stress {
    unsigned seed;
    int count;
    QSize picture;
    bool offPicture;
    bool shared;
    int narrowest; // the least box width
    const char* digest;
};

Crowd stressed(const Stress& s) {
    std::mt19937 random(s.seed);
    const auto below = [&](int limit) { return static_cast<int>(random() % unsigned(limit)); };
    const int off = s.offPicture ? 20 : 0;
    Crowd c;
    for (int i = 0; i < s.count; ++i) {
        if (s.shared && i > 0 && below(4) == 0)
            c.points.push_back(c.points[static_cast<std::size_t>(below(i))]);
        else
            c.points.emplace_back(below(s.picture.width() + 2 * off) - off,
                                  below(s.picture.height() + 2 * off) - off);
        const QSize oneLine(s.narrowest + below(110), 10 + below(8));
        c.layouts.push_back({oneLine});
        if (below(3) == 0)
            c.layouts.back().push_back(QSize(oneLine.width() / 2 + 4, 2 * oneLine.height() - 1));
    }
    return c;
}

QByteArray digest(const std::vector<std::optional<Label>>& placed) {
    QByteArray text;
    for (const std::optional<Label>& l : placed) {
        if (!l) {
            text += "-\n";
            continue;
        }
        text += QByteArray::number(l->box.x()) + ' ' + QByteArray::number(l->box.y()) + ' ' +
                QByteArray::number(l->box.width()) + ' ' + QByteArray::number(l->box.height()) +
                ' ' + QByteArray::number(qulonglong(l->layout));
        if (l->leader) {
            for (double v : {l->leader->x1(), l->leader->y1(), l->leader->x2(), l->leader->y2()})
                text += ' ' + QByteArray::number(v, 'g', 17);
        }
        text += '\n';
    }
    return QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(16);
}

class LabelsStress : public testing::TestWithParam<Stress> {};

TEST_P(LabelsStress, PlacesAsTestingEveryPairDid) {
    const Crowd c = stressed(GetParam());
    const auto placed = placeLabels(c.points, c.layouts, GetParam().picture);
    EXPECT_EQ(digest(placed), GetParam().digest);
    EXPECT_EQ(brokenNameRule(c.points, placed), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelsStress,
    testing::Values(Stress{1, 71, {770, 580}, false, false, 3, "bf1875db08719a22"},
                    Stress{2, 500, {770, 580}, false, false, 3, "4b82fb84f8172cb9"},
                    Stress{3, 300, {400, 300}, true, true, 3, "214dd51a86cc877c"},
                    Stress{4, 150, {770, 580}, true, true, 0, "157e4b9bf3fa228e"},
                    Stress{5, 400, {300, 700}, false, true, 0, "03dca69d03204088"},
                    Stress{6, 1, {120, 40}, true, false, 0, "743ea4c539e6cd94"}));

} // namespace

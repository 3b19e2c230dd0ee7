// Name placement: whatever it places keeps off other names, off every marker square and
// inside the picture, leaders pass no marker and no name, and the same input places the
// same way.
#include "engine/labels.h"

#include <gtest/gtest.h>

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
    // A point on its own gets its name right beside it.
    ASSERT_TRUE(placed.back());
    EXPECT_LE(placed.back()->box.left() - markerSquare(c.points.back()).right(), 3);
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

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The hit test: a 5 x 5 zone around each point, the first city in the file winning.
#include "atlas/zistibod.h"

#include <gtest/gtest.h>

namespace {

TTabulkaMiest tabulka(std::initializer_list<std::pair<int, int>> body) {
    TTabulkaMiest t;
    for (auto [x, y] : body)
        t.push_back(std::make_unique<TMesto>(x, y, "m", nullptr));
    return t;
}

TEST(Zistibod, ZoneReachesExactlyTwoPixelsOnEachAxis) {
    const auto t = tabulka({{100, 200}});
    struct {
        int dx, dy;
        std::int32_t expected;
    } cases[] = {{0, 0, 0},  {2, 2, 0},  {-2, -2, 0}, {2, -2, 0},  {-2, 2, 0},
                 {3, 0, -2}, {0, 3, -2}, {-3, 0, -2}, {0, -3, -2}, {3, 3, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(ZISTIBOD(t, 100 + c.dx, 200 + c.dy), c.expected) << c.dx << "," << c.dy;
}

TEST(Zistibod, OverlappingZonesGoToTheEarlierCity) {
    const auto t = tabulka({{50, 50}, {53, 50}, {10, 10}});
    EXPECT_EQ(ZISTIBOD(t, 51, 50), 0);
    EXPECT_EQ(ZISTIBOD(t, 52, 50), 0);
    EXPECT_EQ(ZISTIBOD(t, 53, 50), 1);
    EXPECT_EQ(ZISTIBOD(t, 10, 12), 2);
}

TEST(Zistibod, EmptyTableAndFarPointsFindNothing) {
    EXPECT_EQ(ZISTIBOD(TTabulkaMiest{}, 0, 0), ZIADNE_MESTO);
    const auto t = tabulka({{INT32_MAX, INT32_MIN}, {-10, 600}});
    EXPECT_EQ(ZISTIBOD(t, INT32_MAX - 2, INT32_MIN + 2), 0); // no overflow at the limits
    EXPECT_EQ(ZISTIBOD(t, 0, 580), ZIADNE_MESTO);
}

} // namespace

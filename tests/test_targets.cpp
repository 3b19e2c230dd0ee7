// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing targets: uniform over every city that can be asked, never the stray record.
#include "support/window_fixture.h"
#include "window/stav_hry.h"

namespace {

class Ciele : public WindowTest {};

TEST_F(Ciele, DrawsAreUniformOverTheCandidatesAndSkipTheStrayRecord) {
    std::string body;
    for (int i = 0; i < 6; ++i) {
        body.append("M").append(std::to_string(i)).append("\n");
        body.append(std::to_string(20 * i + 10)).append(" 10\n");
    }
    start(body + "\n");
    ASSERT_EQ(POLEM.size(), 7u);
    GENERATOR.seed(12345);
    constexpr int draws = 60000;
    std::vector<int> counts(7, 0);
    for (int i = 0; i < draws; ++i) {
        NOVYCIEL();
        ASSERT_GE(HLADANE, 0);
        ASSERT_LT(HLADANE, 7);
        ++counts[static_cast<std::size_t>(HLADANE)];
    }
    EXPECT_EQ(counts[6], 0);
    const double expected = draws / 6.0;
    double chi2 = 0;
    for (int i = 0; i < 6; ++i)
        chi2 += (counts[i] - expected) * (counts[i] - expected) / expected;
    EXPECT_LT(chi2, 20.5) << "5 degrees of freedom, p = 0.001";
}

TEST_F(Ciele, OneCityIsAlwaysTheTarget) {
    start("Nitra\n100 100\n");
    for (int i = 0; i < 20; ++i) {
        click(form->Button2);
        EXPECT_EQ(form->Label1->text(), "Nitra");
        clickMap(100, 100);
        EXPECT_EQ(form->Label10->text(), "Nitra - DOBRE");
        click(form->Button4);
    }
}

} // namespace

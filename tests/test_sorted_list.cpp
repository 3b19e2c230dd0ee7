// SPDX-License-Identifier: GPL-3.0-or-later
// The city list: Slovak alphabetical order, each row carrying its own record.
#include "support/window_fixture.h"
#include "toolkit/slovak_order.h"
#include "window/stav_hry.h"

namespace {

// City text goes through start() into POLEM in file order, while the list shows the same records
// in Slovak order. The tests compare the shown names, then follow objectAt(row) back to POLEM by
// pointer, which proves that sorting moved each record along with its name.
class Zoznam : public WindowTest {};

TEST_F(Zoznam, SortsTheSlovakWayWhateverTheFileOrder) {
    start("Žilina\n1 1\nčadca\n2 2\nHurbanovo\n3 3\nChynorany\n4 4\nBytča\n5 5\n"
          "Cífer\n6 6\nAbrahám\n7 7\nŠaľa\n8 8\nSenica\n9 9\n\n");
    // Ch sorts as a letter after H, and Č after C whatever the case, so Cífer precedes čadca. The
    // extra newline at the end of the input yields the empty name in front.
    EXPECT_EQ(rows(), (QStringList{"", "Abrahám", "Bytča", "Cífer", "čadca", "Hurbanovo",
                                   "Chynorany", "Senica", "Šaľa", "Žilina"}));
}

TEST_F(Zoznam, RowsCarryTheirOwnRecordsAndDuplicatesStay) {
    start("Zvolen\n10 10\nAdamovce\n20 20\nZvolen\n30 30\n");
    ASSERT_EQ(rows(), (QStringList{"Adamovce", "Zvolen", "Zvolen"}));
    // Pointers are compared because two rows read the same. The Zvolen records may come in either
    // order, but one record appearing twice would fail.
    std::vector<const TMesto*> carried;
    for (int i = 0; i < 3; ++i)
        carried.push_back(static_cast<const TMesto*>(form->ListBox1->objectAt(i)));
    EXPECT_EQ(carried[0], POLEM[1].get());
    EXPECT_TRUE((carried[1] == POLEM[0].get() && carried[2] == POLEM[2].get()) ||
                (carried[1] == POLEM[2].get() && carried[2] == POLEM[0].get()));
}

// The web page gets its list's order from toolkit::slovakOrder: the same as the window's list,
// names that collate equal (case alone) in file order included.
TEST_F(Zoznam, TheOrderWithoutAListIsTheListsOrder) {
    const QStringList names{"Praha",   "chlmec", "Hlohovec", "praha",       "Ábelová", "Adamovce",
                            "Čadca",   "CH",     "Cífer",    "PRAHA",       "šaľa",    "Senec",
                            "Ďurďové", "dzurov", "Dunajov",  "<img src=x>", "Ôrava",   "Orava",
                            "ä",       "b",      "10",       "9",           ""};
    std::string body;
    // Records are written in the order of names, so an index into names is also an index into
    // POLEM.
    for (int i = 0; i < names.size(); ++i)
        body += names[i].toStdString() + "\n" + std::to_string(i) + " 1\n";
    start(body);
    QStringList expected;
    // slovakOrder returns positions in names, not names: its first entry tells which name goes in
    // row 0.
    for (int i : toolkit::slovakOrder(names))
        expected.push_back(names[i]);
    EXPECT_EQ(rows(), expected);
    for (int row = 0; row < form->ListBox1->count(); ++row)
        EXPECT_EQ(static_cast<const TMesto*>(form->ListBox1->objectAt(row)),
                  POLEM[static_cast<std::size_t>(toolkit::slovakOrder(names)[row])].get())
            << row;
    const auto at = [&](const char* name) { return expected.indexOf(QString::fromUtf8(name)); };
    // These three differ in case alone and stand at 0, 3 and 9 in names, so that order must
    // survive the sort.
    EXPECT_LT(at("Praha"), at("praha"));
    EXPECT_LT(at("praha"), at("PRAHA"));
    EXPECT_LT(at("Hlohovec"), at("chlmec"));
    EXPECT_LT(at("Cífer"), at("Čadca"));
    EXPECT_LT(at("Senec"), at("šaľa"));
}

TEST_F(Zoznam, NamesThatAreNotUtf8StillGetARow) {
    // The byte 0x9A cannot follow a plain letter in UTF-8, so this name does not decode.
    start("Ko\x9A"
          "ice\n1 1\nNitra\n2 2\n");
    ASSERT_EQ(form->ListBox1->count(), 2);
    EXPECT_EQ(POLEM[0]->NAZOV, "Ko\x9A"
                               "ice"); // the record keeps its bytes
}

} // namespace

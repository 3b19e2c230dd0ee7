// SPDX-License-Identifier: GPL-3.0-or-later
// The body.txt reader, on small files written to disk as a teacher would write them.
#include "atlas/body_reader.h"
#include "support/data_folder.h"
#include "toolkit/errors.h"

#include <gtest/gtest.h>

namespace {

// Writes small data files into a temporary working directory, runs NACITAJBODY on them and
// compares the table it fills. One parameterised suite takes files that parse and checks the
// records, the returned flag and the canvas pointer. A second takes malformed numbers, where the
// reader must throw and still keep the records before the bad one. The last test asks for a file
// that is not there. The DataFolder has to be alive before the reader runs, since that is what
// sets the working directory.
struct Zaznam {
    std::string nazov;
    std::int32_t x;
    std::int32_t y;
    // Compares all three fields, which lets EXPECT_EQ take whole vectors of records.
    bool operator==(const Zaznam&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Zaznam;
// without it a failed comparison would print raw bytes.
void PrintTo(const Zaznam& z, std::ostream* os) {
    *os << "{\"" << z.nazov << "\", " << z.x << ", " << z.y << "}";
}

struct Pripad {
    const char* popis;
    std::string subor;
    std::vector<Zaznam> zaznamy;
    bool bezBodu; // the last record's numbers were not in the file
};

class Citanie : public ::testing::TestWithParam<Pripad> {};

// Copies the name and the point out of each TMesto so that they can be compared by value. The
// canvas pointer is left out, and the test checks it separately.
std::vector<Zaznam> zaznamy(const TTabulkaMiest& tabulka) {
    std::vector<Zaznam> out;
    for (const auto& m : tabulka)
        out.push_back({m->NAZOV, m->X, m->Y});
    return out;
}

TEST_P(Citanie, ReadsRecordsInFileOrder) {
    const Pripad& p = GetParam();
    // Adds the case's description to every failure below, as the parameter index alone says
    // little.
    SCOPED_TRACE(p.popis);
    DataFolder folder;
    folder.write("body.txt", p.subor);
    toolkit::Canvas canvas(10, 10);
    TTabulkaMiest tabulka;
    const bool bezBodu = NACITAJBODY(tabulka, SUBOR_BODY, &canvas);
    EXPECT_EQ(zaznamy(tabulka), p.zaznamy);
    EXPECT_EQ(bezBodu, p.bezBodu);
    // Holds for a stray record too: it gets the same canvas as the real cities.
    for (const auto& m : tabulka)
        EXPECT_EQ(m->G, &canvas);
}

const std::string BOM = "\xEF\xBB\xBF";

// The flag is about numbers missing altogether: "Nitra\n15" gives (15, 0) and false, while "Trn"
// cut off by Ctrl-Z gives (0, 0) and true. Of several empty lines at the end, the first is taken
// as a name and the rest are passed over in the search for its numbers, so just one stray record
// appears. The Ctrl-Z literal is split because the hex escape would otherwise swallow the "a" of
// "ava" as another digit.
INSTANTIATE_TEST_SUITE_P(
    Subory, Citanie,
    ::testing::Values(Pripad{"ends after the last line",
                             "Nitra\n10 20\nTrnava\n30 40",
                             {{"Nitra", 10, 20}, {"Trnava", 30, 40}},
                             false},
                      Pripad{"ends with a line break",
                             "Nitra\n10 20\nTrnava\n30 40\n",
                             {{"Nitra", 10, 20}, {"Trnava", 30, 40}},
                             false},
                      Pripad{"CR LF and lone CR line ends",
                             "Nitra\r\n10 20\r\nTrnava\r30 40\r",
                             {{"Nitra", 10, 20}, {"Trnava", 30, 40}},
                             false},
                      Pripad{"empty lines at the end give one stray record",
                             "Nitra\n10 20\n\n\n\n",
                             {{"Nitra", 10, 20}, {"", 0, 0}},
                             true},
                      Pripad{"a line of blanks at the end is the stray record's name",
                             "Nitra\n10 20\n   ",
                             {{"Nitra", 10, 20}, {"   ", 0, 0}},
                             true},
                      Pripad{"blanks, tab and a trailing word on the coordinates line",
                             "Zvolen\n  412\t300 mesto\nLevice\n1 2\n",
                             {{"Zvolen", 412, 300}, {"Levice", 1, 2}},
                             false},
                      Pripad{"numbers on lines of their own",
                             "Zvolen\n412\n300\nLevice\n1 2\n",
                             {{"Zvolen", 412, 300}, {"Levice", 1, 2}},
                             false},
                      Pripad{"names kept byte for byte",
                             " Banská Štiavnica \n5 6\n\n7 8\n",
                             {{" Banská Štiavnica ", 5, 6}, {"", 7, 8}},
                             false},
                      Pripad{"a byte-order mark belongs to the first name",
                             BOM + "Nitra\n1 2\n",
                             {{BOM + "Nitra", 1, 2}},
                             false},
                      Pripad{"signs and the 32-bit limits",
                             "A\n+5 -0\nB\n2147483647 -2147483648\n",
                             {{"A", 5, 0}, {"B", 2147483647, -2147483648}},
                             false},
                      Pripad{"Ctrl-Z ends the data, even inside a name",
                             "Nitra\n1 2\nTrn\x1A"
                             "ava\n3 4\n",
                             {{"Nitra", 1, 2}, {"Trn", 0, 0}},
                             true},
                      Pripad{"a missing y reads 0", "Nitra\n15", {{"Nitra", 15, 0}}, false},
                      Pripad{"an empty file has no records", "", {}, false},
                      Pripad{"a lone empty line is one stray record", "\n", {{"", 0, 0}}, true},
                      Pripad{"coordinates outside the picture are kept",
                             "Far\n-100 9000\n",
                             {{"Far", -100, 9000}},
                             false}));

struct Chyba {
    std::string subor;
    std::vector<std::string> nacitane; // names read before the error
};

class ZlyVstup : public ::testing::TestWithParam<Chyba> {};

TEST_P(ZlyVstup, StopsWithInvalidInputKeepingEarlierRecords) {
    DataFolder folder;
    folder.write("body.txt", GetParam().subor);
    TTabulkaMiest tabulka;
    try {
        // No canvas is needed, as these records are never drawn.
        NACITAJBODY(tabulka, SUBOR_BODY, nullptr);
        // FAIL() returns from the test, so the check of the names below is reached only after the
        // expected exception.
        FAIL() << "no error";
    } catch (const toolkit::InOutError& e) {
        EXPECT_STREQ(e.what(), "Invalid input");
    }
    std::vector<std::string> names;
    for (const auto& m : tabulka)
        names.push_back(m->NAZOV);
    // The record that was being read must not be in the table: for "A\n1 2\nB\n3 y\n" only A
    // stays, although B already had a valid x.
    EXPECT_EQ(names, GetParam().nacitane);
}

// The first two cases break at x and at y of a second record. 2147483648 and -2147483649 lie one
// past the limits that the other suite accepts. The rest show that a hexadecimal number, a decimal
// point, a bare sign and a trailing letter are errors: "12a" is not read as 12.
INSTANTIATE_TEST_SUITE_P(Subory, ZlyVstup,
                         ::testing::Values(Chyba{"A\n1 2\nB\nx 3\n", {"A"}},
                                           Chyba{"A\n1 2\nB\n3 y\n", {"A"}},
                                           Chyba{"A\n2147483648 0\n", {}},
                                           Chyba{"A\n0 -2147483649\n", {}},
                                           Chyba{"A\n0x10 5\n", {}}, Chyba{"A\n1.5 2\n", {}},
                                           Chyba{"A\n+ 2\n", {}}, Chyba{"A\n12a 2\n", {}}));

TEST(Otvorenie, MissingFileIsFileNotFoundAndLeavesTableEmpty) {
    DataFolder folder;
    TTabulkaMiest tabulka;
    // A leftover record shows that the table is cleared even when the file cannot be opened,
    // unlike a bad number, which keeps what was read before it.
    tabulka.push_back(std::make_unique<TMesto>(1, 2, "stale", nullptr));
    try {
        NACITAJBODY(tabulka, SUBOR_BODY, nullptr);
        FAIL() << "no error";
    } catch (const toolkit::InOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_TRUE(tabulka.empty());
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's model of a list of names placed click by click and of mena.txt, the names
// moved on the full map, without a window.
#include "editor/model/name_pins.h"
#include "editor/model/name_queue.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using editor::NameList;
using editor::NameQueue;
using editor::parseNameList;

// Checks the editor's name handling from pasted text to saved positions, with no window involved.
// Text is parsed into names, a queue drops those already in the quiz or repeated and hands out the
// rest one by one, and positions chosen on the full map are written to bytes and read back.
// Expected names are written as Qt strings and turned into UTF-8 here, because the model holds its
// names as UTF-8 std::string. The tests share no state, but within a queue test each check depends
// on the calls before it.
std::vector<std::string> utf8(const QStringList& names) {
    std::vector<std::string> out;
    for (const QString& n : names)
        out.push_back(n.toUtf8().toStdString());
    return out;
}

struct ListCase {
    const char* what;
    QString text;
    QStringList names;
    // Whether the parser should report that it dropped a heading; the dropped text must then be
    // absent from names.
    bool heading;
};

TEST(NameList, LinesAndSpreadsheetColumns) {
    // Name is a heading in the spreadsheet case but an ordinary name in the third line of the Obec
    // case, so position decides as well as the word. In the quoted cell the outer quotes go and
    // each doubled quote becomes one.
    const std::vector<ListCase> cases = {
        {"one a line, blanks trimmed, empty lines skipped",
         QStringLiteral("Žilina\n\n  Nitra \n\t\nKošice\n"),
         {QStringLiteral("Žilina"), QStringLiteral("Nitra"), QStringLiteral("Košice")},
         false},
        {"a heading skipped, any case; CR LF",
         QStringLiteral("NÁZOV\r\nTrnava\r\nPrešov\r\n"),
         {QStringLiteral("Trnava"), QStringLiteral("Prešov")},
         true},
        {"the heading only as the first line",
         QStringLiteral("Obec\nMesto\nName"),
         {QStringLiteral("Mesto"), QStringLiteral("Name")},
         true},
        {"a heading after empty lines is still the first",
         QStringLiteral("\n\nMiesto\nMartin"),
         {QStringLiteral("Martin")},
         true},
        {"a name that is no heading stays",
         QStringLiteral("Mestečko\nPoprad"),
         {QStringLiteral("Mestečko"), QStringLiteral("Poprad")},
         false},
        {"rows of several cells give their first; quoted cells",
         QStringLiteral("Name\tPopulation\n\"Banská \"\"Bystrica\"\"\"\t78000\nZvolen\t42000\n"),
         {QStringLiteral("Banská \"Bystrica\""), QStringLiteral("Zvolen")},
         true},
        {"an old Mac's CR between lines",
         QStringLiteral("Levice\rLučenec"),
         {QStringLiteral("Levice"), QStringLiteral("Lučenec")},
         false},
    };
    for (const ListCase& c : cases) {
        const NameList list = parseNameList(c.text);
        EXPECT_EQ(list.names, utf8(c.names)) << c.what;
        EXPECT_EQ(list.headingSkipped, c.heading) << c.what;
    }
}

TEST(NameQueue, AsksForEachNameNotInTheQuizOnce) {
    // Of five entries Nitra is in the quiz and the second Žilina is a repeat, which leaves Žilina,
    // Trnava and Martin: total 3.
    NameQueue queue(utf8({"Nitra", "Žilina", "Trnava", "Žilina", "Martin"}), utf8({"Nitra"}));
    EXPECT_EQ(queue.total(), 3u);
    EXPECT_EQ(queue.alreadyInQuiz(), utf8({"Nitra"}));
    EXPECT_EQ(queue.repeated(), utf8({"Žilina"}));
    EXPECT_EQ(queue.skippedNote(),
              QStringLiteral("Vynechané (už sú v kvíze: „Nitra“; v zozname dvakrát: „Žilina“)"));
    EXPECT_EQ(queue.prompt(), QStringLiteral("Kliknite na: Žilina (1 z 3)"));
    queue.placed(7);
    queue.placed(8);
    EXPECT_EQ(queue.prompt(), QStringLiteral("Kliknite na: Martin (3 z 3)"));
    // Going back returns the number given with the latest placement, 8 for Trnava, and makes that
    // name current again, so 9 and 10 then stand for Trnava and Martin.
    EXPECT_EQ(queue.back(), std::optional<int>(8));
    EXPECT_EQ(queue.current(), "Trnava");
    queue.placed(9);
    queue.placed(10);
    EXPECT_TRUE(queue.done());
    EXPECT_TRUE(queue.prompt().isEmpty());
    queue.placed(11); // nothing more to place
    EXPECT_EQ(queue.position(), 3u);
}

TEST(NameQueue, NamesALocatorFindsAreNotAsked) {
    NameQueue queue(utf8({"Žilina", "Horná Dolná", "Košice"}), {});
    // A name given no point stays in the queue; the others leave it and come back paired with
    // their points, in list order.
    const auto found = queue.takeLocated([](const std::string& name) -> std::optional<QPoint> {
        if (name == "Horná Dolná")
            return std::nullopt;
        return QPoint(static_cast<int>(name.size()), 1);
    });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].first, "Žilina");
    EXPECT_EQ(found[1].second, QPoint(7, 1)) << "Košice: seven bytes";
    EXPECT_EQ(queue.total(), 1u);
    EXPECT_EQ(queue.prompt(), QStringLiteral("Kliknite na: Horná Dolná (1 z 1)"));
}

TEST(NamePins, TheFileRoundTripsAndBadRecordsAreNamed) {
    const editor::NamePins pins = {
        {"Žilina", {{412, 233}, 0}}, {"Banská Bystrica", {{300, 120}, 1}}, {"Nikde", {{1, 1}, 0}}};
    // The last number is zero-based in memory and one-based in the file: 1 is written as 2, while
    // 0 is left out.
    const QByteArray bytes =
        editor::writeNamePins(pins, utf8({"Banská Bystrica", "Nitra", "Žilina", "Žilina"}));
    EXPECT_EQ(bytes, QByteArray("Banská Bystrica\n300 120 2\nŽilina\n412 233\n"))
        << "the quiz's order, each name once, only names of the quiz";
    const editor::ReadNamePins read = editor::readNamePins(bytes);
    EXPECT_TRUE(read.problems.isEmpty());
    ASSERT_EQ(read.pins.size(), 2u);
    EXPECT_EQ(read.pins.at("Banská Bystrica"), (engine::PinnedLabel{{300, 120}, 1}));

    const editor::ReadNamePins bad =
        editor::readNamePins("Nitra\r\n10 20\r\nTrnava\n10 x\nPoprad\n1 2 3\n\n5 5\nLevice");
    EXPECT_EQ(bad.pins.size(), 1u);
    EXPECT_EQ(bad.pins.at("Nitra").at, QPoint(10, 20));
    EXPECT_EQ(
        bad.problems,
        QStringList({QStringLiteral("mena.txt, riadok 3: nie je názov a pod ním poloha „x y“"),
                     QStringLiteral("mena.txt, riadok 5: nie je názov a pod ním poloha „x y“"),
                     QStringLiteral("mena.txt, riadok 7: nie je názov a pod ním poloha „x y“"),
                     QStringLiteral("mena.txt, riadok 9: nie je názov a pod ním poloha „x y“")}));
}

} // namespace

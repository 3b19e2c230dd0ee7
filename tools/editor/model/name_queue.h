// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A list of names the teacher has (a textbook page, a spreadsheet column), placed on the map
// one click each, in the list's order.

#include <QPoint>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace editor {

// The names of a pasted text: one a line, or the first cell of each row that a spreadsheet
// copies with tabs between the cells; blanks round a name, quotes round a cell, empty lines
// and a first line that is a column heading left out.
struct NameList {
    std::vector<std::string> names; // UTF-8, in the text's order
    bool headingSkipped = false;
    std::size_t leftOut = 0; // names beyond MAX_LISTED_NAMES
};
inline constexpr std::size_t MAX_LISTED_NAMES = 100000;
NameList parseNameList(const QString& text);

// Finds a name's pixel on the map without a click (a gazetteer inside the quiz's area, in
// its projection); nothing when it does not know the name or the place is off the map.
using NameLocator = std::function<std::optional<QPoint>(const std::string& name)>;

// The names still to be clicked, the one asked for now, and the rows the clicks made.
class NameQueue {
public:
    // Names already in the quiz, and a name the list gives twice, are not asked for.
    NameQueue(const std::vector<std::string>& names, const std::vector<std::string>& inQuiz);

    std::size_t total() const { return names_.size(); }
    // How many are placed; the one asked for is the next.
    std::size_t position() const { return rows_.size(); }
    bool done() const { return position() >= total(); }
    const std::string& current() const { return names_[position()]; }
    // Takes the names the locator finds out of those to be asked for, with their pixels;
    // before the first is placed.
    std::vector<std::pair<std::string, QPoint>> takeLocated(const NameLocator& locate);
    // The name was placed as the row; the next one is asked for.
    void placed(int row);
    // Goes one name back; the row the click made for it, if any.
    std::optional<int> back();

    const std::vector<std::string>& alreadyInQuiz() const { return inQuiz_; }
    const std::vector<std::string>& repeated() const { return repeated_; }

    // "Kliknite na: Žilina (3 z 30)"
    QString prompt() const;
    // What was left out and why; empty when nothing was.
    QString skippedNote() const;

private:
    std::vector<std::string> names_;
    std::vector<int> rows_;
    std::vector<std::string> inQuiz_;
    std::vector<std::string> repeated_;
};

} // namespace editor

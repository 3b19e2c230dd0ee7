// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/name_queue.h"

#include "engine/text/text.h"

#include <QObject>
#include <QStringList>
#include <unordered_set>

namespace editor {

namespace {

// A spreadsheet quotes a cell that holds a quote, doubling it.
QString unquoted(QString cell) {
    cell = cell.trimmed();
    // A lone quote is both the first and the last character, so the length is checked before two
    // are cut off. The cell "a ""b""" becomes a "b".
    if (cell.size() >= 2 && cell.front() == QLatin1Char('"') && cell.back() == QLatin1Char('"')) {
        cell = cell.mid(1, cell.size() - 2);
        cell.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        cell = cell.trimmed();
    }
    return cell;
}

// At most this many names are quoted in a note; the rest are counted.
constexpr std::size_t NOTED_NAMES = 8;

// With 11 names the first 8 are quoted and the note ends with the number 3.
QString listed(const std::vector<std::string>& names) {
    QStringList shown;
    for (std::size_t i = 0; i < names.size() && i < NOTED_NAMES; ++i)
        shown << engine::inQuotes(names[i]);
    QString text = shown.join(QStringLiteral(", "));
    if (names.size() > NOTED_NAMES)
        text += QObject::tr(" a ďalšie (%1)").arg(names.size() - NOTED_NAMES);
    return text;
}

} // namespace

NameList parseNameList(const QString& text) {
    NameList list;
    bool first = true;
    for (QStringView line : QStringView(text).tokenize(QLatin1Char('\n'))) {
        // CR LF, and an old Mac's CR alone between lines.
        for (QStringView part : line.tokenize(QLatin1Char('\r'))) {
            // A row that starts with a tab has an empty first cell and is skipped like an empty
            // line. So is the empty part that CR LF leaves.
            const qsizetype tab = part.indexOf(QLatin1Char('\t'));
            const QString name = unquoted((tab < 0 ? part : part.left(tab)).toString());
            if (name.isEmpty())
                continue;
            const std::string bytes = name.toUtf8().toStdString();
            // The exchange stands first so that it runs for every name: only the first one that is
            // not empty can be a heading, and the same word further down is kept as a name.
            if (std::exchange(first, false) && engine::isHeaderWord(bytes)) {
                list.headingSkipped = true;
                continue;
            }
            if (list.names.size() >= MAX_LISTED_NAMES) {
                ++list.leftOut;
                continue;
            }
            list.names.push_back(bytes);
        }
    }
    return list;
}

NameQueue::NameQueue(const std::vector<std::string>& names,
                     const std::vector<std::string>& inQuiz) {
    const std::unordered_set<std::string> there(inQuiz.begin(), inQuiz.end());
    std::unordered_set<std::string> taken;
    for (const std::string& name : names) {
        // The quiz is asked first, so a name that is in it and twice in the list is noted both
        // times as being in the quiz, not as repeated.
        if (there.count(name)) {
            inQuiz_.push_back(name);
        } else if (!taken.insert(name).second) {
            repeated_.push_back(name);
        } else {
            names_.push_back(name);
        }
    }
}

std::vector<std::pair<std::string, QPoint>> NameQueue::takeLocated(const NameLocator& locate) {
    std::vector<std::pair<std::string, QPoint>> found;
    // The number of rows is the index of the current name, so taking names out after a click would
    // shift which one is asked for.
    if (!rows_.empty())
        return found;
    std::vector<std::string> rest;
    for (std::string& name : names_) {
        if (const std::optional<QPoint> at = locate(name))
            found.emplace_back(std::move(name), *at);
        else
            rest.push_back(std::move(name));
    }
    names_ = std::move(rest);
    return found;
}

void NameQueue::placed(int row) {
    // Ignored once every name has its row, so that the position never passes the total.
    if (!done())
        rows_.push_back(row);
}

// Dropping the last row also moves the position back, so the same name is asked for again; the
// caller gets the row to undo.
std::optional<int> NameQueue::back() {
    if (rows_.empty())
        return std::nullopt;
    const int row = rows_.back();
    rows_.pop_back();
    return row;
}

QString NameQueue::prompt() const {
    // current() reads names_ at the position, which is past the end when all are placed or the
    // list is empty.
    if (done())
        return {};
    return QObject::tr("Kliknite na: %1 (%2 z %3)")
        .arg(engine::printableName(current()))
        .arg(position() + 1)
        .arg(total());
}

QString NameQueue::skippedNote() const {
    QStringList notes;
    if (!inQuiz_.empty())
        notes << QObject::tr("už sú v kvíze: %1").arg(listed(inQuiz_));
    if (!repeated_.empty())
        notes << QObject::tr("v zozname dvakrát: %1").arg(listed(repeated_));
    if (notes.isEmpty())
        return {};
    return QObject::tr("Vynechané (%1)").arg(notes.join(QStringLiteral("; ")));
}

} // namespace editor

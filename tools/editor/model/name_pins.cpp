// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/name_pins.h"

#include "engine/text/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <charconv>
#include <unordered_set>

namespace editor {

namespace {

// The second line of a record: "x y" or "x y 2"; false when it is anything else.
bool parsePosition(std::string_view line, engine::PinnedLabel& pin) {
    // The third number starts as 1, so a line with only "x y" means the first layout.
    int numbers[3] = {0, 0, 1};
    int count = 0;
    const char* at = line.data();
    const char* end = line.data() + line.size();
    while (at < end && count < 3) {
        while (at < end && *at == ' ')
            ++at;
        // Fails on anything that is not a number and on one too large for an int.
        const auto [next, error] = std::from_chars(at, end, numbers[count]);
        if (error != std::errc() || next == at)
            return false;
        ++count;
        at = next;
        // A number has to end at a space or at the line's end, so "12x 40" is refused rather than
        // read as 12.
        if (at < end && *at != ' ')
            return false;
    }
    while (at < end && *at == ' ')
        ++at;
    // Something left over here is a fourth value or stray text; fewer than two numbers is no
    // position.
    if (at != end || count < 2 || numbers[2] < 1 || numbers[2] > 2)
        return false;
    // The pin is written only after every check has passed. "120 45 2" gives the point (120, 45)
    // and layout 1, as the file counts layouts from 1 and the program from 0.
    pin.at = {numbers[0], numbers[1]};
    pin.layout = static_cast<std::size_t>(numbers[2] - 1);
    return true;
}

} // namespace

// Goes by the quiz's names, not by the pins, so records follow the order of the places and a pin
// whose name has left the quiz is not written.
QByteArray writeNamePins(const NamePins& pins, const std::vector<std::string>& names) {
    QByteArray out;
    std::unordered_set<std::string> written;
    for (const std::string& name : names) {
        const auto pin = pins.find(name);
        // The insert comes second, so it runs only for a pinned name; it fails for a name already
        // written, which keeps one record a name.
        if (pin == pins.end() || !written.insert(name).second)
            continue;
        out += QByteArray::fromStdString(name) + '\n';
        out +=
            QByteArray::number(pin->second.at.x()) + ' ' + QByteArray::number(pin->second.at.y());
        // The first layout is left unsaid. Layout 1 at (120, 45) is written as "120 45 2", which
        // parsePosition turns back into 1.
        if (pin->second.layout > 0)
            out += ' ' + QByteArray::number(pin->second.layout + 1);
        out += '\n';
    }
    return out;
}

// Lines are taken in pairs, a name and its position. A bad pair is reported and passed over whole,
// and reading goes on with the next one; for a name given twice the later pair replaces the
// earlier.
ReadNamePins readNamePins(QByteArrayView bytes) {
    ReadNamePins read;
    QList<QByteArray> lines = bytes.toByteArray().split('\n');
    // Splitting "A\n1 2\n" gives a third, empty element, which would otherwise count as a record
    // without a position. Empty input gives one empty element and so ends with no lines and no
    // problem.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the end of the last line
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    constexpr int MAX_PROBLEMS = 20;
    int problems = 0;
    for (qsizetype k = 0; k < lines.size(); k += 2) {
        // A fresh pin for each record, so that a layout from the previous one cannot carry over.
        engine::PinnedLabel pin;
        // A carriage return would not survive a save; body.txt's names have none either.
        const bool good = k + 1 < lines.size() && !lines[k].isEmpty() && !lines[k].contains('\r') &&
                          engine::isValidUtf8(lines[k].toStdString()) &&
                          parsePosition(lines[k + 1].toStdString(), pin);
        if (!good) {
            // Counting goes on past the limit so that the closing note can say how many more there
            // were: 25 bad records give 20 messages and a note of 5. The line shown is that of the
            // name, counted from 1.
            if (++problems <= MAX_PROBLEMS) {
                read.problems << QObject::tr("%1, riadok %2: nie je názov a pod ním poloha „x y“")
                                     .arg(QString::fromLatin1(NAME_PINS_FILE))
                                     .arg(k + 1);
            }
            continue;
        }
        // Checked before the insert, so the map never grows past the limit; the rest of the file
        // is not looked at.
        if (read.pins.size() >= MAX_NAME_PINS) {
            read.problems << QObject::tr(
                                 "%1: viac ako %2 presunutých názvov, ďalšie sa vynechávajú")
                                 .arg(QString::fromLatin1(NAME_PINS_FILE))
                                 .arg(MAX_NAME_PINS);
            break;
        }
        read.pins[lines[k].toStdString()] = pin;
    }
    if (problems > MAX_PROBLEMS) {
        read.problems << QObject::tr("%1: a ďalších %2 chybných záznamov")
                             .arg(QString::fromLatin1(NAME_PINS_FILE))
                             .arg(problems - MAX_PROBLEMS);
    }
    return read;
}

ReadNamePins readNamePinsFile(const QString& folder) {
    QFile file(QDir(folder).filePath(QString::fromLatin1(NAME_PINS_FILE)));
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        return {{},
                {QObject::tr("%1 sa nedá čítať: %2")
                     .arg(QString::fromLatin1(NAME_PINS_FILE), file.errorString())}};
    }
    // The size is checked before reading, so that a huge file is refused whole instead of being
    // loaded or cut in the middle of a record.
    if (file.size() > MAX_NAME_PINS_BYTES) {
        return {{},
                {QObject::tr("%1 je priveľký (%2 bajtov); presunuté názvy sa nenačítali")
                     .arg(QString::fromLatin1(NAME_PINS_FILE))
                     .arg(file.size())}};
    }
    return readNamePins(file.read(MAX_NAME_PINS_BYTES));
}

// The result has one entry for each name, at the same index, so it can be read side by side with
// the points and names.
std::vector<std::optional<engine::PinnedLabel>> pinsFor(const NamePins& pins,
                                                        const std::vector<std::string>& names) {
    std::vector<std::optional<engine::PinnedLabel>> out(names.size());
    if (pins.empty())
        return out;
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto pin = pins.find(names[i]);
        // A repeated name finds its pin again but fails the insert, so its later places stay
        // without one.
        if (pin != pins.end() && seen.insert(names[i]).second)
            out[i] = pin->second;
    }
    return out;
}

std::vector<engine::Finding>
pinFindings(const std::vector<QPoint>& points, const std::vector<std::string>& names,
            const std::vector<std::optional<engine::Label>>& labels,
            const std::vector<std::optional<engine::PinnedLabel>>& pins) {
    std::vector<engine::Finding> out;
    // Stops at the shortest list: an own full map has no labels, which makes n zero and gives no
    // findings.
    const std::size_t n = std::min({points.size(), names.size(), labels.size(), pins.size()});
    for (std::size_t i = 0; i < n; ++i) {
        // Only a name that is both pinned and placed is judged; it is still compared with names
        // that were placed automatically.
        if (!pins[i] || !labels[i])
            continue;
        // The text, without the halo that may touch what is round it.
        const QRect text = labels[i]->box.adjusted(engine::NAME_HALO, engine::NAME_HALO,
                                                   -engine::NAME_HALO, -engine::NAME_HALO);
        // The name's own point is included, as a name can be moved onto its own marker too.
        for (std::size_t j = 0; j < n; ++j) {
            if (text.intersects(engine::markerSquare(points[j]))) {
                out.push_back({engine::Finding::Severity::Warning,
                               QObject::tr("presunutý názov %1 na plnej mape zakrýva bod %2")
                                   .arg(engine::inQuotes(names[i]), engine::inQuotes(names[j])),
                               {i, j}});
                // One warning of each kind is enough for a name, so the search ends at the first
                // hit.
                break;
            }
        }
        for (std::size_t j = 0; j < n; ++j) {
            // The name itself is skipped, since its text lies in its own box. The other name's box
            // keeps its halo, so touching that halo already counts.
            if (j != i && labels[j] && text.intersects(labels[j]->box)) {
                out.push_back({engine::Finding::Severity::Warning,
                               QObject::tr("presunutý názov %1 na plnej mape zakrýva názov %2")
                                   .arg(engine::inQuotes(names[i]), engine::inQuotes(names[j])),
                               {i, j}});
                break;
            }
        }
    }
    return out;
}

} // namespace editor

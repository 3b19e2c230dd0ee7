// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Names the teacher moved on the full map, kept in mena.txt beside the quiz (the quiz itself
// does not read it). Two lines a name, as body.txt: the name, then the top-left corner of its
// box "x y", and " 2" after them for a name set on two lines.

#include "engine/picture/labels.h"
#include "engine/quiz/check.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace editor {

inline constexpr char NAME_PINS_FILE[] = "mena.txt";
// Far more than the names of any quiz need; a larger file is not read.
inline constexpr qsizetype MAX_NAME_PINS_BYTES = 8 * 1024 * 1024;
inline constexpr std::size_t MAX_NAME_PINS = 100000;

// By name, its bytes as body.txt holds them.
using NamePins = std::map<std::string, engine::PinnedLabel>;

// The pins of the names given, in the file's form; empty when none of them is pinned.
QByteArray writeNamePins(const NamePins& pins, const std::vector<std::string>& names);

struct ReadNamePins {
    NamePins pins;
    QStringList problems; // Slovak, one a line that was left out
};
ReadNamePins readNamePins(QByteArrayView bytes);
// The folder's mena.txt; no file is no pins and no problem.
ReadNamePins readNamePinsFile(const QString& folder);

// The editor saves mena.txt with the quiz's files, in one change (engine::writeQuiz).

// Each place's pin, by its name; a name given twice is pinned at its first place only.
std::vector<std::optional<engine::PinnedLabel>> pinsFor(const NamePins& pins,
                                                        const std::vector<std::string>& names);

// A pinned name on another name or on a point's marker: a warning about it.
std::vector<engine::Finding>
pinFindings(const std::vector<QPoint>& points, const std::vector<std::string>& names,
            const std::vector<std::optional<engine::Label>>& labels,
            const std::vector<std::optional<engine::PinnedLabel>>& pins);

} // namespace editor

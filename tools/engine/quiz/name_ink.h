// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QRect>
#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

// What a full map drawn elsewhere holds beyond its blank map, read as a reader reads it and
// without knowing its font: the names as boxes and the lines that tie a name to its dot.
struct NameInk {
    struct Name {
        QRect box;
        // The dot (an index into the dots read) whose leader line ends at this name.
        std::optional<std::size_t> ledFrom;
        std::optional<QLineF> leader;
    };
    // Two readings: letters joined into words only, and words joined into lines and lines
    // into names. A gap between words and one between two names may be alike, and so may
    // two lines of one name and two names above each other; what is mistakable in both
    // readings is mistakable whatever the reader takes for one name.
    std::vector<Name> names;
    std::vector<Name> words;
    // Each leader line found: from the edge of its dot's marker to where it ends.
    struct Leader {
        std::size_t dot;
        QLineF line;
    };
    std::vector<Leader> leaders;
    // The usual height of a line of text, in pixels (0 when there is no text).
    int textHeight = 0;
    // Where reading stopped short: too many dots to look at, so much ink that it is noise
    // rather than names (nothing read), or more names than MAX_NAMES_READ (the first read).
    enum class Cut { None, Dots, Ink, Names };
    Cut cut = Cut::None;
};

// At most this many names are read; beyond them a picture is noise rather than a map.
inline constexpr std::size_t MAX_NAMES_READ = 2000;
// At most this many dots are looked at for leader lines.
inline constexpr std::size_t MAX_DOTS_READ = 5000;

// The ink of the full map that the blank map does not have, off the markers the quiz draws
// at the dots, grouped into names: letters into words, words into lines, lines centred on
// each other into one name. A thin straight stroke from a dot's marker to a name is its
// leader. Only the quiz's frame is read; both pictures must be there.
NameInk readNameInk(const QImage& full, const QImage& blank, const std::vector<QPoint>& dots);

} // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/quiz/body_file.h"
#include "engine/quiz/name_ink.h"

#include <QImage>
#include <cstddef>
#include <vector>

namespace engine {

// The places whose marker a name touches on a full map: pixels of the names' colour on the
// marker square or within NAME_CLEARANCE of it, where no dot is. The map maker's own full
// maps keep every name off; a full map drawn elsewhere may not, and there a reader pairs
// the name with the wrong dot. Indexes into records, in their order.
std::vector<std::size_t> markersTouchedByNames(const QImage& full,
                                               const std::vector<Record>& records);

// A name on a full map drawn elsewhere that a reader may pair with the wrong place.
struct NameDoubt {
    enum class Kind {
        // The name nearest place's dot is less than NAME_CLEARANCE nearer to it than to
        // other's.
        Between,
        // Names names stand nearest place's dot, none at other's, and one of them is near
        // enough to other's to be its name.
        Crowded,
        // The name tied to place by a leader comes within NAME_CLEARANCE of other's marker.
        LedTouching,
    };
    Kind kind;
    std::size_t place; // indexes into records: the first record at each dot
    std::size_t other;
    std::size_t names = 0;
};

struct NameDoubts {
    std::vector<NameDoubt> doubts;
    // Where reading the full map stopped short.
    NameInk::Cut cut = NameInk::Cut::None;
};

// Reads the names of a full map off what it has beyond its blank map and pairs them with
// the dots as a reader does: a name with a leader to the leader's dot, any other to its
// nearest dot within reach, then a dot without a name to the nearest name of a dot with
// several. What breaks the rule of unmistakable names is a doubt.
NameDoubts doubtfulNames(const QImage& full, const QImage& blank,
                         const std::vector<Record>& records);

} // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/quiz/body_file.h"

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

} // namespace engine

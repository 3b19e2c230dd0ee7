// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCollator>
#include <QStringList>
#include <vector>

namespace toolkit {

// Slovak alphabetical order, case-insensitive, through the system's collation (ICU on Debian).
const QCollator& slovakCollator();

// The indexes of the texts in the order a SortedList shows them: Slovak order, and texts
// that collate equal in the order they were added.
std::vector<int> slovakOrder(const QStringList& texts);

} // namespace toolkit

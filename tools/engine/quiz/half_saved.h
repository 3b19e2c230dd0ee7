// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/quiz/check.h"

#include <QString>
#include <vector>

namespace engine {

// What a save into the folder that did not end left there: its record (an error: some files
// may be new and others old, until the folder is opened again) and its temporary files (a
// warning). Empty when no save was cut short.
std::vector<Finding> halfSavedFindings(const QString& folder);

// The findings about the half-saved folder first, then the others.
std::vector<Finding> withHalfSaved(const QString& folder, std::vector<Finding> findings);

} // namespace engine

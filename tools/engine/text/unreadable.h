// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace engine {

// Why a file cannot be read, in Slovak ("neexistuje", "odkaz nikam nevedie", "je to
// priečinok", "chýba právo na čítanie"), for "súbor sa nedá otvoriť: ...". Empty when it
// can be. Every reader of the teachers' files words it so.
QString whyUnreadable(const QString& path);

} // namespace engine

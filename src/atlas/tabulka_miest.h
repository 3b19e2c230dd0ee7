// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "atlas/mesto.h"

#include <memory>
#include <vector>

// A city table: one record per record of body.txt, in file order. It owns the records.
using TTabulkaMiest = std::vector<std::unique_ptr<TMesto>>;

// Frees the records in index order, then empties the table.
void UVOLNI(TTabulkaMiest& tabulka);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QMimeData;

namespace engine {

// The first local file or folder of a drop (a file manager's, an e-mail program's); empty
// when it holds none.
QString droppedPath(const QMimeData* data);

} // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/quiz/dropped_path.h"

#include <QMimeData>
#include <QUrl>

namespace engine {

// Turns a drop into one path, treating null data like a drop without URLs.
QString droppedPath(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    // A web link listed before a file is skipped, not returned.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace engine

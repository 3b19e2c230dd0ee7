// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/quiz/name_clearance.h"

#include "engine/picture/full_map.h"
#include "engine/picture/labels.h"
#include "engine/quiz/rules.h"

namespace engine {

std::vector<std::size_t> markersTouchedByNames(const QImage& full,
                                               const std::vector<Record>& records) {
    std::vector<std::size_t> touched;
    if (full.isNull())
        return touched;
    const QImage image = full.convertToFormat(QImage::Format_RGB32);
    const int c = NAME_CLEARANCE;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QPoint p(records[i].x, records[i].y);
        const QRect ring = markerSquare(p).adjusted(-c, -c, c, c).intersected(image.rect());
        bool ink = false;
        for (int y = ring.top(); y <= ring.bottom() && !ink; ++y) {
            for (int x = ring.left(); x <= ring.right() && !ink; ++x)
                ink = image.pixel(x, y) == NAME_COLOUR;
        }
        if (ink)
            touched.push_back(i);
    }
    return touched;
}

} // namespace engine

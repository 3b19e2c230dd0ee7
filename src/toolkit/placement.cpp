// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/placement.h"

#include <algorithm>

namespace toolkit {

WindowPlace placeWindow(const QRect& free, QPoint corner, QSize client, const QMargins& frame,
                        int scrollBar) {
    QSize outer = client.grownBy(frame);
    if (QRect(corner, outer).intersected(free) == QRect(corner, outer))
        return {corner, client};
    // A cut axis brings a scroll bar across the other one; that may cut the other axis too.
    const bool cutWidth = outer.width() > free.width();
    const bool cutHeight = outer.height() + (cutWidth ? scrollBar : 0) > free.height();
    if (cutWidth)
        outer.rheight() += scrollBar;
    if (cutHeight)
        outer.rwidth() += scrollBar;
    outer = outer.boundedTo(free.size());
    const int x = std::clamp(corner.x(), free.left(), free.left() + free.width() - outer.width());
    const int y = std::clamp(corner.y(), free.top(), free.top() + free.height() - outer.height());
    return {QPoint(x, y), outer.shrunkBy(frame)};
}

} // namespace toolkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace toolkit {

// Where a window goes: the top-left corner of its outer frame and the size of its client area.
struct WindowPlace {
    QPoint frame;
    QSize client;
    bool operator==(const WindowPlace&) const = default;
};

// The place of a window designed with its frame's corner at `corner` and a client area of
// `client`, on a screen whose free area (without panels and docks) is `free`: as designed
// where the whole frame fits; otherwise moved inside it, and where the screen is smaller than
// the window, made as large as the free area allows, with room for the scroll bar (`scrollBar`
// pixels wide) that then reaches the rest, so that only the axis that does not fit scrolls.
WindowPlace placeWindow(const QRect& free, QPoint corner, QSize client, const QMargins& frame,
                        int scrollBar);

} // namespace toolkit

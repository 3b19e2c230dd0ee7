// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/color.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>

namespace toolkit {

class Bitmap;

// A drawing surface over a fixed-size RGB32 image, with a brush and a pen as a widget
// toolkit canvas has them. Rectangles follow the toolkit rule: the right and bottom
// coordinates lie outside the shape. Everything is drawn pixel-exact, with no
// antialiasing and no scaling. A canvas of one colour (white at first, or after a fill of
// the whole of it) has no pixels of its own until something else is drawn or its image is
// asked for: at start-up the blank map covers it at once.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return size_.width(); }
    int height() const { return size_.height(); }
    QRect clipRect() const { return QRect(QPoint(0, 0), size_); }

    // The brush always fills solid and the pen is always 1 pixel wide: all the program draws.
    struct Brush {
        Color color = clWhite;
    };
    struct Pen {
        Color color = 0x000000;
    };
    Brush brush;
    Pen pen;

    // Fills x1..x2-1 by y1..y2-1 with the brush colour (no outline).
    void fillRect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

    // Outlines x1..x2-1 by y1..y2-1 with the pen and fills the inside with the brush.
    void rectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

    // Copies the bitmap unscaled with its top-left corner at (x, y), clipped to the canvas.
    // An empty bitmap draws nothing.
    void draw(std::int64_t x, std::int64_t y, const Bitmap& picture);

    Color pixel(int x, int y) const;
    const QImage& image() const;
    // The colour of every pixel while the canvas is of one colour and has no image yet.
    std::optional<Color> uniformColor() const { return uniform_; }

    // Told which part of the canvas changed, so a view can repaint just that.
    std::function<void(const QRect&)> onChange;

private:
    QImage& pixels(); // made on first use
    void fillClipped(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, QRgb rgb);
    void changed(const QRect& area);

    QSize size_;
    mutable QImage image_;
    mutable std::optional<Color> uniform_;
};

} // namespace toolkit

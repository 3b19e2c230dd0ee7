#pragma once

#include "toolkit/color.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>

namespace toolkit {

class Bitmap;

// A drawing surface over a fixed-size RGB32 image, with a brush and a pen as a widget
// toolkit canvas has them. Rectangles follow the toolkit rule: the right and bottom
// coordinates lie outside the shape. Everything is drawn pixel-exact, with no
// antialiasing and no scaling.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    QRect clipRect() const { return image_.rect(); }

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

    Color pixel(int x, int y) const { return fromQRgb(image_.pixel(x, y)); }
    const QImage& image() const { return image_; }

    // Told which part of the canvas changed, so a view can repaint just that.
    std::function<void(const QRect&)> onChange;

private:
    void fillClipped(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, QRgb rgb);
    void changed(const QRect& area);

    QImage image_;
};

} // namespace toolkit

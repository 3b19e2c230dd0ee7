// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/canvas.h"

#include "toolkit/bitmap.h"

#include <algorithm>
#include <cstring>

namespace toolkit {

namespace {

// The intersection of [x1, x2) x [y1, y2) with the canvas, or an empty rect.
QRect clipTo(const QRect& bounds, std::int64_t x1, std::int64_t y1, std::int64_t x2,
             std::int64_t y2) {
    const std::int64_t left = std::max<std::int64_t>(x1, bounds.left());
    const std::int64_t top = std::max<std::int64_t>(y1, bounds.top());
    // QRect::right() is the last column inside, so 1 is added to get an exclusive edge. On a
    // canvas 770 wide, columns 765 to 775 are cut to 765 to 770, a width of 5.
    const std::int64_t right = std::min<std::int64_t>(x2, std::int64_t{bounds.right()} + 1);
    const std::int64_t bottom = std::min<std::int64_t>(y2, std::int64_t{bounds.bottom()} + 1);
    if (left >= right || top >= bottom)
        return {};
    // The edges now lie within the canvas, so the narrowing casts lose nothing.
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top));
}

} // namespace

// The canvas starts as plain white without pixels. From then on the content is either the colour
// in uniform_ or the pixels in image_, and each drawing method must keep that state consistent.
Canvas::Canvas(int width, int height) : size_(width, height), uniform_(clWhite) {}

const QImage& Canvas::image() const {
    if (uniform_) {
        image_ = QImage(size_, QImage::Format_RGB32);
        image_.fill(toQRgb(*uniform_));
        uniform_.reset();
    }
    return image_;
}

// Calls image() for its side effect: a pending uniform colour is turned into real pixels before
// they are written to.
QImage& Canvas::pixels() {
    image();
    return image_;
}

Color Canvas::pixel(int x, int y) const {
    return uniform_ && clipRect().contains(x, y) ? *uniform_ : fromQRgb(image().pixel(x, y));
}

void Canvas::fillClipped(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                         QRgb rgb) {
    const QRect area = clipTo(clipRect(), x1, y1, x2, y2);
    if (area.isEmpty())
        return;
    QImage& image = pixels();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The non-const scanLine detaches image data shared with a Bitmap by draw(), so painting
        // over a map leaves the loaded picture unchanged.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + area.left(), line + area.left() + area.width(), rgb);
    }
}

void Canvas::changed(const QRect& area) {
    if (onChange && !area.isEmpty())
        onChange(area);
}

void Canvas::fillRect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    const QRect area = clipTo(clipRect(), x1, y1, x2, y2);
    // Covering the whole canvas replaces all earlier content, so the pixels are dropped and only
    // the colour is kept.
    if (area == clipRect()) {
        image_ = QImage();
        uniform_ = brush.color;
    } else {
        fillClipped(x1, y1, x2, y2, toQRgb(brush.color));
    }
    changed(area);
}

void Canvas::rectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    constexpr std::int64_t w = 1;
    const QRgb border = toQRgb(pen.color);
    // The inside shrinks by the outline on each side. For x from 95 to 105, the fill takes columns
    // 96 to 103 and the outline columns 95 and 104. The top and bottom strips include the corners,
    // so the side strips leave those rows out.
    fillClipped(x1 + w, y1 + w, x2 - w, y2 - w, toQRgb(brush.color));
    fillClipped(x1, y1, x2, y1 + w, border);         // top
    fillClipped(x1, y2 - w, x2, y2, border);         // bottom
    fillClipped(x1, y1 + w, x1 + w, y2 - w, border); // left
    fillClipped(x2 - w, y1 + w, x2, y2 - w, border); // right
    // fillClipped does not notify, so the five fills lead to a single onChange call at most.
    changed(clipTo(clipRect(), x1, y1, x2, y2));
}

void Canvas::draw(std::int64_t x, std::int64_t y, const Bitmap& picture) {
    const QImage& source = picture.image();
    if (source.isNull())
        return;
    if (x == 0 && y == 0 && source.size() == size_ && source.format() == QImage::Format_RGB32) {
        // A picture that covers the whole canvas is shared, not copied: a map on show costs
        // no second copy of it until something is drawn over it.
        image_ = source;
        // Without this reset, the next image() call would replace the picture with a plain fill.
        uniform_.reset();
        changed(clipRect());
        return;
    }
    const QRect area = clipTo(clipRect(), x, y, x + source.width(), y + source.height());
    if (area.isEmpty())
        return;
    QImage& image = pixels();
    // Columns cut off at the left are skipped in the source as well: with x = -5, area.left() is 0
    // and copying starts at source column 5.
    const auto sourceLeft = static_cast<std::size_t>(area.left() - x);
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const auto* from =
            reinterpret_cast<const QRgb*>(source.constScanLine(static_cast<int>(row - y)));
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(row));
        std::memcpy(to + area.left(), from + sourceLeft,
                    static_cast<std::size_t>(area.width()) * sizeof(QRgb));
    }
    changed(area);
}

} // namespace toolkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/image_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace toolkit {

// Shows a canvas that is made on demand and turns mouse events into signals. Changes to the canvas
// come back through onChange to update(), and the resulting paintEvent draws only the area that
// needs it. Mouse tracking is on because Qt otherwise reports moves only while a button is held.
ImageView::ImageView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

ImageView::~ImageView() = default;

Canvas& ImageView::canvas() {
    if (!canvas_) {
        // The size is read once, here; this class does not resize the canvas when the widget
        // changes size later.
        canvas_ = std::make_unique<Canvas>(width(), height());
        canvas_->onChange = [this](const QRect& area) { update(area); };
    }
    return *canvas_;
}

void ImageView::paintEvent(QPaintEvent* event) {
    if (!canvas_)
        return;
    QPainter painter(this);
    // One rectangle serves as both target and source, so canvas pixel (x, y) lands on widget pixel
    // (x, y).
    const QRect area = event->rect() & canvas_->clipRect();
    if (const auto farba = canvas_->uniformColor())
        painter.fillRect(area, toQColor(*farba)); // the same pixels, without making them
    else
        painter.drawImage(area.topLeft(), canvas_->image(), area);
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit mouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit mouseMove(event->modifiers(), at.x(), at.y());
}

} // namespace toolkit

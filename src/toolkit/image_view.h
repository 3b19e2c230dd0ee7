// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/canvas.h"

#include <QWidget>
#include <memory>

namespace toolkit {

// An image control: shows a canvas whose backing bitmap is made, at the control's own size,
// the first time the canvas is asked for. Reports mouse presses, and mouse moves with or
// without a button held, in the canvas's pixel coordinates.
class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    Canvas& canvas();

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void mouseMove(Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<Canvas> canvas_;
};

} // namespace toolkit

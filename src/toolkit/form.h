// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace toolkit {

// A top-level window with creation and destruction handlers. The derived window calls its
// destruction handler from its own destructor; creation runs once the window is built.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Runs FormCreate; an error is shown in the error dialog and ends only the handler.
    void runCreate();

    // Puts the window's outer corner at `corner` and gives it a client area of `client`
    // where that fits the free area of the screen there; otherwise keeps it inside that area
    // (placeWindow). Call it before the window is shown. Where the frame becomes known only
    // once the window is shown (X11) and the window with it does not fit, it is placed again.
    void placeOnScreen(QPoint corner, QSize client);

protected:
    virtual void onCreate() {}
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(const QMargins& frame);
    void placeAgainWithItsFrame();

    QPoint designedCorner_;
    QSize designedClient_;
    QMargins placedWith_;
    bool awaitingFrame_ = false;
};

} // namespace toolkit

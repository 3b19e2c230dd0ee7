// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/form.h"

#include "toolkit/error_dialog.h"
#include "toolkit/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace toolkit {

Form::Form(QWidget* parent) : QWidget(parent) {}

void Form::runCreate() {
    try {
        onCreate();
    } catch (const std::exception& error) {
        reportError(error);
    } catch (...) {
        reportUnknownError();
    }
}

void Form::placeOnScreen(QPoint corner, QSize client) {
    designedCorner_ = corner;
    designedClient_ = client;
    // Where the platform knows the frame before the window is shown (Windows), it counts from
    // the start; elsewhere it is taken as nothing until the window manager has added it.
    QMargins frame;
#ifdef Q_OS_WIN
    create();
    frame = windowHandle()->frameMargins();
#endif
    place(frame);
    awaitingFrame_ = true;
}

void Form::place(const QMargins& frame) {
    placedWith_ = frame;
    QScreen* screen = QGuiApplication::screenAt(designedCorner_);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const WindowPlace place =
        screen ? placeWindow(screen->availableGeometry(), designedCorner_, designedClient_, frame,
                             style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this))
               : WindowPlace{designedCorner_, designedClient_};
    resize(place.client);
    move(place.frame); // for a window, the position of its outer frame
}

// Once, when the shown window first has a frame other than the one it was placed with: if
// the window with that frame leaves the screen's free area, it is placed again. Later moves
// and resizes are the player's.
void Form::placeAgainWithItsFrame() {
    if (!awaitingFrame_ || !isVisible() || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame == placedWith_)
        return;
    awaitingFrame_ = false;
    const QScreen* screen = windowHandle()->screen();
    if (!screen || screen->availableGeometry().contains(frameGeometry()))
        return;
    place(frame);
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeAgainWithItsFrame();
}

void Form::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    placeAgainWithItsFrame();
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAgainWithItsFrame();
}

} // namespace toolkit

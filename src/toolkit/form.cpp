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
    QScreen* screen = QGuiApplication::screenAt(corner);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Where the platform knows the frame before the window is shown, it counts; elsewhere
    // (X11, whose window manager adds the frame later) the frame is taken as nothing.
    QMargins frame;
#ifdef Q_OS_WIN
    create();
    frame = windowHandle()->frameMargins();
#endif
    const WindowPlace place =
        screen ? placeWindow(screen->availableGeometry(), corner, client, frame,
                             style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this))
               : WindowPlace{corner, client};
    resize(place.client);
    move(place.frame); // for a window, the position of its outer frame
}

} // namespace toolkit

// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the start-up figures: the least a Qt 6 program can do to show the same
// picture in a window of the same size at the same place. Reads slepamapa.bmp from the
// working directory, as the quiz does.
//
// With --tick it also runs a 10 ms timer whose handler does nothing: the floor for the
// idle cost of learning mode.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(1300, 588);
    window.move(27, 96);
    QLabel map(&window);
    map.setGeometry(0, 0, 770, 580);
    map.setPixmap(QPixmap(QStringLiteral("slepamapa.bmp")));
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, &window, [] {});
    if (argc > 1 && std::strcmp(argv[1], "--tick") == 0)
        tick.start();
    window.show();
    return QApplication::exec();
}

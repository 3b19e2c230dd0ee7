// SPDX-License-Identifier: GPL-3.0-or-later
// A second floor, to tell the quiz's own start-up work from the cost of its controls: the
// quiz window's layout exactly as the quiz builds it (unit1.ui with its fonts and texts),
// but instead of FormCreate (maps, cities, list) one picture in a QLabel over the map area.
// Reads slepamapa.bmp from the working directory.
#include "window/unit1.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    TForm1 window;
    QLabel map(window.Plocha);
    map.setGeometry(0, 0, 770, 580);
    map.setPixmap(QPixmap(QStringLiteral("slepamapa.bmp")));
    window.show();
    return QApplication::exec();
}

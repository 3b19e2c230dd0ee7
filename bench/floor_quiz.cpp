// SPDX-License-Identifier: GPL-3.0-or-later
// The floor our own code can reach: what the quiz cannot do without, and nothing else. The
// quiz window's layout as the quiz builds it (unit1.ui, its fonts and texts), both map pictures
// read as the quiz holds them (RGB32; the full map kept for its button), the blank one shown in
// a QLabel over the map area, and the city list filled with the names of body.txt in Slovak
// order. No city table, no markers, no error handling. Reads the three files from the working
// directory.
#include "window/aplikacia.h"
#include "window/unit1.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    nastavAplikaciu();
    TForm1 window;
    const QImage blank =
        QImage(QStringLiteral("slepamapa.bmp")).convertToFormat(QImage::Format_RGB32);
    const QImage full = QImage(QStringLiteral("cela.bmp")).convertToFormat(QImage::Format_RGB32);
    QLabel map(window.Plocha);
    map.setGeometry(0, 0, 770, 580);
    map.setPixmap(QPixmap::fromImage(blank));
    QFile body(QStringLiteral("body.txt"));
    if (body.open(QIODevice::ReadOnly)) {
        window.ListBox1->beginUpdate();
        for (int line = 0; !body.atEnd(); ++line) {
            const QByteArray text = body.readLine();
            if (line % 2 == 0)
                window.ListBox1->addRow(QString::fromUtf8(text.trimmed()), nullptr);
        }
        window.ListBox1->endUpdate();
    }
    window.show();
    const int status = QApplication::exec();
    return status + (full.isNull() ? 1 : 0);
}

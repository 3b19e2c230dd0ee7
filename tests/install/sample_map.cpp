// Writes a small map folder (the three files the quiz reads) for the install test to use
// while the source tree has no bundled map yet.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    QFile body(folder.filePath(QStringLiteral("body.txt")));
    if (!body.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    body.write("Bratislava\n80 470\nKošice\n690 230\nŽilina\n300 150\n");
    body.close();

    QImage blank(770, 580, QImage::Format_RGB32);
    blank.fill(QColor(0xcf, 0xe6, 0xf5));
    {
        QPainter p(&blank);
        p.setBrush(QColor(0x8f, 0xc7, 0x7a));
        p.drawEllipse(QRect(40, 60, 690, 460));
    }
    QImage full = blank.copy();
    {
        QPainter p(&full);
        for (const QPoint c : {QPoint(80, 470), QPoint(690, 230), QPoint(300, 150)})
            p.fillRect(QRect(c - QPoint(3, 3), QSize(7, 7)), Qt::black);
    }
    if (!blank.save(folder.filePath(QStringLiteral("slepamapa.bmp")), "BMP") ||
        !full.save(folder.filePath(QStringLiteral("cela.bmp")), "BMP"))
        return 1;
    return 0;
}

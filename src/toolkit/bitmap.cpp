#include "toolkit/bitmap.h"

#include "toolkit/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace toolkit {

void Bitmap::loadFromFile(const QString& path) {
    image_ = QImage();
    QFile file(path);
    const QFileInfo info(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        const QString why = !info.exists() ? QStringLiteral("súbor neexistuje")
                            : info.isDir() ? QStringLiteral("je to priečinok")
                                           : file.errorString();
        throw FileOpenError(QStringLiteral("Súbor „%1“ sa nedá otvoriť: %2").arg(path, why));
    }
    // Only BMP is accepted, whatever the content looks like; the reader's allocation limit
    // refuses headers that claim a huge picture before anything that size is allocated.
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    QImage picture = reader.read();
    if (picture.isNull()) {
        throw ImageError(QStringLiteral("Súbor „%1“ nie je platný obrázok BMP: %2")
                             .arg(path, reader.errorString()));
    }
    image_ = picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace toolkit

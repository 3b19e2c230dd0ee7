// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/bitmap.h"

#include "toolkit/errors.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cstdint>
#include <cstdlib>

namespace toolkit {

namespace {

// The file's bytes as the picture reader sees them, noting whether it ever asked for more
// than was left: Qt's BMP reader stops quietly at the end of a cut file and returns the
// picture with the rows it never read left as whatever was in memory.
class Obsah : public QBuffer {
public:
    bool chybaluData() const { return kratke_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = QBuffer::readData(data, maxSize);
        if (n < maxSize)
            kratke_ = true;
        return n;
    }

private:
    bool kratke_ = false;
};

// The whole file without copying it where it can be mapped; otherwise (a device, say) no
// more than the largest picture the reader accepts and a little for the headers, read in
// pieces so that nothing that size is set aside before there are bytes to fill it.
QByteArray bajtySuboru(QFile& file) {
    const qint64 size = file.size();
    if (size > 0) {
        if (const uchar* mapped = file.map(0, size))
            return QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size);
    }
    const qint64 mb = QImageReader::allocationLimit() > 0 ? QImageReader::allocationLimit() : 2048;
    const qint64 limit = (mb + 1) << 20;
    QByteArray bytes;
    char piece[1 << 16];
    while (bytes.size() < limit) {
        const qint64 n = file.read(piece, sizeof piece);
        if (n <= 0)
            break;
        bytes.append(piece, n);
    }
    return bytes;
}

// Why the reader refused the picture, in Slovak (Qt's own text is English).
QString dovodChyby(const QImageReader& reader, const QByteArray& data, bool privelky) {
    if (!data.startsWith("BM"))
        return QStringLiteral("súbor nie je vo formáte BMP");
    if (privelky)
        return QStringLiteral("obrázok je priveľký (%1 × %2 pixelov)")
            .arg(reader.size().width())
            .arg(std::abs(std::int64_t{reader.size().height()}));
    switch (reader.error()) {
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("súbor nie je vo formáte BMP");
    case QImageReader::InvalidDataError:
        return QStringLiteral("údaje obrázka sú poškodené alebo v tvare BMP, ktorý sa nedá "
                              "prečítať");
    case QImageReader::DeviceError:
    case QImageReader::FileNotFoundError:
        return QStringLiteral("súbor sa nedá prečítať");
    case QImageReader::UnknownError:
        break;
    }
    return QStringLiteral("obrázok sa nedá prečítať");
}

} // namespace

void Bitmap::loadFromFile(const QString& path) {
    image_ = QImage();
    QFile file(path);
    const QFileInfo info(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        const QString why = !info.exists() ? QStringLiteral("súbor neexistuje")
                            : info.isDir() ? QStringLiteral("je to priečinok")
                            : file.error() == QFileDevice::PermissionsError
                                ? QStringLiteral("chýba právo na čítanie")
                                : QStringLiteral("systém ho neotvoril");
        throw FileOpenError(QStringLiteral("Súbor „%1“ sa nedá otvoriť: %2").arg(path, why));
    }
    Obsah obsah;
    obsah.setData(bajtySuboru(file));
    obsah.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // Only BMP is accepted, whatever the content looks like; the reader's allocation limit
    // refuses headers that claim a huge picture before anything that size is allocated.
    QImageReader reader(&obsah, "bmp");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // Pixels the file does not set (the skips of RLE) would be left as they were in memory;
    // the reader fills a black picture of the header's size instead. Only within the same
    // limit the reader applies when it allocates, as it then allocates nothing itself.
    QImage picture;
    const QSize size = reader.size();
    const std::int64_t height = std::abs(std::int64_t{size.height()}); // negative: top-down
    const std::int64_t limit = std::int64_t{QImageReader::allocationLimit()} << 20;
    const bool privelky =
        size.width() > 0 && height > 0 &&
        (height > INT32_MAX || (limit > 0 && std::int64_t{size.width()} * height * 4 > limit));
    if (size.width() > 0 && height > 0 && !privelky) {
        picture = QImage(size.width(), static_cast<int>(height), reader.imageFormat());
        picture.fill(0);
    }
    if (!reader.read(&picture) || picture.isNull()) {
        throw ImageError(QStringLiteral("Súbor „%1“ nie je platný obrázok BMP: %2")
                             .arg(path, dovodChyby(reader, obsah.data(), privelky)));
    }
    if (obsah.chybaluData()) {
        throw ImageError(
            QStringLiteral("Súbor „%1“ nie je platný obrázok BMP: súbor je neúplný").arg(path));
    }
    image_ = picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace toolkit

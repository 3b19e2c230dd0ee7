// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/picture/picture_fit.h"

#include "engine/text/unreadable.h"

#include "toolkit/bitmap.h"
#include "toolkit/errors.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

QString margins(int first, int second) {
    if (first == 0 && second == 0)
        return QStringLiteral("bez okrajov");
    if (first == second)
        return QStringLiteral("okraje %1 px").arg(first);
    return QStringLiteral("okraje %1 a %2 px").arg(first).arg(second);
}

// Qt's reasons are English; the teacher gets them in Slovak.
QString why(const QImageReader& reader) {
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("súbor neexistuje");
    case QImageReader::DeviceError:
        return QStringLiteral("súbor sa nedá čítať");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("tento formát sa nedá čítať");
    case QImageReader::InvalidDataError:
        return QStringLiteral("súbor je poškodený alebo neúplný");
    default:
        return QStringLiteral("súbor je poškodený");
    }
}

} // namespace

QPoint FittedPicture::toFrame(QPoint original) const {
    return {offset.x() + static_cast<int>(std::floor((original.x() + 0.5) * scaleX)),
            offset.y() + static_cast<int>(std::floor((original.y() + 0.5) * scaleY))};
}

QPointF FittedPicture::toOriginal(QPoint frame) const {
    return {(frame.x() - offset.x() + 0.5) / scaleX, (frame.y() - offset.y() + 0.5) / scaleY};
}

FittedPicture fitPicture(const QImage& picture, QColor margin, QSize frame) {
    FittedPicture fit;
    if (picture.isNull() || frame.isEmpty())
        return fit;
    const double scale = std::min(double(frame.width()) / picture.width(),
                                  double(frame.height()) / picture.height());
    // Rounded, and never past the frame: 1000 x 750 is 770 x 577.5, shown as 770 x 578.
    const QSize size(
        std::clamp(static_cast<int>(std::lround(picture.width() * scale)), 1, frame.width()),
        std::clamp(static_cast<int>(std::lround(picture.height() * scale)), 1, frame.height()));
    fit.offset = {(frame.width() - size.width()) / 2, (frame.height() - size.height()) / 2};
    fit.placed = QRect(fit.offset, size);
    fit.scaleX = double(size.width()) / picture.width();
    fit.scaleY = double(size.height()) / picture.height();

    fit.image = QImage(frame, QImage::Format_RGB32);
    fit.image.fill(margin.rgb());
    {
        QPainter painter(&fit.image);
        if (size == picture.size()) {
            painter.drawImage(fit.offset, picture);
        } else {
            painter.drawImage(
                fit.offset, picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }

    // One side fills the frame; the margins are on the other two.
    const QString edges =
        size.width() < frame.width()
            ? margins(fit.offset.x(), frame.width() - size.width() - fit.offset.x())
            : margins(fit.offset.y(), frame.height() - size.height() - fit.offset.y());
    const QString dims = QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
    if (picture.size() == frame)
        fit.status = QStringLiteral("bez zmeny, %1").arg(dims);
    else if (size == picture.size())
        fit.status = QStringLiteral("ponechané %1, %2").arg(dims, edges);
    else if (scale < 1)
        fit.status = QStringLiteral("zmenšené na %1, %2").arg(dims, edges);
    else
        fit.status = QStringLiteral("zväčšené na %1, %2").arg(dims, edges);
    return fit;
}

PictureRead readPicture(const QString& path) {
    PictureRead out;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (format == "bmp") {
        // The quiz's own loader, with its rules for cut and oversized files.
        toolkit::Bitmap bitmap;
        try {
            bitmap.loadFromFile(path);
            out.image = bitmap.image();
        } catch (const toolkit::Error& e) {
            out.error = e.message();
        }
        return out;
    }
    if (const QString why = whyUnreadable(path); !why.isEmpty()) {
        out.error = QStringLiteral("Súbor „%1“ sa nedá otvoriť: %2").arg(path, why);
        return out;
    }
    if (format.isEmpty()) {
        out.error =
            QStringLiteral("Súbor „%1“ nie je obrázok v známom formáte (PNG, JPEG, BMP, GIF, ...)")
                .arg(path);
        return out;
    }
    // The same limit the quiz's loader applies, told in Slovak before the reader refuses.
    const QSize size = reader.size();
    const std::int64_t limit = std::int64_t{QImageReader::allocationLimit()} << 20;
    if (size.isValid() && limit > 0 &&
        std::int64_t{size.width()} * std::int64_t{size.height()} * 4 > limit) {
        out.error = QStringLiteral("Obrázok „%1“ je príliš veľký (%2 × %3 pixelov, najviac %4 MB "
                                   "v pamäti); zmenšite ho")
                        .arg(path)
                        .arg(size.width())
                        .arg(size.height())
                        .arg(QImageReader::allocationLimit());
        return out;
    }
    out.image = reader.read();
    if (out.image.isNull())
        out.error = QStringLiteral("Obrázok „%1“ sa nedá prečítať: %2").arg(path, why(reader));
    return out;
}

} // namespace engine

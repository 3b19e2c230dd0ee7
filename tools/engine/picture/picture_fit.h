// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/quiz/rules.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

namespace engine {

// A teacher's picture fitted into the quiz's frame: scaled smoothly (down or up) with its
// proportions kept, centred, the margin filled with one colour.
struct FittedPicture {
    QImage image;      // QUIZ_FRAME, RGB32
    QRect placed;      // where the scaled picture lies in the frame
    double scaleX = 1; // frame pixels per original pixel; the two differ only by rounding
    double scaleY = 1;
    QPoint offset;  // the frame position of the original's top-left corner
    QString status; // how it was fitted, for the status bar: "zmenšené na 770 × 578, okraje 1 px"

    // The frame pixel that shows the centre of the original's pixel.
    QPoint toFrame(QPoint original) const;
    // The original's point under the centre of a frame pixel (may lie outside the original
    // when the frame pixel is in the margin).
    QPointF toOriginal(QPoint frame) const;
};

// Fits the picture into the frame. A picture of exactly the frame's size comes out as it is.
// Transparent parts show the margin colour. A null picture gives a null image.
FittedPicture fitPicture(const QImage& picture, QColor margin = Qt::white,
                         QSize frame = QUIZ_FRAME);

struct PictureRead {
    QImage image;  // null on failure
    QString error; // Slovak, naming the file, when the image is null
};

// Reads a picture of any format Qt reads here (PNG, JPEG, BMP, GIF, ...), turned as its
// EXIF data says. A BMP is read by the quiz's own loader, so a file the quiz refuses is
// refused here too. A header claiming a picture above Qt's allocation limit
// (QImageReader::allocationLimit) is refused before anything that large is allocated.
PictureRead readPicture(const QString& path);

} // namespace engine

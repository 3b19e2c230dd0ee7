// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace toolkit {

// A picture read from a BMP file, kept as RGB32 so that drawing it is a plain copy.
class Bitmap {
public:
    // Reads the file as BMP and nothing else. Throws FileOpenError when the file cannot be
    // opened and ImageError when it is not a valid bitmap; the bitmap is then left empty.
    void loadFromFile(const QString& path);

    bool empty() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

} // namespace toolkit

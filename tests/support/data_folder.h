// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <string>

// A temporary folder that a test fills with data files and makes the working directory,
// as a player's folder with the three files would be. The old working directory comes
// back when it goes.
class DataFolder {
public:
    DataFolder();
    ~DataFolder();

    QString path() const { return dir_.path(); }
    QString path(const QString& name) const;
    void write(const QString& name, const std::string& bytes) const;

    // A map picture filled with one colour, saved as a real BMP file.
    void writeMap(const QString& name, QColor fill, int width = 770, int height = 580) const;
    // The two standard map pictures in their colours below.
    void writeMaps() const;

    static constexpr QRgb BLANK = 0xFFC8E6C8; // light green blank map
    static constexpr QRgb FULL = 0xFFE6C8C8;  // light red full map

private:
    QTemporaryDir dir_;
    QString previous_;
};

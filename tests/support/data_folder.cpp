// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/data_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Moves the process into a fresh temporary folder for the object's lifetime, so that code opening
// files by bare name finds what write() and writeMap() saved there through full paths.
DataFolder::DataFolder() : previous_(QDir::currentPath()) {
    EXPECT_TRUE(dir_.isValid());
    QDir::setCurrent(dir_.path());
}

DataFolder::~DataFolder() {
    // Runs before the members are destroyed: dir_ deletes its folder only after this body, so the
    // process is never left standing in a removed directory.
    QDir::setCurrent(previous_);
}

QString DataFolder::path(const QString& name) const {
    return dir_.filePath(name);
}

void DataFolder::write(const QString& name, const std::string& bytes) const {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

void DataFolder::writeMap(const QString& name, QColor fill, int width, int height) const {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(fill);
    ASSERT_TRUE(picture.save(path(name), "BMP"));
}

void DataFolder::writeMaps() const {
    writeMap(QStringLiteral("slepamapa.bmp"), QColor::fromRgb(BLANK));
    writeMap(QStringLiteral("cela.bmp"), QColor::fromRgb(FULL));
}

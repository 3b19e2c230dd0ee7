// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting a teacher's picture into the quiz's frame, and reading pictures of any format.
#include "engine/picture/picture_fit.h"
#include "support/picture_bytes.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using engine::fitPicture;

struct FitCase {
    const char* name;
    QSize picture;
    QRect placed;
    const char* status;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class Fit : public ::testing::TestWithParam<FitCase> {};

// The picture is dark; what lies outside where it was placed must be the margin colour.
TEST_P(Fit, KeepsProportionsCentredWithMargins) {
    const FitCase& c = GetParam();
    QImage picture(c.picture, QImage::Format_RGB32);
    picture.fill(QColor(40, 40, 40));
    const QColor margin(200, 10, 30);
    const engine::FittedPicture fit = fitPicture(picture, margin);
    ASSERT_EQ(fit.image.size(), QSize(770, 580));
    EXPECT_EQ(fit.placed, c.placed);
    EXPECT_EQ(fit.status.toStdString(), c.status);
    for (int y = 0; y < 580; ++y) {
        for (int x = 0; x < 770; ++x) {
            const QRgb expected = c.placed.contains(x, y) ? qRgb(40, 40, 40) : margin.rgb();
            ASSERT_EQ(fit.image.pixel(x, y), expected) << x << "," << y;
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pictures, Fit, ::testing::Values(
    FitCase{"Smaller4By3", {1000, 750}, {0, 1, 770, 578}, "zmenšené na 770 × 578, okraje 1 px"},
    FitCase{"Photo", {4000, 3000}, {0, 1, 770, 578}, "zmenšené na 770 × 578, okraje 1 px"},
    FitCase{"ExactSize", {770, 580}, {0, 0, 770, 580}, "bez zmeny, 770 × 580"},
    FitCase{"HalfSize", {385, 290}, {0, 0, 770, 580}, "zväčšené na 770 × 580, bez okrajov"},
    FitCase{"TallUneven", {100, 400}, {312, 0, 145, 580}, "zväčšené na 145 × 580, okraje 312 a 313 px"},
    FitCase{"Wide", {2000, 100}, {0, 270, 770, 39}, "zmenšené na 770 × 39, okraje 270 a 271 px"},
    FitCase{"FullWidthLower", {770, 400}, {0, 90, 770, 400}, "ponechané 770 × 400, okraje 90 px"},
    FitCase{"OnePixel", {1, 1}, {95, 0, 580, 580}, "zväčšené na 580 × 580, okraje 95 px"}
), [](const ::testing::TestParamInfo<FitCase>& c) { return std::string(c.param.name); });
// clang-format on

// A place marked on the teacher's picture comes out where it was marked, and the frame's
// pixel maps back into the marked square.
TEST(Fit, MapsOriginalPixelsToTheFrameAndBack) {
    QImage picture(1000, 750, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QRect marks[] = {{490, 365, 21, 21}, {0, 0, 21, 21}, {979, 729, 21, 21}};
    {
        QPainter painter(&picture);
        for (const QRect& m : marks)
            painter.fillRect(m, Qt::black);
    }
    const engine::FittedPicture fit = fitPicture(picture);
    for (const QRect& m : marks) {
        const QPoint centre = m.center();
        const QPoint shown = fit.toFrame(centre);
        EXPECT_EQ(fit.image.pixel(shown), qRgb(0, 0, 0)) << shown.x() << "," << shown.y();
        const QPointF back = fit.toOriginal(shown);
        EXPECT_LT(std::abs(back.x() - (centre.x() + 0.5)), 1 / fit.scaleX);
        EXPECT_LT(std::abs(back.y() - (centre.y() + 0.5)), 1 / fit.scaleY);
    }
    EXPECT_EQ(fit.toFrame({500, 375}), QPoint(385, 290));
    EXPECT_EQ(fit.toFrame({0, 0}), QPoint(0, 1));
    EXPECT_EQ(fit.toFrame({999, 749}), QPoint(769, 578));
}

TEST(Fit, TransparentPartsShowTheMarginColour) {
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(50, 50, qRgba(0, 0, 0, 255));
    const engine::FittedPicture fit = fitPicture(picture, QColor(0, 0, 255));
    EXPECT_EQ(fit.image.pixel(100, 10), qRgb(0, 0, 255));
    EXPECT_EQ(fit.image.pixel(0, 0), qRgb(0, 0, 255));
}

TEST(Fit, NullPictureGivesNothing) {
    EXPECT_TRUE(fitPicture(QImage()).image.isNull());
}

QByteArray encoded(const char* format) {
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 10));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, format)) << format;
    return bytes;
}

// GIF89a, 2 x 1, a palette of two colours, the pixels 0 and 1 (Qt writes no GIF).
const QByteArray GIF("GIF89a\x02\x00\x01\x00\x80\x00\x00"
                     "\xff\x00\x00\x00\x00\xff"
                     ",\x00\x00\x00\x00\x02\x00\x01\x00\x00"
                     "\x02\x02\x44\x0a\x00;",
                     35);

struct ReadCase {
    const char* name;
    QByteArray bytes;
    QSize size;          // of a picture read; empty when refused
    const char* message; // a fragment of the refusal
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class Read : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Read, ReadsOrRefusesNamingTheFile) {
    const ReadCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mapa.obr"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    const engine::PictureRead read = engine::readPicture(path);
    if (!c.size.isEmpty()) {
        EXPECT_EQ(read.image.size(), c.size) << read.error.toStdString();
        EXPECT_TRUE(read.error.isEmpty());
    } else {
        EXPECT_TRUE(read.image.isNull());
        EXPECT_TRUE(read.error.contains(path)) << read.error.toStdString();
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.message))) << read.error.toStdString();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, Read, ::testing::Values(
    ReadCase{"Png", encoded("PNG"), {30, 20}, ""},
    ReadCase{"Jpeg", encoded("JPEG"), {30, 20}, ""},
    ReadCase{"Bmp", encoded("BMP"), {30, 20}, ""},
    ReadCase{"Gif", GIF, {2, 1}, ""},
    ReadCase{"CutBmp", encoded("BMP").left(700), {}, "súbor je neúplný"},
    ReadCase{"HugePngHeader", pngHeader(100000, 100000), {}, "príliš veľký (100000 × 100000 pixelov"},
    ReadCase{"CutPng", encoded("PNG").left(40), {}, "sa nedá prečítať"},
    ReadCase{"Text", "Nitra\n100 100\n", {}, "nie je obrázok v známom formáte"},
    ReadCase{"Empty", "", {}, "nie je obrázok v známom formáte"}
), [](const ::testing::TestParamInfo<ReadCase>& c) { return std::string(c.param.name); });
// clang-format on

TEST(Read, MissingFileAndFolder) {
    QTemporaryDir dir;
    EXPECT_TRUE(engine::readPicture(dir.filePath("nie.png")).error.contains("otvoriť: neexistuje"));
    EXPECT_TRUE(engine::readPicture(dir.path()).error.contains("je to priečinok"));
    ASSERT_TRUE(QFile::link(dir.filePath("nie.png"), dir.filePath("odkaz.png")));
    EXPECT_TRUE(
        engine::readPicture(dir.filePath("odkaz.png")).error.contains("odkaz nikam nevedie"));
}

} // namespace

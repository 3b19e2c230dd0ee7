// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP writer, read back by the quiz's own loader.
#include "engine/picture/bmp_rle8.h"
#include "engine/picture/colour_reduction.h"

#include "engine/picture/full_map.h"

#include "toolkit/bitmap.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

using engine::BmpForm;
using engine::encodeBmp;

// The loader takes a path, so the bytes go through a real file, in a directory that QTemporaryDir
// removes on return.
QImage loadedByTheQuiz(const QByteArray& bytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mapa.bmp"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes QFile's buffer; otherwise the loader could meet a file whose last bytes are
    // still in memory.
    file.close();
    toolkit::Bitmap bitmap;
    bitmap.loadFromFile(path);
    return bitmap.image();
}

// A picture whose pixel at (x, y) is the colour the function gives.
QImage painted(int w, int h, const std::function<QRgb(int, int)>& colour) {
    QImage image(w, h, QImage::Format_RGB32);
    // Row by row from the top: noise draws its random colours in this order of calls, so swapping
    // the loops would change its pictures.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, colour(x, y));
    }
    return image;
}

// 256 colours, repeating.
QRgb shade(int i) {
    // Red alone tells 256 consecutive values apart, and i + 256 gives the colour of i again, as 7
    // × 256 and 13 × 256 vanish under the mask. A 700-pixel row of x + y thus has no equal
    // neighbours and still fits a palette.
    return qRgb(i & 0xFF, (i * 7) & 0xFF, (i * 13) & 0xFF);
}

// n distinct colours, in random order (a fixed seed).
QImage noise(int w, int h, int n) {
    // Hides the outer shade, which repeats after 256: here i = 0 gives (0, 0, 77) and i = 256
    // gives (0, 1, 77).
    const auto shade = [](int i) { return qRgb(i & 0xFF, i >> 8, 77); };
    // The 257-colour case passes the palette's limit only if every colour gets drawn; 97 × 61 =
    // 5917 pixels give about 23 draws for each.
    std::mt19937 random(5);
    return painted(w, h, [&](int, int) { return shade(static_cast<int>(random() % n)); });
}

// The name ends up in the test's own name, so gtest wants it unique and without spaces; form is
// the one the encoder must choose.
struct Case {
    const char* name;
    QImage picture;
    BmpForm form;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Bmp : public ::testing::TestWithParam<Case> {};

TEST_P(Bmp, QuizReadsItBackPixelForPixel) {
    const Case& c = GetParam();
    const engine::EncodedBmp bmp = encodeBmp(c.picture);
    EXPECT_EQ(bmp.form, c.form);
    EXPECT_EQ(encodeBmp(c.picture).bytes, bmp.bytes); // deterministic
    const QImage back = loadedByTheQuiz(bmp.bytes);
    // Stops the test here on a wrong size, since the loops take their bounds from back and read
    // both pictures.
    ASSERT_EQ(back.size(), c.picture.size());
    const QImage expected = c.picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < back.height(); ++y) {
        for (int x = 0; x < back.width(); ++x) {
            // ASSERT ends the test at the first wrong pixel instead of reporting thousands.
            ASSERT_EQ(back.pixel(x, y), expected.pixel(x, y) | 0xFF000000) << x << "," << y;
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pictures, Bmp, ::testing::Values(
    Case{"OnePixel", painted(1, 1, [](int, int) { return qRgb(1, 2, 3); }), BmpForm::Rle8},
    Case{"AllOneColour", painted(770, 580, [](int, int) { return qRgb(255, 255, 255); }), BmpForm::Rle8},
    Case{"OddWidth", noise(7, 3, 5), BmpForm::Rle8},
    Case{"OneColumn", noise(1, 9, 3), BmpForm::Rle8},
    Case{"RunsLongerThan255", painted(601, 2, [](int x, int) { return x < 600 ? qRgb(9, 9, 9) : qRgb(0, 0, 0); }), BmpForm::Rle8},
    Case{"LiteralsLongerThan255", painted(700, 3, [](int x, int y) { return shade(x + y); }), BmpForm::Rle8},
    Case{"SinglePixelsBetweenRuns", painted(31, 4, [](int x, int y) { return (x + y) % 5 == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); }), BmpForm::Rle8},
    Case{"PairsAndTriples", painted(23, 2, [](int x, int) { return shade(x / 2 + x / 3); }), BmpForm::Rle8},
    Case{"Exactly256Colours", noise(97, 61, 256), BmpForm::Rle8},
    Case{"MoreThan256Colours", noise(97, 61, 257), BmpForm::Rgb24},
    Case{"Photograph", painted(771, 13, [](int x, int y) { return qRgb(x % 256, y * 19, (x * y) % 256); }), BmpForm::Rgb24},
    Case{"AlphaDropped", painted(5, 5, [](int x, int) { return qRgba(x * 40, 0, 0, x * 50); }).convertToFormat(QImage::Format_ARGB32), BmpForm::Rle8}
), [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });
// clang-format on

TEST(Bmp, NullPictureGivesNoBytes) {
    EXPECT_TRUE(encodeBmp(QImage()).bytes.isEmpty());
}

// The most frequent colours stay; the rare ones take the nearest of them, never a reserved one.
TEST(ReduceColours, KeepsTheCommonAndTheReservedColours) {
    const QRgb dot = qRgb(0, 0, 0);
    // The upper 30 rows hold 255 colours and the dot is one more, which fills a palette of 256.
    // The lower 10 rows add 256 colours (qRgb masks x to a byte) of 10 or 20 pixels each, too rare
    // to stay beside 30 or more.
    QImage picture = painted(
        300, 40, [](int x, int y) { return y < 30 ? qRgb(x % 255, 200, 100) : qRgb(x, 0, 1); });
    // A single pixel: by frequency alone this colour would be the first to go, so it stays only
    // because it is reserved.
    picture.setPixel(7, 35, dot);
    const QImage reduced = engine::reduceColours(picture, {dot});
    ASSERT_EQ(reduced.size(), picture.size());
    EXPECT_EQ(encodeBmp(reduced).form, BmpForm::Rle8);
    for (int x = 0; x < 300; ++x) {
        EXPECT_EQ(reduced.pixel(x, 0), picture.pixel(x, 0)) << x; // 30 pixels each: kept
        if (x != 7) {
            EXPECT_NE(reduced.pixel(x, 35), dot) << x; // (1, 0, 1) is nearest to the dot
        }
    }
    EXPECT_EQ(reduced.pixel(7, 35), dot);
    // A picture that already fits the palette must come back unchanged.
    EXPECT_EQ(engine::reduceColours(reduced, {dot}), reduced);
}

// A drawing with antialiased names goes to a palette, its dots exact; a photograph stays exact.
TEST(EncodeMap, CompactForDrawingsExactForPhotographs) {
    QImage drawing(770, 580, QImage::Format_RGB32);
    drawing.fill(qRgb(246, 240, 210));
    {
        // The block ends the painter before anything else writes to the image or reads it.
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(61, 139, 216), 1.7));
        for (int i = 0; i < 12; ++i)
            painter.drawLine(QPointF(10 + 60 * i, 10), QPointF(40 + 55 * i, 570));
        painter.setBrush(QColor(226, 223, 216));
        painter.drawEllipse(QRectF(300.5, 200.3, 300, 200));
    }
    // Drawn after the lines and the ellipse, so that neither covers a dot; the last one, at (723,
    // 505), is still inside the picture.
    for (int i = 0; i < 20; ++i)
        engine::drawDots(drawing, {QPoint(20 + 37 * i, 30 + 25 * i)});
    ASSERT_EQ(encodeBmp(drawing).form, BmpForm::Rgb24); // antialiasing: many shades
    const engine::EncodedBmp map = engine::encodeMap(drawing, {engine::DOT_COLOUR});
    EXPECT_EQ(map.form, BmpForm::Rle8);
    // A palette alone would not do: 24-bit rows take 2312 bytes and 8-bit ones 772, a third.
    // Getting below a fifth needs the runs as well.
    EXPECT_LT(map.bytes.size(), encodeBmp(drawing).bytes.size() / 5);
    const QImage back = loadedByTheQuiz(map.bytes);
    for (int y = 0; y < 580; ++y) {
        for (int x = 0; x < 770; ++x) {
            // Checked both ways: no dot pixel is lost and no other pixel turns into the dot's
            // colour. Other shades may move.
            ASSERT_EQ(drawing.pixel(x, y) == engine::DOT_COLOUR,
                      back.pixel(x, y) == engine::DOT_COLOUR);
        }
    }
    // Each pair of x % 256 and y % 256 occurs, so there are at least 65,536 colours.
    const QImage photograph =
        painted(770, 580, [](int x, int y) { return qRgb(x % 256, y % 256, (x * y) % 256); });
    const engine::EncodedBmp photo = engine::encodeMap(photograph, {engine::DOT_COLOUR});
    EXPECT_EQ(photo.form, BmpForm::Rgb24);
    EXPECT_EQ(loadedByTheQuiz(photo.bytes), photograph);
}

// The bundled maps: drawn with antialiasing, reduced to a palette and written as RLE8, about
// a tenth of their 24-bit size, every dot where it was.
TEST(Bmp, BundledMapsAreSmallWithTheirDots) {
    for (const char* name : {"slepamapa.bmp", "cela.bmp"}) {
        const QString path = QStringLiteral(KOLVARA_SOURCE_DIR "/data/slovensko/") + name;
        toolkit::Bitmap bitmap;
        bitmap.loadFromFile(path);
        const QImage reduced = engine::reduceColours(bitmap.image(), {engine::DOT_COLOUR});
        const engine::EncodedBmp bmp = encodeBmp(reduced);
        EXPECT_EQ(bmp.form, BmpForm::Rle8) << name;
        EXPECT_LT(bmp.bytes.size(), 150'000) << name;
        const QImage back = loadedByTheQuiz(bmp.bytes);
        // Writing loses nothing; whatever differs from the bundled file was changed by
        // reduceColours.
        EXPECT_EQ(back, reduced) << name;
        int changed = 0;
        for (int y = 0; y < back.height(); ++y) {
            for (int x = 0; x < back.width(); ++x) {
                const QRgb before = bitmap.image().pixel(x, y);
                ASSERT_EQ(before == engine::DOT_COLOUR, back.pixel(x, y) == engine::DOT_COLOUR);
                // Counted for the printed line below; no check limits it.
                changed += before != back.pixel(x, y) ? 1 : 0;
            }
        }
        std::printf(
            "%s: %lld bytes as RLE8, %lld as 24-bit; %d of %d pixels took a nearby colour\n", name,
            static_cast<long long>(bmp.bytes.size()),
            static_cast<long long>(encodeBmp(bitmap.image()).bytes.size()), changed,
            back.width() * back.height());
    }
}

} // namespace

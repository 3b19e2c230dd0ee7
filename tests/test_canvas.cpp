// SPDX-License-Identifier: GPL-3.0-or-later
// Markers and pictures on the map canvas, pixel for pixel.
#include "atlas/mapa.h"
#include "atlas/mesto.h"
#include "support/data_folder.h"
#include "toolkit/errors.h"

#include <gtest/gtest.h>

namespace {

using toolkit::Color;

// What a marker at (x, y) must leave at (px, py): border, fill, or untouched.
Color expectedAt(int x, int y, int px, int py, Color fill, Color background) {
    // Ten pixels each way, but not centred on the point: for x = 100 the columns run from 95 to
    // 104, five to the left and four to the right.
    const bool inside = px >= x - 5 && px <= x + 4 && py >= y - 5 && py <= y + 4;
    if (!inside)
        return background;
    // Means something only after the test for inside, since px == x - 5 alone also holds for
    // pixels far above or below the marker.
    const bool border = px == x - 5 || px == x + 4 || py == y - 5 || py == y + 4;
    return border ? FARBA_OKRAJ : fill;
}

void expectMarker(const toolkit::Canvas& c, int x, int y, Color fill, Color background) {
    // Looks three pixels past the marker on the left and top and four on the right and bottom, to
    // catch paint that spills over. The range is clamped to the canvas, so a marker at (0, 0) is
    // checked from 0 to 8. The assertion leaves this helper at the first bad pixel, which gives
    // one message instead of hundreds.
    for (int py = std::max(0, y - 8); py <= std::min(c.height() - 1, y + 8); ++py)
        for (int px = std::max(0, x - 8); px <= std::min(c.width() - 1, x + 8); ++px)
            ASSERT_EQ(c.pixel(px, py), expectedAt(x, y, px, py, fill, background))
                << "at " << px << "," << py;
}

TEST(Znacka, IsTenByTenWithDarkRedBorderInEachColour) {
    for (Color fill : {FARBA_ZLTA, FARBA_ZELENA, FARBA_CERVENA}) {
        // A new canvas for each colour, so that a marker that failed to draw cannot pass on the
        // border left by the one before.
        toolkit::Canvas c(SIRKA_MAPY, VYSKA_MAPY);
        PRIPRAVPLOCHU(c);
        TMesto(100, 50, "Nitra", &c).KRESLIBOD(fill);
        expectMarker(c, 100, 50, fill, toolkit::clWhite);
    }
    // The values are pinned as RGB because the marker checks compare against these same constants
    // and would pass whatever they held.
    EXPECT_EQ(toolkit::toQRgb(FARBA_ZELENA), 0xFF00FF00u); // pure green, not a darker named one
    EXPECT_EQ(toolkit::toQRgb(FARBA_OKRAJ), 0xFF800000u);
    EXPECT_EQ(toolkit::toQRgb(FARBA_ZLTA), 0xFFFFFF00u);
    EXPECT_EQ(toolkit::toQRgb(FARBA_CERVENA), 0xFFFF0000u);
}

TEST(Znacka, LaterMarkerCoversEarlierAndEdgesClip) {
    toolkit::Canvas c(SIRKA_MAPY, VYSKA_MAPY);
    PRIPRAVPLOCHU(c);
    TMesto mesto(0, 0, "Roh", &c);
    mesto.KRESLIBOD(FARBA_ZLTA);
    mesto.KRESLIBOD(FARBA_CERVENA);
    expectMarker(c, 0, 0, FARBA_CERVENA, toolkit::clWhite); // only (0,0)..(4,4) visible
    TMesto(769, 579, "Kút", &c).KRESLIBOD(FARBA_ZELENA);
    expectMarker(c, 769, 579, FARBA_ZELENA, toolkit::clWhite);
    // A deep copy with pixels of its own, which later drawing on the canvas cannot change.
    const QImage pred = c.image().copy();
    TMesto(-100, 9000, "Preč", &c).KRESLIBOD(FARBA_ZELENA); // wholly outside: nothing
    // INT32_MIN - 5 and INT32_MAX + 4 do not fit in 32 bits, so these two points show that a
    // marker's corners do not wrap round onto the canvas.
    TMesto(INT32_MIN, INT32_MAX, "Ďaleko", &c).KRESLIBOD(FARBA_ZELENA);
    TMesto(INT32_MAX, INT32_MIN, "Ďaleko", &c).KRESLIBOD(FARBA_ZELENA);
    EXPECT_EQ(c.image(), pred);
}

// Until something but a whole-canvas fill is drawn, the canvas is one colour with no pixels of
// its own (the blank map covers it at start-up); its pixels are that colour all the same.
TEST(Plocha, OneColourWithoutPixelsUntilDrawnOn) {
    toolkit::Canvas c(SIRKA_MAPY, VYSKA_MAPY);
    EXPECT_EQ(c.uniformColor(), toolkit::clWhite);
    PRIPRAVPLOCHU(c);
    EXPECT_EQ(c.uniformColor(), toolkit::clWhite);
    EXPECT_EQ(c.pixel(0, 0), toolkit::clWhite);
    EXPECT_EQ(c.pixel(769, 579), toolkit::clWhite);
    TMesto(100, 50, "Nitra", &c).KRESLIBOD(FARBA_ZLTA);
    EXPECT_FALSE(c.uniformColor());
    expectMarker(c, 100, 50, FARBA_ZLTA, toolkit::clWhite);
    c.brush.color = FARBA_CERVENA;
    // Covering everything takes the canvas back to a single colour, even though a marker had been
    // drawn on it.
    c.fillRect(-5, -5, 9000, 9000); // the whole canvas, and more
    EXPECT_EQ(c.uniformColor(), FARBA_CERVENA);
    QImage red(SIRKA_MAPY, VYSKA_MAPY, QImage::Format_RGB32);
    red.fill(toolkit::toQRgb(FARBA_CERVENA));
    EXPECT_EQ(c.image(), red); // made when asked for
    // Asking for the image gave the canvas pixels of its own, so it no longer reports one colour
    // although every pixel is still red. The check of the colour therefore has to come before the
    // call to image().
    EXPECT_FALSE(c.uniformColor());
}

TEST(Mapa, PictureIsCopiedUnscaledAndClipped) {
    DataFolder folder;
    // One picture is larger than the map and the other smaller, to show both the clipping and the
    // part left uncovered.
    folder.writeMap("velka.bmp", QColor(10, 20, 30), 900, 700);
    folder.writeMap("mala.bmp", QColor(40, 50, 60), 100, 80);
    toolkit::Bitmap velka, mala;
    NACITAJMAPU(velka, "velka.bmp");
    NACITAJMAPU(mala, "mala.bmp");
    toolkit::Canvas c(SIRKA_MAPY, VYSKA_MAPY);
    PRIPRAVPLOCHU(c);
    TMesto(50, 50, "Nitra", &c).KRESLIBOD(FARBA_CERVENA);
    ZOBRAZMAPU(c, &velka); // wipes the marker
    EXPECT_EQ(c.pixel(50, 50), toolkit::rgbToColor(10, 20, 30));
    EXPECT_EQ(c.pixel(769, 579), toolkit::rgbToColor(10, 20, 30));
    ZOBRAZMAPU(c, &mala); // leaves the rest as it was
    // (99, 79) is the last pixel of the 100 by 80 picture; one column further the big picture
    // still shows, so nothing was stretched.
    EXPECT_EQ(c.pixel(99, 79), toolkit::rgbToColor(40, 50, 60));
    EXPECT_EQ(c.pixel(100, 79), toolkit::rgbToColor(10, 20, 30));
    // A null pointer and an empty bitmap both draw nothing, so the small picture is still there.
    ZOBRAZMAPU(c, nullptr);
    toolkit::Bitmap prazdna;
    ZOBRAZMAPU(c, &prazdna);
    EXPECT_EQ(c.pixel(0, 0), toolkit::rgbToColor(40, 50, 60));
}

TEST(Mapa, BadPicturesRaiseErrorsNamingTheFileAndStayEmpty) {
    DataFolder folder;
    folder.write("text.bmp", "toto nie je obrázok");
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::red);
    // PNG data under a .bmp name: the contents must decide, not the suffix.
    ASSERT_TRUE(png.save(folder.path("obrazok.bmp"), "PNG"));
    toolkit::Bitmap b;
    EXPECT_THROW(
        {
            try {
                NACITAJMAPU(b, "chyba.bmp");
            } catch (const toolkit::FileOpenError& e) {
                EXPECT_TRUE(e.message().contains("chyba.bmp")) << e.what();
                // Rethrown so that EXPECT_THROW still sees the exception after its message has
                // been checked.
                throw;
            }
        },
        toolkit::FileOpenError);
    for (const char* name : {"text.bmp", "obrazok.bmp"}) {
        try {
            NACITAJMAPU(b, name);
            // Unlike FAIL(), this does not return, so the second file is tried even if the first
            // was accepted.
            ADD_FAILURE() << name << " was accepted";
        } catch (const toolkit::ImageError& e) {
            EXPECT_TRUE(e.message().contains(name)) << e.what();
            EXPECT_TRUE(e.message().contains("BMP")) << e.what();
        }
        // The same bitmap serves every attempt, and each failed load must leave it empty.
        EXPECT_TRUE(b.empty());
    }
}

} // namespace

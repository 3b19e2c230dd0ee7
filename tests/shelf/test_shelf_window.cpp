// SPDX-License-Identifier: GPL-3.0-or-later
// Each quiz of the shelf opened in the real window, as its menu entry starts it in its folder.
#include "shelf_list.h"
#include "support/window_fixture.h"

#include "atlas/body_reader.h"
#include "atlas/mapa.h"
#include "window/stav_hry.h"

#include <QFile>
#include <QImage>

namespace {

class ShelfWindow : public WindowTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShelfWindow, OpensWithNoMessageAndEveryPlaceInTheList) {
    const QString from =
        shelfSourcePath(QStringLiteral("data/") + QString::fromStdString(GetParam()));
    for (const char* name : {"body.txt", "slepamapa.bmp", "cela.bmp"}) {
        const QString file = QString::fromLatin1(name);
        ASSERT_TRUE(QFile::copy(from + "/" + file, folder.path(file))) << name;
    }
    TTabulkaMiest places;
    ASSERT_FALSE(NACITAJBODY(places, QFile::encodeName(from + "/body.txt").toStdString(), nullptr));
    open();
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join("\n").toStdString();
    EXPECT_EQ(form->ListBox1->count(), int(places.size()));
    EXPECT_EQ(POLEM.size(), places.size());
    ASSERT_TRUE(CELA && !CELA->empty());
    // The blank map is shown as it is in the folder, not the white of a map that did not load.
    const QImage blank(from + "/slepamapa.bmp");
    for (const QPoint at :
         {QPoint(0, 0), QPoint(SIRKA_MAPY / 2, VYSKA_MAPY / 2),
          QPoint(SIRKA_MAPY - 1, VYSKA_MAPY - 1), QPoint(places[0]->X, places[0]->Y)})
        EXPECT_EQ(pixel(at.x(), at.y()), mapColor(blank.pixel(at))) << at.x() << "," << at.y();
}

// A student finding each asked place by a click on its dot, in an inset's box too (Reykjavík,
// Vatikán, the towns of the Ruhr and of Upper Silesia): every click is judged right.
TEST_P(ShelfWindow, EveryAskedPlaceIsFoundByAClickOnItsDot) {
    const QString from =
        shelfSourcePath(QStringLiteral("data/") + QString::fromStdString(GetParam()));
    for (const char* name : {"body.txt", "slepamapa.bmp", "cela.bmp"})
        ASSERT_TRUE(QFile::copy(from + "/" + name, folder.path(QString::fromLatin1(name))));
    open();
    click(form->Button2);
    const std::size_t asked = POLEM.size();
    for (std::size_t round = 0; round < asked && !form->Label1->text().isEmpty(); ++round) {
        const TMesto& target = *POLEM[HLADANE];
        const QString name = QString::fromUtf8(target.NAZOV);
        ASSERT_EQ(form->Label1->text(), name);
        clickMap(target.X, target.Y);
        ASSERT_EQ(form->Label10->text(), name + " - DOBRE") << target.X << "," << target.Y;
    }
}

INSTANTIATE_TEST_SUITE_P(Shelf, ShelfWindow, ::testing::ValuesIn(shelfFolders()), shelfTestName);

} // namespace

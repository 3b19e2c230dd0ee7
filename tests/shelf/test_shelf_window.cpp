// Each quiz of the shelf opened in the real window, as its menu entry starts it in its folder.
#include "shelf_list.h"
#include "support/window_fixture.h"

#include "atlas/body_reader.h"
#include "window/stav_hry.h"

#include <QFile>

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
    // The blank map is shown, not the white of a map that did not load.
    const auto& first = *places.front();
    EXPECT_NE(pixel(first.X, first.Y), toolkit::clWhite);
}

INSTANTIATE_TEST_SUITE_P(Shelf, ShelfWindow, ::testing::ValuesIn(shelfFolders()), shelfTestName);

} // namespace

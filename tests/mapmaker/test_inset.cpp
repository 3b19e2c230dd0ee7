// SPDX-License-Identifier: GPL-3.0-or-later
// make --inset: a far-off part (Iceland) and a crowded one (London) in framed boxes of the
// picture at scales of their own, their places clicked there.
#include "mapmaker_run.h"

#include "engine/geo/blank_map.h"
#include "engine/picture/full_map.h"
#include "engine/picture/map_context.h"

#include "atlas/body_reader.h"
#include "atlas/zistibod.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Dublin, Belfast, Edinburgh and Cardiff on the main map; Reykjavík off it, London and
// Greenwich too close to tell apart at its scale.
const char* const PLACES = "Dublin\nReykjavík\nLondýn\t51.5085\t-0.1257\nBelfast\nEdinburgh\n"
                           "Greenwich\t51.4769\t-0.0005\nCardiff\n";
const char* const LONDON = "51.40,-0.30,51.60,0.10@top-right:110x90";

ToolRun make(DataFolder& folder, const QStringList& insets, const QString& out = "out") {
    folder.write("places.txt", PLACES);
    QStringList args = {
        "make",      "--places", folder.path("places.txt"), "--area", "GB,IE,IS", "--fit", "places",
        "--largest", "--out",    folder.path(out)};
    for (const QString& inset : insets)
        args << "--inset" << inset;
    return runMapmaker(args);
}

// The box of each inset as the recipe keeps it: the corner and the size.
std::vector<QRect> boxesOf(const QString& recipe) {
    std::vector<QRect> boxes;
    static const QRegularExpression line(QStringLiteral("^výrez: .*@([a-z-]+):(\\d+)x(\\d+)$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromUtf8(bytesOf(recipe))); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QSize size(m.captured(2).toInt(), m.captured(3).toInt());
        const QString corner = m.captured(1);
        const int x = corner.endsWith(QLatin1String("left")) ? 6 : 770 - 6 - size.width();
        const int y = corner.startsWith(QLatin1String("top")) ? 6 : 580 - 6 - size.height();
        boxes.emplace_back(QPoint(x, y), size);
    }
    return boxes;
}

TEST(Inset, PlacesInAnInsetAreClickedInItsFramedBox) {
    DataFolder folder;
    // Iceland where the scale bar would go first.
    const ToolRun run = make(folder, {"IS@bottom-left", LONDON});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("bez chýb a varovaní"))) << run.out.toStdString();
    const std::vector<QRect> boxes = boxesOf(folder.path("out/kviz.txt"));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].bottomLeft(), QPoint(6, 580 - 7));
    EXPECT_EQ(boxes[1], QRect(770 - 6 - 110, 6, 110, 90));

    TTabulkaMiest table;
    ASSERT_FALSE(
        NACITAJBODY(table, QFile::encodeName(folder.path("out/body.txt")).toStdString(), nullptr));
    ASSERT_EQ(table.size(), 7u);
    // Which box each place lies in, in the list's order; -1 the main map.
    const std::vector<int> inBox = {-1, 0, 1, -1, -1, 1, -1};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const TMesto& c = *table[i];
        const QRect marker(c.X - 5, c.Y - 5, 10, 10);
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            if (int(b) == inBox[i])
                EXPECT_TRUE(boxes[b].adjusted(1, 1, -1, -1).contains(QPoint(c.X, c.Y))) << c.NAZOV;
            else
                EXPECT_FALSE(boxes[b].intersects(marker)) << c.NAZOV << " under box " << b;
        }
        // A click on the dot in the box finds the place: it is no longer under another.
        EXPECT_EQ(ZISTIBOD(table, c.X, c.Y), static_cast<std::int32_t>(i)) << c.NAZOV;
        EXPECT_EQ(ZISTIBOD(table, c.X + DOSAH_KLIKU, c.Y - DOSAH_KLIKU),
                  static_cast<std::int32_t>(i))
            << c.NAZOV;
    }
    // London and Greenwich a dot's width apart at least inside their box.
    EXPECT_GT(std::abs(table[2]->X - table[5]->X) + std::abs(table[2]->Y - table[5]->Y),
              2 * DOSAH_KLIKU + 1);

    for (const char* name : {"slepamapa.bmp", "cela.bmp"}) {
        const QImage map(folder.path(QStringLiteral("out/") + name));
        ASSERT_EQ(map.size(), QSize(770, 580)) << name;
        for (const QRect& box : boxes) {
            int frame = 0;
            for (int x = box.left(); x <= box.right(); ++x) {
                frame += map.pixel(x, box.top()) == engine::INSET_FRAME;
                frame += map.pixel(x, box.bottom()) == engine::INSET_FRAME;
            }
            for (int y = box.top() + 1; y < box.bottom(); ++y) {
                frame += map.pixel(box.left(), y) == engine::INSET_FRAME;
                frame += map.pixel(box.right(), y) == engine::INSET_FRAME;
            }
            EXPECT_EQ(frame, 2 * (box.width() + box.height()) - 4) << name;
            // The frame line is the box's edge alone.
            EXPECT_NE(map.pixel(box.left() + 1, box.top() + 1), engine::INSET_FRAME) << name;
            EXPECT_NE(map.pixel(box.right() + 1, box.center().y()), engine::INSET_FRAME) << name;
        }
    }
    // The full map: the names of the main map keep off the boxes, those of an inset stay in
    // it: the full map differs from the blank one in a box only where the box's names are.
    const QImage blank(folder.path("out/slepamapa.bmp"));
    const QImage full(folder.path("out/cela.bmp"));
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        bool named = false;
        for (int y = 0; y < 580; ++y) {
            for (int x = 0; x < 770; ++x) {
                const bool inside = boxes[b].adjusted(1, 1, -1, -1).contains(x, y);
                const bool near = boxes[b].adjusted(-1, -1, 1, 1).contains(x, y);
                const bool text = full.pixel(x, y) == engine::NAME_COLOUR &&
                                  blank.pixel(x, y) != engine::NAME_COLOUR;
                named = named || (inside && text);
                // The scale bar and the neighbours' names keep off the boxes too.
                if (near) {
                    ASSERT_NE(full.pixel(x, y), engine::SCALE_COLOUR) << x << ", " << y;
                    ASSERT_NE(full.pixel(x, y), engine::NEIGHBOUR_NAME_COLOUR) << x << ", " << y;
                }
                if (near && !inside) {
                    ASSERT_FALSE(text)
                        << "a name on the frame of box " << b << " at " << x << ", " << y;
                }
            }
        }
        EXPECT_TRUE(named) << "box " << b;
    }
    // There is a scale bar, elsewhere.
    int scale = 0;
    for (int y = 0; y < 580; ++y) {
        for (int x = 0; x < 770; ++x)
            scale += full.pixel(x, y) == engine::SCALE_COLOUR;
    }

    EXPECT_GT(scale, 50);

    // The recipe makes the very same files again.
    const ToolRun again =
        runMapmaker({"make", "--from", folder.path("out/kviz.txt"), "--out", folder.path("b")});
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    for (const char* name : {"body.txt", "slepamapa.bmp", "cela.bmp", "kviz.txt"})
        EXPECT_EQ(bytesOf(folder.path(QStringLiteral("b/") + name)),
                  bytesOf(folder.path(QStringLiteral("out/") + name)))
            << name;
}

// What --inset does not take: said in Slovak, and nothing written.
TEST(Inset, BadInsetsAreRefusedClearly) {
    struct Case {
        QStringList insets;
        int status;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"IS@middle"}, 2, "--inset „IS@middle“: čakám ÚZEMIE[@ROH[:ŠÍRKAxVÝŠKA]]"},
        {{"@top-left"}, 2, "čakám ÚZEMIE[@ROH"},
        {{"IS@top-left:20x20"}, 2, "rozmer výrezu je od 40 × 40 do 385 × 290"},
        {{"91,0,92,1"}, 2, "obdĺžnik sú dva protiľahlé rohy"},
        {{"Atlantída"}, 1, "--inset „Atlantída“: "},
        {{"DE@bottom-left"}, 1, "--inset „DE@bottom-left“: Nemecko nie je časť územia mapy"},
        // A box over a place of the main map would hide it.
        {{"IS@top-left:385x290"}, 1, "leží na mape pod výrezom „Island“"},
    };
    for (const Case& c : cases) {
        DataFolder folder;
        const ToolRun run = make(folder, c.insets);
        EXPECT_EQ(run.status, c.status) << c.insets.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(folder.path("out/body.txt")));
    }
    DataFolder folder;
    folder.write("sk.txt", "> SK\n17 48\n22 48\n22 49.5\n17 49.5\n");
    const ToolRun outlines =
        runMapmaker({"make", "--places", folder.path("sk.txt"), "--country", folder.path("sk.txt"),
                     "--inset", "SK", "--out", folder.path("out")});
    EXPECT_EQ(outlines.status, 2);
    EXPECT_TRUE(outlines.err.contains(QStringLiteral("--inset kreslí z dodaných údajov")))
        << outlines.err.toStdString();
}

} // namespace

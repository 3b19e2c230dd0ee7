// The bundled folder data/slovensko: made from the committed sources, every point on its
// dot, and nothing for the checker to report.
#include "engine/render.h"
#include "mapmaker_run.h"

#include "atlas/body_reader.h"
#include "atlas/zistibod.h"

#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

const QString BUNDLED = sourcePath(QStringLiteral("data/slovensko"));

QByteArray contents(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(BundledMap, IsWhatTheMapMakerMakesFromTheSources) {
    DataFolder out;
    const QString sources = sourcePath(QStringLiteral("data/sources/"));
    const ToolRun run = runMapmaker(
        {"make", "--places", sources + "places.tsv", "--country", sources + "country.txt",
         "--neighbours", sources + "neighbours.txt", "--regions", sources + "regions.txt",
         "--rivers", sources + "rivers.txt", "--out", out.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    for (const char* name : {"body.txt", "slepamapa.bmp", "cela.bmp"}) {
        const QString file = QString::fromLatin1(name);
        EXPECT_TRUE(contents(out.path(file)) == contents(BUNDLED + "/" + file))
            << name << " differs from data/slovensko; run scripts/make-bundled-map.sh";
    }
}

// What the player sees is what a click accepts: the click zone round each point is all
// dot, and the ring just outside it holds dot colour only where another city's zone is.
TEST(BundledMap, EveryPointLiesOnItsDot) {
    TTabulkaMiest table;
    const std::string body = QFile::encodeName(BUNDLED + "/body.txt").toStdString();
    ASSERT_FALSE(NACITAJBODY(table, body, nullptr));
    ASSERT_GT(table.size(), 10u);
    const auto inAnotherZone = [&](const TMesto& self, int x, int y) {
        for (const auto& other : table) {
            if (other.get() != &self && std::abs(other->X - x) <= DOSAH_KLIKU &&
                std::abs(other->Y - y) <= DOSAH_KLIKU)
                return true;
        }
        return false;
    };
    for (const char* picture : {"slepamapa.bmp", "cela.bmp"}) {
        QImageReader reader(BUNDLED + "/" + picture, "bmp");
        const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), QSize(770, 580)) << picture;
        for (const auto& city : table) {
            constexpr int ring = DOSAH_KLIKU + 1;
            for (int dy = -ring; dy <= ring; ++dy) {
                for (int dx = -ring; dx <= ring; ++dx) {
                    const int x = city->X + dx;
                    const int y = city->Y + dy;
                    const bool dot = image.pixel(x, y) == engine::DOT_COLOUR;
                    if (std::abs(dx) <= DOSAH_KLIKU && std::abs(dy) <= DOSAH_KLIKU) {
                        EXPECT_TRUE(dot)
                            << picture << " " << city->NAZOV << " at " << x << "," << y;
                    } else if (dot) {
                        EXPECT_TRUE(inAnotherZone(*city, x, y))
                            << picture << " " << city->NAZOV << ": dot colour at " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(BundledMap, CheckerFindsNothing) {
    const ToolRun run = runMapmaker({"check", BUNDLED});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.findings().isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("bez chýb a varovaní"))) << run.out.toStdString();
}

} // namespace

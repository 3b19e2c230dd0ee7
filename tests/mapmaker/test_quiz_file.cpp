// SPDX-License-Identifier: GPL-3.0-or-later
// make --out NAME.kolvara and check NAME.kolvara: the one file, what it holds, and the
// checker's word on a file that is not a quiz.
#include "mapmaker_run.h"

#include "engine/quiz/quiz_archive.h"

#include "atlas/body_reader.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(QuizFile, MakeWritesOneFileThatCheckPassesAndTheQuizReads) {
    DataFolder folder;
    const QStringList make = {"make",           "--area", "Trnavský kraj",        "--select",
                              "district-seats", "--out",  "Trnavský kraj.kolvara"};
    const ToolRun made = runMapmaker(make, folder.path());
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"Trnavský kraj.kolvara"});
    EXPECT_TRUE(made.out.contains("zapísaný súbor Trnavský kraj.kolvara"));

    const engine::ArchiveRead read = engine::readQuizFile(folder.path("Trnavský kraj.kolvara"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_GE(read.entries.size(), 3u);
    // The quiz's own reader on body.txt: the district seats of the region, Trnava among them.
    const QByteArray body = read.entries[0].bytes;
    EXPECT_TRUE(body.contains("Trnava\n")) << body.constData();
    EXPECT_TRUE(read.entries[1].bytes.startsWith("BM"));

    const ToolRun checked = runMapmaker({"check", "Trnavský kraj.kolvara"}, folder.path());
    EXPECT_EQ(checked.status, 0) << checked.out.toStdString();
    EXPECT_TRUE(checked.findings().isEmpty()) << checked.out.toStdString();

    // A second make keeps the file unless forced.
    const QByteArray first = [&] {
        QFile f(folder.path("Trnavský kraj.kolvara"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const ToolRun again = runMapmaker(make, folder.path());
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains("súbor Trnavský kraj.kolvara už existuje; prepíše sa len s "
                                   "--force"))
        << again.err.toStdString();
    QFile kept(folder.path("Trnavský kraj.kolvara"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), first);
    EXPECT_EQ(runMapmaker(make + QStringList{"--force"}, folder.path()).status, 0);
}

TEST(QuizFile, CheckRefusesAFileThatIsNoQuizAndFindsFaultsInside) {
    DataFolder folder;
    folder.write("zly.kolvara", "Bratislava\n1 2\n");
    const ToolRun broken = runMapmaker({"check", "zly.kolvara"}, folder.path());
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.findings(),
              QStringList{"CHYBA: Súbor zly.kolvara nie je kvíz Kolvara: nie je to archív ZIP "
                          "alebo je neúplný."});

    // A sound archive whose body.txt has a fault: the checker's finding, as for a folder.
    folder.write("body.txt", "Bratislava\n100 200\nTrnava\n3x0 200\n");
    folder.writeMaps();
    ASSERT_EQ(engine::packQuizFolder(folder.path(), folder.path("chyba.kolvara")), QString());
    const ToolRun faulty = runMapmaker({"check", "chyba.kolvara"}, folder.path());
    EXPECT_EQ(faulty.status, 1) << faulty.out.toStdString();
    EXPECT_TRUE(faulty.out.contains("CHYBA: body.txt: v zázname 2 nie sú súradnice"))
        << faulty.out.toStdString();

    const ToolRun fix = runMapmaker({"check", "--fix", "chyba.kolvara"}, folder.path());
    EXPECT_EQ(fix.status, 2);
}

} // namespace

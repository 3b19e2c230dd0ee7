// SPDX-License-Identifier: GPL-3.0-or-later
// The opener: what a double click on a quiz file adds to the quiz's own start-up, and the
// quiz chooser with the shelf's quizzes shown. The opener is run as the desktop runs it,
// as its own process; the quiz it starts is a program that ends at once, so that the
// figure is the opener's alone (its start, the check, the unpacking and the start of the
// quiz), which comes before the quiz's own start-up and adds to it.
#include "opener/chooser_window.h"
#include "opener/shelf.h"

#include "engine/quiz/quiz_archive.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

struct Setup {
    QTemporaryDir dir;
    QString file;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

    Setup() {
        file = dir.filePath(QStringLiteral("Slovensko.kolvara"));
        if (!engine::packQuizFolder(QStringLiteral(KOLVARA_SOURCE_DIR "/data/slovensko"), file)
                 .isEmpty())
            std::abort();
        // A quiz that ends at once, found on PATH as the real one is.
        QDir(dir.path()).mkdir(QStringLiteral("bin"));
        QFile::link(QStringLiteral("/bin/true"), dir.filePath(QStringLiteral("bin/kolvara")));
        environment.insert(QStringLiteral("PATH"), dir.filePath(QStringLiteral("bin")) +
                                                       QLatin1Char(':') +
                                                       environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           dir.filePath(QStringLiteral("config")));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void runOpener(const QString& cache) {
    QProcess opener;
    QProcessEnvironment environment = setup().environment;
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    opener.setProcessEnvironment(environment);
    opener.start(QStringLiteral(KOLVARA_OPENER), {setup().file});
    if (!opener.waitForFinished(10000) || opener.exitCode() != 0) {
        std::fprintf(stderr, "kolvara-otvor failed: %s\n",
                     opener.readAllStandardError().constData());
        std::abort();
    }
}

// The first open of a file: checked and unpacked into an empty cache.
void BM_OpenQuizFile_first(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir cache;
        state.ResumeTiming();
        runOpener(cache.path());
    }
}
BENCHMARK(BM_OpenQuizFile_first)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file again: found unpacked.
void BM_OpenQuizFile_again(benchmark::State& state) {
    QTemporaryDir cache;
    runOpener(cache.path());
    for (auto _ : state)
        runOpener(cache.path());
}
BENCHMARK(BM_OpenQuizFile_again)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: starting a program that ends at once, as starting the quiz directly costs.
void BM_StartProgram_floor(benchmark::State& state) {
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral("/bin/true"), {});
        process.waitForFinished(10000);
    }
}
BENCHMARK(BM_StartProgram_floor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The chooser built with every shelf quiz and its picture, shown and painted.
void BM_ChooserShown(benchmark::State& state) {
    const QString list = QStringLiteral(KOLVARA_SOURCE_DIR "/data/shelf.tsv");
    const auto shelfSize = static_cast<int>(opener::readShelf(list).size());
    if (shelfSize == 0)
        std::abort();
    for (auto _ : state) {
        opener::ChooserWindow chooser(opener::readShelf(list), {});
        chooser.show();
        QApplication::processEvents();
        const QPixmap painted = chooser.grab();
        benchmark::DoNotOptimize(painted);
        if (chooser.shelfList()->count() != shelfSize)
            std::abort();
    }
}
BENCHMARK(BM_ChooserShown)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

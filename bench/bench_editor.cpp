// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz editor in process, on Qt's offscreen platform: opening a large photograph of a
// map, an edit among 500 places with the map redrawn, an edit among 2,000 with the findings,
// and saving 500 places with the full map's label placement. The floor opens the same JPEG in a
// bare QLabel.
#include "bench_data.h"
#include "editor/editor_window.h"
#include "editor/map_view.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// A 4000 × 3000 JPEG that does not compress to nothing: a gradient with a fine grid and text.
const QString& largeJpeg() {
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        QImage picture(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = qRgb(x * 255 / 4000, y * 255 / 3000, (x ^ y) & 0xFF);
        }
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        for (int k = 0; k < 4000; k += 37)
            painter.drawLine(k, 0, 4000 - k, 3000);
        painter.end();
        path = dir.filePath(QStringLiteral("mapa.jpg"));
        if (!picture.save(path, "JPEG", 90)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::abort();
        }
    }
    return path;
}

std::unique_ptr<editor::EditorWindow> quietWindow() {
    auto window = std::make_unique<editor::EditorWindow>();
    window->dialogs.ask = [](const QString&, QMessageBox::StandardButtons) {
        return QMessageBox::Save;
    };
    window->dialogs.tell = [](const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        std::abort();
    };
    return window;
}

// Open, fit and show: the window's first paint of the map.
void BM_Editor_OpenJpeg4000x3000(benchmark::State& state) {
    const QString path = largeJpeg();
    for (auto _ : state) {
        auto window = quietWindow();
        window->show();
        window->openPicture(path);
        window->map()->repaint();
        benchmark::DoNotOptimize(window->quiz().blankMap().constBits());
        state.PauseTiming();
        window->quiz().markSaved();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Editor_OpenJpeg4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Qt's own floor: the same file read and shown in a label.
void BM_Floor_OpenJpeg4000x3000(benchmark::State& state) {
    const QString path = largeJpeg();
    for (auto _ : state) {
        QLabel label;
        label.setPixmap(QPixmap::fromImage(QImage(path)));
        label.show();
        label.repaint();
    }
}
BENCHMARK(BM_Floor_OpenJpeg4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bundled quiz of Slovakia opened: read, dots lifted, its full map compared with what
// the names make (one label placement), shown.
void BM_Editor_OpenBundledQuiz(benchmark::State& state) {
    const QString folder = bench::bundledMapFolder();
    if (folder.isEmpty()) {
        state.SkipWithError("no bundled map in the source tree");
        return;
    }
    for (auto _ : state) {
        auto window = quietWindow();
        window->show();
        window->openFolder(folder);
        window->map()->repaint();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Editor_OpenBundledQuiz)->Unit(benchmark::kMillisecond)->UseRealTime();

// A window on a picture with n generated places.
std::unique_ptr<editor::EditorWindow> windowWithPlaces(long n) {
    auto window = quietWindow();
    window->show();
    QImage picture = bench::generateBlankMap().scaled(770, 580);
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mapa.png"));
    picture.save(path);
    window->openPicture(path);
    const bench::GeneratedCities cities = bench::generateCities(n);
    for (std::size_t i = 0; i < cities.names.size(); ++i) {
        window->quiz().addPlace(
            static_cast<int>(i),
            {cities.names[i], {cities.points[i].first % 770, cities.points[i].second % 580}});
    }
    window->refreshNow();
    QCoreApplication::processEvents();
    return window;
}

// Three edits, each with the map redrawn with every marker: add a place, move it one pixel,
// undo the move.
void BM_Editor_Edit500(benchmark::State& state) {
    auto window = windowWithPlaces(500);
    editor::Quiz& quiz = window->quiz();
    // The map alone (what an edit changes), or the whole window with the list of places.
    QWidget* repainted = state.range(0) ? static_cast<QWidget*>(window.get()) : window->map();
    for (auto _ : state) {
        quiz.addPlace(quiz.count(), {"Nové Mesto", {383, 287}});
        repainted->repaint();
        quiz.movePlace(quiz.count() - 1, {384, 287});
        repainted->repaint();
        quiz.undoStack()->undo();
        repainted->repaint();
        state.PauseTiming();
        quiz.undoStack()->undo();
        state.ResumeTiming();
    }
    quiz.markSaved();
}
BENCHMARK(BM_Editor_Edit500)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One edit among 2,000 places as the window thread does it when the teacher pauses: the
// place moved a pixel, every finding of the checker made again and listed, the map redrawn
// (the full map's names are placed on the worker). Target: under 16 ms, one frame.
void BM_Editor_EditWithFindings(benchmark::State& state) {
    auto window = windowWithPlaces(state.range(0));
    editor::Quiz& quiz = window->quiz();
    int step = 0;
    for (auto _ : state) {
        quiz.movePlace(0, quiz.place(0).pos + QPoint(++step % 2 ? 1 : -1, 0));
        window->refreshLive();
        window->map()->repaint();
    }
    quiz.markSaved();
}
BENCHMARK(BM_Editor_EditWithFindings)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A quiz folder of 20,000 places opened until the window has drawn its map, its list and its
// findings (the names go on the full map on the worker meanwhile), then one edit there as
// the window thread does it. Target: each within a second or two; the window stays usable.
const QString& folderOf20000(QString& error) {
    static QTemporaryDir dir;
    static const QString written = bench::writeDataFolder(dir.path(), 20000);
    error = written;
    static const QString path = dir.path();
    return path;
}

void BM_Editor_Open20000(benchmark::State& state) {
    QString error;
    const QString& folder = folderOf20000(error);
    if (!error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        auto window = quietWindow();
        window->show();
        window->openFolder(folder);
        window->refreshLive();
        window->repaint();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Editor_Open20000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Editor_EditAmong20000(benchmark::State& state) {
    QString error;
    const QString& folder = folderOf20000(error);
    if (!error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    auto window = quietWindow();
    window->show();
    window->openFolder(folder);
    editor::Quiz& quiz = window->quiz();
    int step = 0;
    for (auto _ : state) {
        quiz.movePlace(0, quiz.place(0).pos + QPoint(++step % 2 ? 1 : -1, 0));
        window->refreshLive();
        window->repaint();
    }
    quiz.markSaved();
}
BENCHMARK(BM_Editor_EditAmong20000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Save of n places (71 as the bundled map, 500): the full map's names placed again (one place moved
// each time), the two pictures encoded and the three files written.
void BM_Editor_Save(benchmark::State& state) {
    auto window = windowWithPlaces(state.range(0));
    QTemporaryDir out;
    window->dialogs.chooseFolder = [&] { return out.path(); };
    editor::Quiz& quiz = window->quiz();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        quiz.movePlace(0, quiz.place(0).pos + QPoint(++step % 2 ? 1 : -1, 0));
        state.ResumeTiming();
        if (!window->save())
            state.SkipWithError("save failed");
    }
    quiz.markSaved();
}
BENCHMARK(BM_Editor_Save)->Arg(71)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

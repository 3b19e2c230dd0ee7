// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz window in process, on Qt's offscreen platform: the cost of a right answer in
// find mode as the player makes it, and start-up at scale split into its parts.
#include "atlas/zistibod.h"
#include "bench_data.h"
#include "toolkit/error_dialog.h"
#include "toolkit/sorted_list.h"
#include "window/stav_hry.h"
#include "window/unit1.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Any error dialog in a benchmark means the run measures the wrong thing.
void bezDialogov() {
    toolkit::setErrorPrompt([](const QString& message) {
        std::fprintf(stderr, "error dialog: %s\n", qPrintable(message));
        std::abort();
        return toolkit::ErrorChoice::Terminate;
    });
}

// A data folder for n generated cities (on the bundled maps when there are some); n = 0
// is the bundled map itself, or 71 generated cities without it.
const QString& priecinok(long n) {
    static std::map<long, std::unique_ptr<QTemporaryDir>> hotove;
    static std::map<long, QString> cesty;
    auto it = cesty.find(n);
    if (it != cesty.end())
        return it->second;
    const QString bundled = bench::bundledMapFolder();
    if (n == 0 && !bundled.isEmpty())
        return cesty[n] = bundled;
    auto dir = std::make_unique<QTemporaryDir>();
    const QString error = bench::writeDataFolder(dir->path(), n == 0 ? 71 : n, bundled);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::abort();
    }
    QString path = dir->path();
    hotove[n] = std::move(dir);
    return cesty[n] = path;
}

// Counts the paint events a widget gets.
class Malovanie : public QObject {
public:
    int pocet = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++pocet;
        return false;
    }
};

// The window as the player has it: created in its data folder, shown and painted once.
std::unique_ptr<TForm1> otvor(const QString& folder, Malovanie* malovanie = nullptr) {
    QDir::setCurrent(folder);
    auto form = std::make_unique<TForm1>();
    if (malovanie)
        form->Image1->installEventFilter(malovanie);
    form->runCreate();
    form->show();
    while (malovanie && malovanie->pocet == 0)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return form;
}

// Leaves find mode's target on a city that a click at its point finds; on a dense map an
// earlier city may cover it, and that target is drawn again.
void klikatelnyCiel(TForm1& form) {
    form.Button2Click();
    for (int pokus = 0; pokus < 1000; ++pokus) {
        if (MACIEL() && ZISTIBOD(POLEM, POLEM[HLADANE]->X, POLEM[HLADANE]->Y) == HLADANE)
            return;
        NOVYCIEL();
    }
    std::fprintf(stderr, "no city can be clicked\n");
    std::abort();
}

bool spravne(const TForm1& form) {
    return form.Label10->text().endsWith(QStringLiteral(" - DOBRE"));
}

// A right answer in find mode: Image1MouseDown at the target's point, then `prekresli`
// repaints; each repetition times one answer, so the median is over answers.
template <typename Prekresli> void odpoved(benchmark::State& state, Prekresli prekresli) {
    bezDialogov();
    Malovanie malovanie;
    auto form = otvor(priecinok(0), &malovanie);
    klikatelnyCiel(*form);
    QCoreApplication::processEvents();
    int malovanePred = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (ZISTIBOD(POLEM, POLEM[HLADANE]->X, POLEM[HLADANE]->Y) != HLADANE)
            klikatelnyCiel(*form);
        QCoreApplication::processEvents();
        const TMesto& ciel = *POLEM[HLADANE];
        malovanePred = malovanie.pocet;
        state.ResumeTiming();

        form->Image1MouseDown(Qt::LeftButton, Qt::NoModifier, ciel.X, ciel.Y);
        prekresli(*form);

        state.PauseTiming();
        if (!spravne(*form) || malovanie.pocet == malovanePred) {
            state.SkipWithError("the click was not judged right, or the map was not repainted");
            break;
        }
        state.ResumeTiming();
    }
}

// The whole window painted at once, synchronously.
void BM_Response_repaint(benchmark::State& state) {
    odpoved(state, [](TForm1& form) { form.repaint(); });
}

// What the event loop does after the click: deliver the pending update requests, so only
// the parts that changed are painted.
void BM_Response_eventLoop(benchmark::State& state) {
    odpoved(state, [](TForm1&) { QCoreApplication::sendPostedEvents(); });
}

// From nothing to the window painted once, in process, for n generated cities: the
// window's creation (FormCreate with reading body.txt and filling the list), showing it
// and its first paint.
void BM_Start(benchmark::State& state) {
    bezDialogov();
    const QString& folder = priecinok(state.range(0));
    for (auto _ : state) {
        Malovanie malovanie;
        const auto from = Clock::now();
        auto form = otvor(folder, &malovanie);
        const auto to = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(to - from).count());
        form.reset();
        QCoreApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}

// The window's layout alone: the controls built from unit1.ui with their fonts, warm.
void BM_FormBuild(benchmark::State& state) {
    for (auto _ : state) {
        auto form = std::make_unique<TForm1>();
        benchmark::DoNotOptimize(form.get());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

// The same split: only FormCreate (no show, no paint).
void BM_FormCreate(benchmark::State& state) {
    bezDialogov();
    const QString& folder = priecinok(state.range(0));
    QDir::setCurrent(folder);
    for (auto _ : state) {
        auto form = std::make_unique<TForm1>();
        const auto from = Clock::now();
        form->runCreate();
        const auto to = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(to - from).count());
        form.reset();
        QCoreApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}

// Filling the sorted list alone, as FormCreate does it.
void BM_ListFill(benchmark::State& state) {
    const bench::GeneratedCities mesta = bench::generateCities(state.range(0));
    std::vector<QString> nazvy;
    for (const std::string& nazov : mesta.names)
        nazvy.push_back(QString::fromUtf8(nazov));
    for (auto _ : state) {
        toolkit::SortedList list;
        const auto from = Clock::now();
        list.beginUpdate();
        for (const QString& nazov : nazvy)
            list.addRow(nazov, nullptr);
        list.endUpdate();
        const auto to = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(to - from).count());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_Response_repaint)
    ->Iterations(1)
    ->Repetitions(300)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Response_eventLoop)
    ->Iterations(1)
    ->Repetitions(300)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Start)->Arg(100)->Arg(10'000)->Arg(100'000)->UseManualTime()->Iterations(3)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_FormBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormCreate)
    ->Arg(100)
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFill)
    ->Arg(100)
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

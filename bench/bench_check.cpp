// SPDX-License-Identifier: GPL-3.0-or-later
// The checker on crowded lists, as the editor runs it on every edit: places piled on one
// pixel, in small blocks, and a million over the whole picture. Targets: 10,000 places in a
// 20 × 20 block < 100 ms and < 50 MB of heap; a million in bounded memory. The time is that
// of a check after others on the same thread, as in the editor. And a folder with its
// full map, whose names are read off the picture.
#include "engine/quiz/check.h"

#include "bench_data.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <random>
#include <thread>

namespace {

// The heap in use and its peak, to give the checker's own memory apart from the process's.
std::atomic<std::size_t> heapNow{0};
std::atomic<std::size_t> heapPeak{0};

void* allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    const std::size_t now = heapNow += malloc_usable_size(p);
    std::size_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void release(void* p) noexcept {
    if (p == nullptr)
        return;
    heapNow -= malloc_usable_size(p);
    std::free(p);
}

// Places at random in a block of side × side pixels at the picture's middle; a side of 0
// spreads them over the whole picture.
std::vector<engine::Record> block(long n, int side) {
    std::mt19937 random(7);
    const int width = side > 0 ? side : 770;
    const int height = side > 0 ? side : 580;
    const int left = side > 0 ? 385 - side / 2 : 0;
    const int top = side > 0 ? 290 - side / 2 : 0;
    std::vector<engine::Record> out;
    out.reserve(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) {
        out.push_back({"Miesto " + std::to_string(k),
                       left + static_cast<int>(random() % static_cast<unsigned>(width)),
                       top + static_cast<int>(random() % static_cast<unsigned>(height))});
    }
    return out;
}

void BM_CheckCrowded(benchmark::State& state) {
    const std::vector<engine::Record> records =
        block(state.range(0), static_cast<int>(state.range(1)));
    // The heap of a first check on a fresh thread, with the tables the checker keeps for
    // the next one.
    std::size_t peak = 0;
    std::size_t findings = 0;
    std::thread([&] {
        const std::size_t before = heapNow.load();
        heapPeak = before;
        findings = engine::checkRecords(records).size();
        peak = heapPeak.load() - before;
    }).join();
    for (auto _ : state) {
        const std::vector<engine::Finding> out = engine::checkRecords(records);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["heap_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["lines"] = static_cast<double>(findings);
}
// A whole folder with its pictures: the names of the full map read off it and paired with
// the dots. 0: the shelf's map of Slovakia; n > 0: its full map with one pixel in n
// recoloured at random, a hostile picture; -1: 5,000 places at random on it, as many as are
// read. Target: < 50 ms and < 20 MB of heap each, < 500 ms for the 5,000.
void BM_CheckFullMap(benchmark::State& state) {
    const QString folder = bench::bundledMapFolder();
    if (folder.isEmpty()) {
        state.SkipWithError("no shelf map of Slovakia");
        return;
    }
    engine::QuizFolder quiz = engine::readQuizFolder(folder);
    if (state.range(0) < 0)
        quiz.body.records = block(5000, 0);
    if (const long every = state.range(0); every > 0) {
        std::mt19937 random(11);
        QImage& full = quiz.full.image;
        full = full.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < full.height(); ++y) {
            for (int x = 0; x < full.width(); ++x) {
                if (random() % static_cast<unsigned>(every) == 0)
                    full.setPixel(x, y, static_cast<QRgb>(random()) | 0xFF000000u);
            }
        }
    }
    std::size_t peak = 0;
    std::size_t findings = 0;
    std::thread([&] {
        const std::size_t before = heapNow.load();
        heapPeak = before;
        findings = engine::checkQuiz(quiz).size();
        peak = heapPeak.load() - before;
    }).join();
    for (auto _ : state) {
        const std::vector<engine::Finding> out = engine::checkQuiz(quiz);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["heap_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["lines"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckFullMap)->Arg(0)->Arg(1)->Arg(3)->Arg(20)->Arg(-1)->Unit(benchmark::kMillisecond);

// Places, side of the block (1: one pixel, 0: the whole picture).
BENCHMARK(BM_CheckCrowded)
    ->Args({71, 0})
    ->Args({2000, 0})
    ->Args({8000, 1})
    ->Args({4000, 10})
    ->Args({10000, 20})
    ->Args({20000, 0})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

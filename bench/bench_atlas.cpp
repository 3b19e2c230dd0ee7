// SPDX-License-Identifier: GPL-3.0-or-later
// The city table at scale: reading body.txt and the hit test, on generated tables of
// 100, 10,000 and 100,000 cities.
#include "atlas/body_reader.h"
#include "atlas/zistibod.h"
#include "bench_data.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>

namespace {

// Reads the generated file the way the program does, so the records lie in memory as
// they would at run time.
TTabulkaMiest nacitaj(const std::string& body) {
    TTabulkaMiest tabulka;
    std::FILE* f = fmemopen(const_cast<char*>(body.data()), body.size(), "rb");
    NACITAJBODY(tabulka, f, nullptr);
    std::fclose(f);
    return tabulka;
}

const bench::GeneratedCities& mesta(long n) {
    static std::map<long, bench::GeneratedCities> hotove;
    auto it = hotove.find(n);
    if (it == hotove.end())
        it = hotove.emplace(n, bench::generateCities(n)).first;
    return it->second;
}

const TTabulkaMiest& tabulka(long n) {
    static std::map<long, TTabulkaMiest> hotove;
    auto it = hotove.find(n);
    if (it == hotove.end())
        it = hotove.emplace(n, nacitaj(mesta(n).body)).first;
    return it->second;
}

// A point off the map: no city is there, so every entry is looked at.
void BM_ZISTIBOD_miss(benchmark::State& state) {
    const TTabulkaMiest& t = tabulka(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ZISTIBOD(t, -100, -100));
    state.SetComplexityN(state.range(0));
}

// The point of the last city in the file: a hit, found late or, on a dense map, early.
void BM_ZISTIBOD_last(benchmark::State& state) {
    const TTabulkaMiest& t = tabulka(state.range(0));
    const TMesto& posledne = *t.back();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZISTIBOD(t, posledne.X, posledne.Y));
}

// Points all over the map, as a pointer moving across it gives them.
void BM_ZISTIBOD_pointer(benchmark::State& state) {
    const TTabulkaMiest& t = tabulka(state.range(0));
    std::mt19937 nahoda(7);
    std::uniform_int_distribution<int> sx(0, 769);
    std::uniform_int_distribution<int> sy(0, 579);
    std::vector<std::pair<int, int>> body(4096);
    for (auto& b : body)
        b = {sx(nahoda), sy(nahoda)};
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [x, y] = body[i++ & 4095];
        benchmark::DoNotOptimize(ZISTIBOD(t, x, y));
    }
}

void BM_NACITAJBODY(benchmark::State& state) {
    const std::string& body = mesta(state.range(0)).body;
    for (auto _ : state) {
        TTabulkaMiest t = nacitaj(body);
        benchmark::DoNotOptimize(t.data());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

} // namespace

BENCHMARK(BM_ZISTIBOD_miss)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZISTIBOD_last)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZISTIBOD_pointer)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NACITAJBODY)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// SPDX-License-Identifier: GPL-3.0-or-later
// The full map's name placement alone: the 71 towns of the bundled map, and 500 generated
// places as the editor saves them. Sizes are those of the map's own font.
#include "bench_data.h"
#include "engine/picture/full_map.h"
#include "engine/picture/labels.h"

#include <QFile>
#include <QFontMetrics>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

struct Input {
    std::vector<QPoint> points;
    std::vector<std::vector<QSize>> layouts;
};

// One line, and two lines split where the wider line is narrowest.
std::vector<QSize> sizes(const QFontMetrics& metrics, const QString& name) {
    const int halo = 2 * engine::NAME_HALO;
    std::vector<QSize> out{{metrics.horizontalAdvance(name) + halo, metrics.height() + halo}};
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int narrowest = 0;
    for (qsizetype k = 1; k < words.size(); ++k) {
        const int wide = std::max(metrics.horizontalAdvance(words.mid(0, k).join(' ')),
                                  metrics.horizontalAdvance(words.mid(k).join(' ')));
        if (narrowest == 0 || wide < narrowest)
            narrowest = wide;
    }
    if (narrowest > 0)
        out.push_back({narrowest + halo, 2 * metrics.height() + halo});
    return out;
}

Input input(long n) {
    const QFontMetrics metrics(engine::nameFont());
    Input in;
    if (n == 71) {
        QFile body(bench::bundledMapFolder() + QStringLiteral("/body.txt"));
        if (!body.open(QIODevice::ReadOnly))
            return in;
        const QStringList lines = QString::fromUtf8(body.readAll()).split('\n');
        for (qsizetype k = 0; k + 1 < lines.size(); k += 2) {
            const QStringList xy = lines[k + 1].split(' ');
            in.points.emplace_back(xy.value(0).toInt(), xy.value(1).toInt());
            in.layouts.push_back(sizes(metrics, lines[k]));
        }
        return in;
    }
    const bench::GeneratedCities cities = bench::generateCities(n);
    for (std::size_t i = 0; i < cities.names.size(); ++i) {
        in.points.emplace_back(cities.points[i].first % 770, cities.points[i].second % 580);
        in.layouts.push_back(sizes(metrics, QString::fromStdString(cities.names[i])));
    }
    return in;
}

void BM_PlaceLabels(benchmark::State& state) {
    const Input in = input(state.range(0));
    if (in.points.size() != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("no bundled map in the source tree");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::placeLabels(in.points, in.layouts, {770, 580}));
}
BENCHMARK(BM_PlaceLabels)->Arg(71)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The map maker's open data: loading all of it (target < 200 ms), and the look-ups a quiz of
// Europe's capitals from names alone makes.
#include "engine/geo/geo_lookup.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

const QString FOLDER = QStringLiteral(KOLVARA_GEO_DIR);

void BM_GeoLoad(benchmark::State& state) {
    for (auto _ : state) {
        engine::GeoStore store = engine::GeoStore::load(FOLDER);
        benchmark::DoNotOptimize(store.places().data());
    }
}

// Each layer alone, to see where the time goes.
void BM_GeoLoadLayer(benchmark::State& state) {
    const QString name = engine::GeoStore::fileNames().at(state.range(0));
    state.SetLabel(name.toStdString());
    QFile file(FOLDER + u'/' + name);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        engine::GeoStore store;
        store.readLayer(bytes, name);
        benchmark::DoNotOptimize(&store);
    }
}

// The capitals of Europe's countries by their Slovak names, inside the area of all of them.
void BM_GeoEuropeCapitals(benchmark::State& state) {
    static const engine::GeoStore store = engine::GeoStore::load(FOLDER);
    const QString countries = QStringLiteral(
        "AL,AD,AT,BY,BE,BA,BG,HR,CY,CZ,DK,EE,FI,FR,DE,GR,HU,IS,IE,IT,XK,LV,LI,LT,LU,MT,MD,MC,ME,"
        "NL,MK,NO,PL,PT,RO,RU,SM,RS,SK,SI,ES,SE,CH,UA,GB");
    const QStringList names =
        QStringLiteral(
            "Tirana,Andorra,Viedeň,Minsk,Brusel,Sarajevo,Sofia,Záhreb,Nikózia,Praha,Kodaň,Tallinn,"
            "Helsinki,Paríž,Berlín,Atény,Budapešť,Reykjavík,Dublin,Rím,Priština,Riga,Vaduz,Vilnius,"
            "Luxemburg,Valetta,Kišiňov,Monako,Podgorica,Amsterdam,Skopje,Oslo,Varšava,Lisabon,"
            "Bukurešť,Moskva,San Maríno,Belehrad,Bratislava,Ľubľana,Madrid,Štokholm,Bern,Kyjev,"
            "Londýn")
            .split(u',');
    for (auto _ : state) {
        const engine::Area area = engine::resolveArea(store, countries);
        const engine::PlaceFinder finder(store, area);
        int found = 0;
        for (const QString& name : names)
            found += finder.find(name, true).outcome == engine::Lookup::Outcome::Found;
        state.counters["found"] = found;
    }
}

} // namespace

BENCHMARK(BM_GeoLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeoLoadLayer)
    ->DenseRange(0, static_cast<int>(engine::GeoStore::fileNames().size()) - 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeoEuropeCapitals)->Unit(benchmark::kMillisecond);

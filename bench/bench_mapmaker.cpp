// SPDX-License-Identifier: GPL-3.0-or-later
// The map maker in process: a quiz of Europe's capitals from their Slovak names alone, on
// the shipped open data (load, look-up, projection, drawing, names, writing). Target < 2 s.
#include "mapmaker/make.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const char* const CAPITALS[] = {
    "Viedeň", "Praha",      "Varšava",  "Budapešť", "Berlín",   "Paríž",     "Rím",
    "Madrid", "Lisabon",    "Londýn",   "Dublin",   "Brusel",   "Amsterdam", "Luxemburg",
    "Bern",   "Ľubľana",    "Záhreb",   "Belehrad", "Sarajevo", "Podgorica", "Tirana",
    "Skopje", "Sofia",      "Bukurešť", "Kišiňov",  "Kyjev",    "Minsk",     "Vilnius",
    "Riga",   "Tallinn",    "Helsinki", "Štokholm", "Oslo",     "Kodaň",     "Reykjavík",
    "Atény",  "Bratislava",
};

void BM_EuropesCapitalsFromNames(benchmark::State& state) {
    QTemporaryDir dir;
    QFile list(dir.filePath(QStringLiteral("capitals.txt")));
    if (!list.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (const char* name : CAPITALS)
        list.write(QByteArray(name) + '\n');
    list.close();
    mapmaker::MakeRequest request;
    request.places = list.fileName();
    request.out = dir.filePath(QStringLiteral("quiz"));
    request.area = QStringLiteral("AL,AT,BA,BE,BG,BY,CH,CZ,DE,DK,EE,ES,FI,FR,GB,GR,HR,HU,IE,IS,"
                                  "IT,LT,LU,LV,MD,ME,MK,NL,NO,PL,PT,RO,RS,SE,SI,SK,UA");
    request.fit = mapmaker::Fit::Places;
    request.largest = true;
    for (auto _ : state) {
        mapmaker::Problems problems;
        std::optional<mapmaker::QuizInput> input = mapmaker::readInput(request, problems);
        std::optional<mapmaker::QuizMap> map;
        if (input)
            map = mapmaker::projectAndDraw(request, *input, problems);
        std::vector<engine::Finding> findings;
        if (!map ||
            mapmaker::checkAndWriteFolder(request.out, *map, problems, findings).size() != 3) {
            state.SkipWithError(problems.errors.empty()
                                    ? "not made"
                                    : problems.errors.front().toUtf8().constData());
            return;
        }
    }
}
BENCHMARK(BM_EuropesCapitalsFromNames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

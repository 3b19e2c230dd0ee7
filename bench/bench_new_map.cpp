// SPDX-License-Identifier: GPL-3.0-or-later
// "Nový kvíz z mapy…" in process, offscreen: the preview redrawn after a change for a
// country (target < 200 ms), and Europe's capitals made from their names (target < 2 s, as
// the map maker makes them).
#include "editor/new_map_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<editor::NewMapDialog> dialog(const QString& folder = {}) {
    auto d = std::make_unique<editor::NewMapDialog>(
        editor::shippedStore(), [folder] { return folder; }, [](const QString&) { return true; });
    d->show();
    return d;
}

// One change of the margin: the look-ups, the frame, the layers and the blank map.
void BM_NewMap_PreviewOfACountry(benchmark::State& state) {
    auto d = dialog();
    if (!d->addArea(QStringLiteral("Česko (CZ)"))) {
        state.SkipWithError("no Czechia");
        return;
    }
    d->districtSeats()->setChecked(true);
    d->refreshNow();
    int margin = 20;
    for (auto _ : state) {
        d->margin()->setValue(margin = margin == 20 ? 21 : 20);
        d->refreshNow();
        benchmark::DoNotOptimize(d->preview().constBits());
    }
}
BENCHMARK(BM_NewMap_PreviewOfACountry)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NewMap_EuropesCapitalsFromNames(benchmark::State& state) {
    const QString names = QStringLiteral(
        "Viedeň\nPraha\nVaršava\nBudapešť\nBerlín\nParíž\nRím\nMadrid\nLisabon\nLondýn\nDublin\n"
        "Brusel\nAmsterdam\nLuxemburg\nBern\nĽubľana\nZáhreb\nBelehrad\nSarajevo\nPodgorica\n"
        "Tirana\nSkopje\nSofia\nBukurešť\nKišiňov\nKyjev\nMinsk\nVilnius\nRiga\nTallinn\n"
        "Helsinki\nŠtokholm\nOslo\nKodaň\nAtény\nBratislava\n");
    QTemporaryDir dir;
    for (auto _ : state) {
        auto d = dialog(dir.path());
        d->addArea(QStringLiteral("Európa (oblasť sveta)"));
        d->fitPlaces()->setChecked(true);
        d->listField()->setPlainText(names);
        d->refreshNow();
        // The teacher picks the capital where a smaller town has the name too.
        QTableWidget* table = d->table();
        for (int row = 0; row < table->rowCount(); ++row) {
            if (auto* choice = qobject_cast<QComboBox*>(table->cellWidget(row, 3)))
                choice->setCurrentIndex(1);
        }
        if (!d->makeInto(dir.path())) {
            state.SkipWithError("not made");
            return;
        }
    }
}
BENCHMARK(BM_NewMap_EuropesCapitalsFromNames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a data folder for the benchmarks: body.txt with N generated cities and a blank and
// a full map picture of 770 x 580, generated or copied from MAPS_FROM.
//
// Usage: kolvara_bench_data FOLDER N [MAPS_FROM]
#include "bench_data.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER N [MAPS_FROM]\n", argv[0]);
        return 2;
    }
    const QString error =
        bench::writeDataFolder(QString::fromLocal8Bit(argv[1]), std::strtol(argv[2], nullptr, 10),
                               argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

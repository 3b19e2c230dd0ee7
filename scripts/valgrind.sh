#!/usr/bin/env bash
# Memcheck over a short game on the bundled map (tests/hostile/hostile_play.cpp) and over the
# table of hostile data folders: no invalid read or write, no use of uninitialised memory,
# no leak from our code. Qt runs on its offscreen platform.
# Usage: scripts/valgrind.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/ensure-packages.sh" "$root"/scripts/packages/{run,test,bench,hostile,install,mapmaker}.txt
build="$root/build/valgrind"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOLVARA_BUILD_BENCH=OFF \
    >/dev/null
cmake --build "$build" --target hostile_play test_hostile_files -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
memcheck=(valgrind --tool=memcheck --error-exitcode=99 --leak-check=full
          --show-leak-kinds=definite --errors-for-leak-kinds=definite
          --suppressions="$root/tests/valgrind.supp" --num-callers=30 --quiet)

echo "== a game on the bundled map"
"${memcheck[@]}" "$build/tests/hostile/hostile_play"
echo "== the hostile folders (the large city files are left to the other suites)"
"${memcheck[@]}" "$build/tests/hostile/test_hostile_files" \
    --gtest_filter='Subory/NepriatelskyPriecinok.*'
echo "valgrind: clean"

#!/usr/bin/env bash
# Builds the project and runs every test, on Qt's offscreen platform (no display needed).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/ensure-packages.sh" "$root"/scripts/packages/{run,test,bench,hostile,install,mapmaker}.txt
jobs=$(nproc)
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOLVARA_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs"

# Further suites (sanitizers, fuzzing, memory checks), each a script of its own.
for extra in "$root"/scripts/test.d/*.sh; do
    [[ -e "$extra" ]] || continue
    echo "== $(basename "$extra")"
    bash "$extra"
done

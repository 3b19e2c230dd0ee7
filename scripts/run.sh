#!/usr/bin/env bash
# Builds the quiz and starts it on the bundled map of Slovakia.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/ensure-packages.sh" "$root/scripts/packages/run.txt"
cmake -S "$root" -B "$root/build/run" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DKOLVARA_BUILD_TESTS=OFF -DKOLVARA_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/run" --target kolvara
# The quiz finds its three data files in its working directory.
cd "$root/data/slovensko"
exec "$root/build/run/src/kolvara"

#!/usr/bin/env bash
# Configures the source as a packager would, with tests and benchmarks off, while the
# packages that only they need cannot be found: the configure must still pass, and warnings
# must not be errors by default.
# Usage: plain_configure.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1 build=$2
rm -rf "$build"
"${CMAKE:-cmake}" -S "$source" -B "$build" -G Ninja -DKOLVARA_BUILD_TESTS=OFF \
    -DKOLVARA_BUILD_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON
status=0
grep -q -- '-Wall' "$build/compile_commands.json" || { echo "FAIL: no warnings at all?"; status=1; }
if grep -q -- '-Werror' "$build/compile_commands.json"; then
    echo "FAIL: a plain build treats warnings as errors"
    status=1
fi
if grep -E '^(GTest|benchmark|Qt6Test)_DIR:PATH=/' "$build/CMakeCache.txt"; then
    echo "FAIL: a plain build found packages it does not need (above)"
    status=1
fi
rm -rf "$build"
exit $status

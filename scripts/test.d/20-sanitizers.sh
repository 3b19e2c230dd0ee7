#!/usr/bin/env bash
# The whole test suite again, built with AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer: any invalid access, leak of ours or undefined behaviour fails it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
"$root/scripts/ensure-packages.sh" "$root"/scripts/packages/{run,test,bench,hostile,install,mapmaker}.txt
jobs=$(nproc)
build="$root/build/asan"

# Set before building too: the build lists each test program's cases by running it.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOLVARA_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
    >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

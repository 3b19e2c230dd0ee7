#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for SECONDS.
# Usage: scripts/fuzz.sh SECONDS [WORKERS]
# The corpus grows in build/fuzz/corpus/<target>, seeded from tests/fuzz/corpus/<target>;
# a crash, a leak, a timeout or an allocation over the limit stops the run and leaves its
# input in build/fuzz/findings/<target>/, and the script fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:?usage: scripts/fuzz.sh SECONDS [WORKERS]}
workers=${2:-$(nproc)}
"$root/scripts/ensure-packages.sh" "$root/scripts/packages/run.txt" "$root/scripts/packages/hostile.txt"

build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKOLVARA_FUZZ=ON -DKOLVARA_BUILD_TESTS=OFF -DKOLVARA_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
    >/dev/null
cmake --build "$build" --target fuzz_body_reader fuzz_picture
cmake --build "$build" --target fuzz_places
cmake --build "$build" --target fuzz_body_check
cmake --build "$build" --target fuzz_geo_store
cmake --build "$build" --target fuzz_name_pins
cmake --build "$build" --target fuzz_save_record
cmake --build "$build" --target fuzz_quiz_archive
cmake --build "$build" --target fuzz_recipe
cmake --build "$build" --target fuzz_name_ink

# One allocation above the limit is a finding. Qt refuses pictures over its allocation limit
# before it allocates them (the picture fuzzer lowers it to 8 MB), so a picture may take up
# to that, once, and a body.txt of a few KB far less.
declare -A malloc_mb=([fuzz_body_reader]=32 [fuzz_picture]=9)
declare -A rss_mb=([fuzz_body_reader]=512 [fuzz_picture]=1024)
# A places list of a few KB needs far less than its limit, whatever its encoding.
malloc_mb[fuzz_places]=32
rss_mb[fuzz_places]=512
malloc_mb[fuzz_body_check]=32
rss_mb[fuzz_body_check]=512
# The open data's reader unpacks at most 64 times its input and its objects stay within a
# small multiple of that.
malloc_mb[fuzz_geo_store]=64
rss_mb[fuzz_geo_store]=1024
# mena.txt: a few KB of names and numbers.
malloc_mb[fuzz_name_pins]=32
rss_mb[fuzz_name_pins]=512
# The record of a save: at most 4 KB read, a few names.
malloc_mb[fuzz_save_record]=32
rss_mb[fuzz_save_record]=512
# The quiz file's reader holds the input and, at a 64th of the real limits, at most 2.3 MB
# unpacked, grown in steps.
malloc_mb[fuzz_quiz_archive]=16
rss_mb[fuzz_quiz_archive]=512
# A recipe is a few lines and a list of places.
malloc_mb[fuzz_recipe]=32
rss_mb[fuzz_recipe]=512
# Two pictures of the quiz's size and what is read off them.
malloc_mb[fuzz_name_ink]=32
rss_mb[fuzz_name_ink]=512

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Qt warns on stderr for every broken palette; that is not a finding.
export QT_LOGGING_RULES="*.warning=false"

status=0
targets=(fuzz_body_reader fuzz_picture)
targets+=(fuzz_places)
targets+=(fuzz_body_check)
targets+=(fuzz_geo_store)
targets+=(fuzz_name_pins)
targets+=(fuzz_save_record)
targets+=(fuzz_quiz_archive)
targets+=(fuzz_recipe)
targets+=(fuzz_name_ink)
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    log="$build/$target.log"
    echo "== $target: $seconds s on $workers workers (log: $log)"
    start=$(date +%s)
    set +e
    "$build/tests/fuzz/$target" "$corpus" "$root/tests/fuzz/corpus/${target#fuzz_}" \
        -fork="$workers" -ignore_crashes=0 -ignore_ooms=0 -ignore_timeouts=0 \
        -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb="${rss_mb[$target]}" -malloc_limit_mb="${malloc_mb[$target]}" \
        -artifact_prefix="$findings/" -print_final_stats=1 \
        >"$log" 2>&1
    rc=$?
    set -e
    execs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
    echo "   executions: ${execs:-0}, time: $(($(date +%s) - start)) s, exit: $rc"
    grep -E '^#[0-9]+:' "$log" | tail -1 || true
    if [[ $rc -ne 0 ]] || compgen -G "$findings/*" >/dev/null; then
        echo "   FINDINGS in $findings:"
        ls -l "$findings"
        grep -E 'ERROR|SUMMARY|==[0-9]+==' "$log" | head -20 || true
        status=1
    fi
done
exit $status

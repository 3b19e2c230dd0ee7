#!/usr/bin/env bash
# Builds the benchmarks and runs them; every figure is set against its target.
# Usage: scripts/bench.sh [startup|idle|scale|response|zistibod|mapmaker|geo|editor|check|opener|web|all]...   (default: all)
# Environment: RUNS (start-up runs of each program, default 15), SCALE_RUNS (default 9),
# IDLE_SECONDS (default 10), KOLVARA_BIN (another build of the quiz to measure, say one
# with a change to try; the in-process benchmarks always use this tree).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/bench"
bin="$build/bench"
kolvara=${KOLVARA_BIN:-$build/src/kolvara}
data="$build/bench-data"
RUNS=${RUNS:-15}
SCALE_RUNS=${SCALE_RUNS:-9}
IDLE_SECONDS=${IDLE_SECONDS:-10}
mkdir -p "$data"

# The parts that need a display run again inside one Xvfb.
if [[ "${1:-}" == --in-xvfb ]]; then
    shift
    inside=1
else
    inside=0
    "$root/scripts/ensure-packages.sh" "$root"/scripts/packages/{run,test,bench}.txt
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLVARA_BUILD_TESTS=OFF \
          >/dev/null
    cmake --build "$build" -j "$(nproc)" --target kolvara kolvara_floor kolvara_floor_layout kolvara_floor_quiz \
          kolvara_xprobe kolvara_bench_make_data kolvara_bench_atlas kolvara_bench_window \
          kolvara_bench_phases kolvara_bench_mapmaker kolvara_bench_geo \
          kolvara_bench_editor kolvara_bench_labels kolvara_bench_check kolvara-mapmaker \
          kolvara_bench_opener
fi

parts=("$@")
[[ ${#parts[@]} -eq 0 || " ${parts[*]} " == *" all "* ]] &&
    parts=(startup idle scale response zistibod mapmaker geo editor check opener web)
wants() { [[ " ${parts[*]} " == *" $1 "* ]]; }

median() { sort -g | awk '{v[NR]=$1} END{print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
verdict() { awk -v a="$1" -v b="$2" 'BEGIN{print (a+0 <= b+0) ? "met" : "MISSED"}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.2f", a/b}'; }

# The map folder: the bundled map of Slovakia, or 71 generated cities on generated maps.
maps="$root/data/slovensko"
if [[ ! -f "$maps/body.txt" || ! -f "$maps/slepamapa.bmp" || ! -f "$maps/cela.bmp" ]]; then
    maps="$data/generated-71"
    [[ $inside == 1 || -f "$maps/body.txt" ]] || "$bin/kolvara_bench_make_data" "$maps" 71
fi

if [[ $inside == 0 ]]; then
    echo "machine: $(nproc) cores, $(awk '/MemTotal/{printf "%.0f GiB", $2/1048576}' /proc/meminfo)," \
         "$(sed -n 's/^model name[^:]*: //p' /proc/cpuinfo | head -1); map folder: $maps"
    if wants zistibod; then
        echo "== ZISTIBOD and body.txt at scale (target: ZISTIBOD over 100,000 cities < 1 ms)"
        "$bin/kolvara_bench_atlas" --benchmark_filter='ZISTIBOD|NACITAJBODY' 2>/dev/null
        miss=$("$bin/kolvara_bench_atlas" --benchmark_filter='ZISTIBOD_miss/100000$' \
                   --benchmark_format=csv 2>/dev/null | awk -F, '/ZISTIBOD_miss/{print $3}')
        echo "ZISTIBOD, 100,000 cities, no city at the point (every entry looked at):" \
             "${miss} us; target < 1000 us: $(verdict "$miss" 1000)"
    fi
    if wants mapmaker; then
        echo "== Map maker: Europe's capitals from their names alone, in process (target < 2 s)"
        made=$("$bin/kolvara_bench_mapmaker" --benchmark_format=csv 2>/dev/null |
                   awk -F, '/BM_EuropesCapitals/{print $3}')
        echo "read, look up, project, draw, name and write: ${made} ms; target < 2000 ms:" \
             "$(verdict "$made" 2000)"
    fi
    if wants geo; then
        echo "== The map maker's open data (target: loading all of it < 200 ms)"
        "$bin/kolvara_bench_geo" 2>/dev/null
        load=$("$bin/kolvara_bench_geo" --benchmark_filter='BM_GeoLoad$' --benchmark_format=csv \
                   2>/dev/null | awk -F, '/BM_GeoLoad"/{print $3}')
        echo "loading data/geo: ${load} ms; target < 200 ms: $(verdict "$load" 200)"
    fi
    if wants web; then
        echo "== The quiz as a web page in headless Chromium (targets: < 400 KB, map shown and first click answered < 300 ms, a click < 16 ms)"
        bash "$root/bench/web_page.sh" "$build/tools/mapmaker/kolvara-mapmaker" "$RUNS"
    fi
    if wants editor; then
        echo "== The quiz editor (targets: open a 4000 x 3000 JPEG < 1 s, an edit < 16 ms, one among 2,000 places with its findings < 16 ms, opening 20,000 places and an edit there < 2 s, saving 500 places < 2 s, a new map's preview < 200 ms, Europe's capitals from names < 2 s)"
        "$bin/kolvara_bench_editor" 2>/dev/null
        echo "== Name placement on the full map (what a save and the map maker spend most on)"
        "$bin/kolvara_bench_labels" 2>/dev/null
    fi
    if wants check; then
        echo "== The checker on crowded lists (targets: 10,000 places in a 20 x 20 block < 100 ms and < 50 MB; a million in bounded memory)"
        "$bin/kolvara_bench_check" 2>/dev/null
        csv=$("$bin/kolvara_bench_check" --benchmark_filter='BM_CheckCrowded/10000/20$' \
                  --benchmark_format=csv 2>/dev/null | grep '/10000/20"')
        ms=$(echo "$csv" | awk -F, '{print $3}')
        heap=$(echo "$csv" | awk -F, '{print $(NF-1)}')
        echo "10,000 in 20 x 20: ${ms} ms, heap ${heap} MB; targets < 100 ms: $(verdict "$ms" 100)," \
             "< 50 MB: $(verdict "$heap" 50)"
        million="$data/check-million"
        if [[ ! -f "$million/body.txt" ]]; then
            mkdir -p "$million"
            awk 'BEGIN{srand(3); for (k = 0; k < 1000000; k++)
                 printf "Miesto %d\n%d %d\n", k, int(rand() * 770), int(rand() * 580)}' \
                >"$million/body.txt"
        fi
        rss=$( { /usr/bin/time -f '%M %e' "$build/tools/mapmaker/kolvara-mapmaker" check \
                     "$million" >/dev/null; } 2>&1 | tail -1)
        echo "kolvara-mapmaker check, 1,000,000 places: peak RSS $(echo "$rss" | awk '{printf "%.0f MB", $1/1024}')," \
             "$(echo "$rss" | awk '{print $2}') s; target < 1000 MB: $(verdict "$(echo "$rss" | awk '{print $1/1024}')" 1000)"
    fi
    if wants response; then
        echo "== Response: a right answer in find mode, offscreen (target: median <= 2 ms)"
        "$bin/kolvara_bench_window" --benchmark_filter='Response' 2>/dev/null
        med=$("$bin/kolvara_bench_window" --benchmark_filter='Response_repaint' \
                  --benchmark_format=csv 2>/dev/null | awk -F, '/_median/{print $3}')
        echo "answer + whole window repainted, median ${med} ms; target <= 2 ms: $(verdict "$med" 2)"
    fi
    if wants scale; then
        echo "== Start-up at scale in process, offscreen: window built, FormCreate, shown, painted"
        "$bin/kolvara_bench_window" --benchmark_filter='BM_Start|BM_FormCreate|BM_ListFill' \
            --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
            --benchmark_format=csv 2>/dev/null | grep _median >"$data/inprocess.csv"
        awk -F, '{gsub(/"/, "", $1); sub(/\/iterations.*/, "", $1); printf "%-22s %9.2f ms\n", $1, $3}' \
            "$data/inprocess.csv"
        read -r a b c < <(awk -F, '/BM_Start/{printf "%s ", $3} END{print ""}' "$data/inprocess.csv")
        growth=$(awk -v a="$a" -v b="$b" -v c="$c" 'BEGIN{printf "%.2f", (c - a) / (b - a)}')
        echo "in process, medians of 5: growth (t(100000) - t(100)) / (t(10000) - t(100)) = $growth;" \
             "n log n allows 12.5: $(verdict "$growth" 12.5)"
    fi
    if wants opener; then
        echo "== The opener (targets: a quiz file to the quiz adds <= 40 ms to the quiz's own" \
             "start-up; the chooser with the shelf shown < 150 ms)"
        "$bin/kolvara_bench_opener" --benchmark_format=csv 2>/dev/null >"$data/opener.csv"
        ms() { awk -F, -v n="$1" '$1 ~ n {print $3}' "$data/opener.csv"; }
        first=$(ms BM_OpenQuizFile_first) again=$(ms BM_OpenQuizFile_again)
        floor=$(ms BM_StartProgram_floor) chooser=$(ms BM_ChooserShown)
        added=$(awk -v a="$first" -v f="$floor" 'BEGIN{printf "%.1f", a - f}')
        echo "kolvara-otvor FILE.kolvara until the quiz is started: first ${first} ms, again ${again} ms;" \
             "starting a program directly ${floor} ms; added ${added} ms; target <= 40 ms: $(verdict "$added" 40)"
        echo "the chooser with the shelf's quizzes shown and painted: ${chooser} ms; target < 150 ms:" \
             "$(verdict "$chooser" 150)"
    fi
    xparts=()
    for p in startup idle scale; do wants $p && xparts+=("$p"); done
    if [[ ${#xparts[@]} -gt 0 ]]; then
        exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" --in-xvfb "${xparts[@]}"
    fi
    exit 0
fi

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
probe() { "$bin/kolvara_xprobe" "$@" 2>/dev/null; }

if wants startup; then
    # As the tests' Xvfb has it (no session bus), and as on a desktop, with a session bus.
    conditions=(none)
    if command -v dbus-run-session >/dev/null; then conditions+=(bus); fi
    for condition in "${conditions[@]}"; do
        if [[ $condition == bus ]]; then bus=(dbus-run-session --); what="with a session bus"
        else bus=(env -u DBUS_SESSION_BUS_ADDRESS); what="without a session bus"; fi
        echo "== Start-up under Xvfb, $what: process start to the first frame showing the map," \
             "$RUNS runs each, alternating with the floors"
        : >"$data/startup-$condition.txt"
        for ((i = 0; i < RUNS; i++)); do
            if ((i % 2)); then order=(kolvara quiz layout floor); else order=(floor layout quiz kolvara); fi
            for who in "${order[@]}"; do
                case $who in
                floor) program="$bin/kolvara_floor" ;;
                layout) program="$bin/kolvara_floor_layout" ;;
                quiz) program="$bin/kolvara_floor_quiz" ;;
                *) program="$kolvara" ;;
                esac
                echo "$who $("${bus[@]}" "$bin/kolvara_xprobe" startup --settle 300 --dir "$maps" \
                    -- "$program" 2>/dev/null)" >>"$data/startup-$condition.txt"
            done
        done
        for who in floor layout quiz kolvara; do
            declare "${who}_ms=$(grep "^$who " "$data/startup-$condition.txt" | field frame_ms | median)"
            declare "${who}_kb=$(grep "^$who " "$data/startup-$condition.txt" | field maxrss_kb | median)"
        done
        t=$(ratio "$kolvara_ms" "$floor_ms")
        m=$(ratio "$kolvara_kb" "$floor_kb")
        echo "first frame, median: floor ${floor_ms} ms, kolvara ${kolvara_ms} ms: ${t} x;" \
             "target <= 1.3 x: $(verdict "$t" 1.3)"
        echo "peak resident memory, median: floor ${floor_kb} kB, kolvara ${kolvara_kb} kB: ${m} x;" \
             "target <= 1.2 x: $(verdict "$m" 1.2)"
        echo "for comparison, the quiz's layout alone with the picture (no FormCreate):" \
             "${layout_ms} ms, ${layout_kb} kB; kolvara against it: $(ratio "$kolvara_ms" "$layout_ms") x" \
             "time, $(ratio "$kolvara_kb" "$layout_kb") x memory"
        t=$(ratio "$kolvara_ms" "$quiz_ms")
        m=$(ratio "$kolvara_kb" "$quiz_kb")
        echo "against the limit of our code (layout, both pictures, the collated list):" \
             "${quiz_ms} ms, ${quiz_kb} kB; kolvara ${t} x time, target <= 1.05 x: $(verdict "$t" 1.05);" \
             "${m} x memory, target <= 1.02 x: $(verdict "$m" 1.02)"
    done
    echo "kolvara's own steps (one run):"
    (cd "$maps" && "$bin/kolvara_bench_phases" 2>/dev/null | sed 's/^/    /')
fi

if wants idle; then
    echo "== Idle in learning mode: CPU over ${IDLE_SECONDS} s, pointer still on the map" \
         "(target <= 1 % of one core)"
    city=$(awk 'NR == 2 { gsub(/\r/, ""); print $1 "," $2; exit }' "$maps/body.txt")
    # Button1 ("Učenie") sits at 784,56 in the window, 88 x 25.
    for spot in "$city on a city" "5,5 off every city"; do
        at=${spot%% *}
        out=$(probe idle --dir "$maps" --click 828,68 --point "$at" --seconds "$IDLE_SECONDS" -- "$kolvara")
        pct=$(echo "$out" | field cpu_percent)
        echo "pointer at $spot: $out; $(verdict "$pct" 1)"
    done
    echo "for comparison, the floor running a 10 ms timer that does nothing:" \
         "$(probe idle --dir "$maps" --point 100,100 --seconds "$IDLE_SECONDS" -- "$bin/kolvara_floor" --tick)"
    echo "and the floor without a timer:" \
         "$(probe idle --dir "$maps" --point 100,100 --seconds "$IDLE_SECONDS" -- "$bin/kolvara_floor")"
fi

if wants scale; then
    echo "== Start-up at scale under Xvfb, $SCALE_RUNS runs each" \
         "(target: 100,000 cities < 1 s, growing no faster than n log n)"
    declare -A t_ms
    for n in 100 10000 100000; do
        folder="$data/generated-$n"
        [[ -f "$folder/body.txt" ]] || "$bin/kolvara_bench_make_data" "$folder" "$n" "$maps"
        : >"$data/scale-$n.txt"
        for ((i = 0; i < SCALE_RUNS; i++)); do
            probe startup --settle 100 --dir "$folder" -- "$kolvara" >>"$data/scale-$n.txt"
        done
        t_ms[$n]=$(field frame_ms <"$data/scale-$n.txt" | median)
        kb=$(field maxrss_kb <"$data/scale-$n.txt" | median)
        echo "n = $n: first frame, median ${t_ms[$n]} ms; peak resident memory ${kb} kB"
    done
    echo "100,000 cities: ${t_ms[100000]} ms; target < 1000 ms: $(verdict "${t_ms[100000]}" 1000)"
    # What n adds beyond the fixed start-up, from 10,000 to 100,000 cities, against what
    # n log n allows for the same step (10 x 5/4 = 12.5). A difference of two medians of
    # whole processes: on a busy machine it swings by a few units; the in-process figure
    # above is the steadier one.
    growth=$(awk -v a="${t_ms[100]}" -v b="${t_ms[10000]}" -v c="${t_ms[100000]}" \
                 'BEGIN{d = b - a; if (d < 1) d = 1; printf "%.2f", (c - a) / d}')
    echo "growth (t(100000) - t(100)) / (t(10000) - t(100)) = ${growth};" \
         "n log n allows 12.5: $(verdict "$growth" 12.5)"
fi

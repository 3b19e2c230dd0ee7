#!/usr/bin/env bash
# Regenerates the bundled quiz folders of data/shelf.tsv from their committed inputs: the
# arguments of `kolvara-mapmaker make` for data/FOLDER are in data/shelf/FOLDER.args, one a
# line, paths relative to the source tree (the lists they name lie beside them).
# Usage: scripts/make-bundled-map.sh [PATH/TO/kolvara-mapmaker [FOLDER...]]
# Without a path it builds the tool first in build/mapmaker; without folders it makes every
# quiz of the shelf. It replaces the folders' files.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=${1:-}
if [[ -z "$tool" ]]; then
    build="$root/build/mapmaker"
    cmake -S "$root" -B "$build" -G Ninja >/dev/null
    cmake --build "$build" --target kolvara-mapmaker
    tool="$build/tools/mapmaker/kolvara-mapmaker"
fi
tool=$(realpath "$tool")
shift || true
folders=("$@")
if ((${#folders[@]} == 0)); then
    mapfile -t folders < <(grep -v -e '^#' -e '^$' "$root/data/shelf.tsv" | cut -f1)
fi
# Relative paths, so that messages do not depend on where the work tree lies.
cd "$root"
for folder in "${folders[@]}"; do
    args="data/shelf/$folder.args"
    [[ -f "$args" ]] || { echo "$args: missing; it holds the arguments of make" >&2; exit 1; }
    mapfile -t arguments <"$args"
    # The shelf's title goes into the recipe kviz.txt beside the quiz.
    title=$(awk -F'\t' -v f="$folder" '$1 == f { print $2 }' "$root/data/shelf.tsv")
    [[ -n "$title" ]] && arguments+=(--title "$title")
    # A quiz of the shelf must leave nothing for the checker to report.
    if ! out=$("$tool" make "${arguments[@]}" --out "data/$folder" --force 2>&1) ||
        ! grep -q 'bez chýb a varovaní' <<<"$out"; then
        echo "$out" >&2
        echo "data/$folder: not made clean from $args" >&2
        exit 1
    fi
    echo "data/$folder made from $args"
done

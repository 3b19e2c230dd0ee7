#!/usr/bin/env bash
# Regenerates the bundled quiz folder data/slovensko from the committed sources in
# data/sources. Usage: scripts/make-bundled-map.sh [PATH/TO/kolvara-mapmaker]
# Without a path it builds the tool first in build/mapmaker. It replaces the folder's files.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=${1:-}
if [[ -z "$tool" ]]; then
    build="$root/build/mapmaker"
    cmake -S "$root" -B "$build" -G Ninja >/dev/null
    cmake --build "$build" --target kolvara-mapmaker
    tool="$build/tools/mapmaker/kolvara-mapmaker"
fi
sources="$root/data/sources"
# Relative paths, so that messages do not depend on where the work tree lies.
cd "$root"
"$tool" make \
    --places data/sources/places.tsv \
    --country data/sources/country.txt \
    --neighbours data/sources/neighbours.txt \
    --regions data/sources/regions.txt \
    --rivers data/sources/rivers.txt \
    --out data/slovensko --force
echo "data/slovensko made from $sources"

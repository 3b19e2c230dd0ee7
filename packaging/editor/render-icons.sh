#!/usr/bin/env bash
# Renders the PNG sizes of the editor's icon from its SVG, as packaging/render-icons.sh does
# for the quiz's. The PNGs are committed; run this again after changing the SVG.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
command -v rsvg-convert >/dev/null || "$here/../../scripts/ensure-packages.sh" "$here/../render-packages.txt"
id=io.github.kolvara.Editor
for size in 48 64 128 256; do
    mkdir -p "$here/icons/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" "$here/icons/$id.svg" -o "$here/icons/${size}x${size}/$id.png"
done

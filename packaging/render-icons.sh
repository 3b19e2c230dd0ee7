#!/usr/bin/env bash
# Renders the PNG sizes of the icon from its SVG. The PNGs are committed, so the build
# needs no SVG renderer; run this again after changing the SVG.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
command -v rsvg-convert >/dev/null || "$here/../scripts/ensure-packages.sh" "$here/render-packages.txt"
id=io.github.kolvara.Kolvara
for size in 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$here/icons/$id.svg" -o "$here/icons/${size}x${size}/$id.png"
done

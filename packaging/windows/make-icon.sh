#!/usr/bin/env bash
# Makes the Windows icon (kolvara.ico) from the committed PNG sizes, with the small sizes
# Windows shows in lists and the task bar rendered from the SVG. The .ico is committed, so
# the build needs neither tool; run this again after changing the icon.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
icons=$here/../icons
id=io.github.kolvara.Kolvara
command -v rsvg-convert >/dev/null || "$here/../../scripts/ensure-packages.sh" "$here/../render-packages.txt"
command -v icotool >/dev/null || "$here/../../scripts/ensure-packages.sh" "$here/../../scripts/packages/windows.txt"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for size in 16 24 32; do
    rsvg-convert -w "$size" -h "$size" "$icons/$id.svg" -o "$tmp/$size.png"
done
# The 256-pixel image stays PNG inside the .ico, as Windows expects since Vista.
icotool -c -o "$here/kolvara.ico" "$tmp/16.png" "$tmp/24.png" "$tmp/32.png" \
    "$icons/48x48/$id.png" "$icons/64x64/$id.png" "$icons/128x128/$id.png" \
    -r "$icons/256x256/$id.png"

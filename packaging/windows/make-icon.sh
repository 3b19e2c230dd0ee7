#!/usr/bin/env bash
# Makes the Windows icons (kolvara.ico for the quiz and the map maker, kolvara-editor.ico for
# the editor) from the committed PNG sizes, with the small sizes Windows shows in lists and
# the task bar rendered from the SVG. The .ico files are committed, so the build needs
# neither tool; run this again after changing an icon.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
command -v rsvg-convert >/dev/null || "$here/../../scripts/ensure-packages.sh" "$here/../render-packages.txt"
command -v icotool >/dev/null || "$here/../../scripts/ensure-packages.sh" "$here/../../scripts/packages/windows.txt"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
make_ico() { # ICONS_FOLDER ID OUT
    local icons=$1 id=$2 out=$3 size
    for size in 16 24 32; do
        rsvg-convert -w "$size" -h "$size" "$icons/$id.svg" -o "$tmp/$size.png"
    done
    # The 256-pixel image stays PNG inside the .ico, as Windows expects since Vista.
    icotool -c -o "$out" "$tmp/16.png" "$tmp/24.png" "$tmp/32.png" \
        "$icons/48x48/$id.png" "$icons/64x64/$id.png" "$icons/128x128/$id.png" \
        -r "$icons/256x256/$id.png"
}
make_ico "$here/../icons" io.github.kolvara.Kolvara "$here/kolvara.ico"
make_ico "$here/../editor/icons" io.github.kolvara.Editor "$here/kolvara-editor.ico"

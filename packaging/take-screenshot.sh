#!/usr/bin/env bash
# Takes the screenshot the AppStream metainfo shows: the real quiz on the bundled map under
# Xvfb, in finding mode with a city asked for, captured as its bare window. The PNG is
# committed as packaging/screenshots/main.png and published at the metainfo's URL.
#
# Usage: packaging/take-screenshot.sh [PROGRAM [MAP_FOLDER]]
#   defaults: build/install/src/kolvara and data/slovensko
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
program=$(realpath "${1:-$root/build/install/src/kolvara}")
folder=$(realpath "${2:-$root/data/slovensko}")
out=$here/screenshots/main.png
"$root/scripts/ensure-packages.sh" "$here/render-packages.txt"

if [[ -z ${INSIDE_XVFB:-} ]]; then
    mkdir -p "$here/screenshots"
    INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$program" "$folder"
fi

unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
(cd "$folder" && exec "$program") &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Kolvara$' 2>/dev/null | head -n 1) && [[ -n $window ]] && break
    sleep 0.1
done
[[ -n ${window:-} ]] || { echo "the quiz showed no window" >&2; exit 1; }
sleep 1
# The middle of "Hľadaj mesto" (Button2 in src/window/unit1.ui).
xdotool mousemove --window "$window" 828 132 click 1
# Move the pointer off the window so no hover highlight shows.
xdotool mousemove 1900 1070
sleep 1
import -window "$window" "$out"
identify "$out"

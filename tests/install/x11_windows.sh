#!/usr/bin/env bash
# Runs under xvfb-run: starts the quiz in a map folder on the X11 platform, as a desktop's
# menu does, and reads the top-level windows it shows. In the map folder there must be the
# quiz's window and no dialog; in a folder with no map there must be the error dialog.
#
# With WM_CLASS, the quiz's window must have that class, which its menu entries name in
# StartupWMClass so that a dock ties the window to them.
#
# Usage: x11_windows.sh PROGRAM MAP_FOLDER EMPTY_FOLDER [WM_CLASS]
set -euo pipefail
program=$1 map_folder=$2 empty_folder=$3 wm_class=${4:-}
unset QT_QPA_PLATFORM
failures=0
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# A desktop session has a runtime folder; without one Qt warns on stderr.
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    export XDG_RUNTIME_DIR=$logs/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

# One line per viewable top-level window: "WIDTH HEIGHT CLASS NAME".
viewable_windows() {
    local id rest info
    xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) \(.*\)$/\1 \2/p' |
        while read -r id rest; do
            info=$(xwininfo -id "$id" 2>/dev/null) || continue
            grep -q 'Map State: IsViewable' <<<"$info" || continue
            printf '%s %s %s %s\n' \
                "$(sed -n 's/^ *Width: //p' <<<"$info")" \
                "$(sed -n 's/^ *Height: //p' <<<"$info")" \
                "$(xprop -id "$id" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')" \
                "$(sed -n 's/^xwininfo: Window id: 0x[0-9a-f]* //p' <<<"$info")"
        done
}

# Starts the quiz in FOLDER, waits for its first window, and prints its windows.
windows_in() {
    local folder=$1 log=$logs/$2 pid tries=0
    (cd "$folder" && exec "$program") >"$log" 2>&1 &
    pid=$!
    until [[ $(viewable_windows) == *'"Kolvara"'* ]]; do
        if ! kill -0 "$pid" 2>/dev/null || ((++tries > 300)); then
            echo "no window named Kolvara appeared; the quiz printed:" >&2
            cat "$log" >&2
            kill -TERM "$pid" 2>/dev/null || true
            return 1
        fi
        sleep 0.1
    done
    # Anything else the start-up shows comes with the first window.
    sleep 1
    viewable_windows | grep '"Kolvara"'
    kill -TERM "$pid"
    wait "$pid" || true
}

main_windows() { awk '$1 > 770 && $2 > 580' <<<"$1" | wc -l; }

mkdir -p "$empty_folder"
if shown=$(windows_in "$map_folder" map.log); then
    echo "in the map folder: $shown"
    count=$(wc -l <<<"$shown")
    if [[ $(main_windows "$shown") -ne 1 || $count -ne 1 ]]; then
        echo "in the map folder the quiz shows other windows than its own (an error dialog?)" >&2
        failures=$((failures + 1))
    fi
    class=$(awk '$1 > 770 && $2 > 580 {print $3}' <<<"$shown")
    if [[ -n $wm_class && $class != "$wm_class" ]]; then
        echo "the quiz's window has the class '$class', its menu entries name '$wm_class'" >&2
        failures=$((failures + 1))
    fi
    if [[ -s $logs/map.log ]]; then
        echo "in the map folder the quiz printed:" >&2
        cat "$logs/map.log" >&2
        failures=$((failures + 1))
    fi
else
    failures=$((failures + 1))
fi

if shown=$(windows_in "$empty_folder" empty.log); then
    echo "in a folder with no map: $shown"
    if [[ $(main_windows "$shown") -ne 0 ]]; then
        echo "in a folder with no map no error dialog came up first" >&2
        failures=$((failures + 1))
    fi
else
    failures=$((failures + 1))
fi
exit $((failures > 0))

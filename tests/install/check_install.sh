#!/usr/bin/env bash
# Installs the build into a scratch root (with `cmake --install` and DESTDIR, or by
# unpacking the .deb that cpack makes), then checks the installed files the way a desktop
# uses them: the validators pass, the desktop entry's icon and program are there, and the
# quiz, started as the menu starts it, opens its window with no error dialog.
#
# Usage: check_install.sh install|deb BUILD_DIR FULL_BINDIR FULL_DATADIR APP_ID SAMPLE_MAP BUNDLED
#   BUNDLED is ON when the source tree has the bundled map, so it must be installed;
#   otherwise SAMPLE_MAP writes a small map into the installed map folder first.
set -euo pipefail
mode=$1 build=$2 bindir=$3 datadir=$4 id=$5 sample_map=$6 bundled=$7

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
# A desktop session has a runtime folder; without one Qt warns on stderr.
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    export XDG_RUNTIME_DIR=$scratch/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

case $mode in
install)
    DESTDIR=$root "${CMAKE:-cmake}" --install "$build" >"$scratch/install.log" ||
        { cat "$scratch/install.log"; exit 1; }
    ;;
deb)
    "${CPACK:-cpack}" --config "$build/CPackConfig.cmake" -B "$scratch/cpack" >"$scratch/cpack.log" ||
        { cat "$scratch/cpack.log"; exit 1; }
    debs=("$scratch"/cpack/kolvara_*.deb)
    [[ -f ${debs[0]} && ${#debs[@]} -eq 1 ]] || { echo "cpack made no single kolvara .deb"; ls "$scratch/cpack"; exit 1; }
    deb=${debs[0]}
    dpkg-deb -I "$deb"
    field() { dpkg-deb -f "$deb" "$1"; }
    [[ $(field Package) == kolvara ]] || fail "package name is '$(field Package)'"
    [[ $(field Section) == education ]] || fail "section is '$(field Section)'"
    depends=$(field Depends)
    # Qt from dpkg-shlibdeps; the X11 platform plugin and the fonts are loaded by name.
    for need in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins \
        fonts-liberation fonts-comic-neue fonts-dejavu-core; do
        grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || fail "Depends lacks $need: $depends"
    done
    dpkg-deb -c "$deb" >"$scratch/contents"
    for path in "$bindir/kolvara" "$datadir/applications/$id.desktop" \
        "$datadir/doc/kolvara/copyright" "$datadir/doc/kolvara/changelog.gz" \
        "$datadir/metainfo/$id.metainfo.xml" "$datadir/icons/hicolor/scalable/apps/$id.svg"; do
        grep -q " \.$path\$" "$scratch/contents" || fail "the package lacks $path"
    done
    if grep -v '^d' "$scratch/contents" | grep -Ev " \./usr/(local/)?(bin|share)/" ; then
        fail "the package puts files outside bin and share (above)"
    fi
    dpkg-deb -x "$deb" "$root"
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac

desktop=$root$datadir/applications/$id.desktop
metainfo=$root$datadir/metainfo/$id.metainfo.xml
[[ -f $desktop ]] || { echo "no desktop entry at $desktop"; exit 1; }
[[ -f $metainfo ]] || { echo "no metainfo at $metainfo"; exit 1; }

desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"

key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
[[ $(key Icon) == "$id" ]] || fail "Icon= is '$(key Icon)'"
for icon in scalable/apps/$id.svg 48x48/apps/$id.png 64x64/apps/$id.png \
    128x128/apps/$id.png 256x256/apps/$id.png; do
    [[ -s $root$datadir/icons/hicolor/$icon ]] || fail "no icon $icon"
done
for size in 48 64 128 256; do
    png=$root$datadir/icons/hicolor/${size}x${size}/apps/$id.png
    # Bytes 16-23 of a PNG hold its width and height.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [[ $dims == "${size}x${size}" ]] || fail "$png is $dims"
done

# The menu starts Exec= in the folder Path= names, finding the program on PATH.
mapdir=$(key Path)
[[ $mapdir == "$datadir/kolvara/slovensko" ]] || fail "Path= is '$mapdir'"
exec_line=$(key Exec)
program=${exec_line%% *}
[[ $program == kolvara ]] || fail "Exec= starts '$program'"
[[ -x $root$bindir/$program ]] || { echo "no $program in $bindir"; exit 1; }
for other in ${KOLVARA_PROGRAMS:-}; do
    [[ -x $root$bindir/$other ]] || fail "no $other in $bindir"
done
folder=$root$mapdir
if [[ $bundled == ON ]]; then
    for name in body.txt slepamapa.bmp cela.bmp; do
        [[ -s $folder/$name ]] || fail "the bundled map lacks $name"
    done
    # The map's data sets ask for attribution wherever the map goes.
    [[ -s $root$datadir/doc/kolvara/CREDITS.md ]] || fail "the credits of the map are not installed"
    [[ -s $root$datadir/kolvara/geo/places.kgeo ]] || fail "the map maker's open data is not installed"
else
    echo "No bundled map in the source tree: starting on a sample map in $mapdir"
    "$sample_map" "$folder"
fi
export PATH="$root$bindir:$PATH"

# On the offscreen platform: the quiz keeps running and prints nothing.
start_offscreen() {
    (cd "$1" && exec env QT_QPA_PLATFORM=offscreen "$program") >"$scratch/offscreen.log" 2>&1 &
    pid=$!
    sleep 2
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" && status=0 || status=$?
        fail "on offscreen the quiz ended at once (status $status)"
    else
        kill -TERM "$pid"
        wait "$pid" || true
    fi
    if [[ -s $scratch/offscreen.log ]]; then
        fail "on offscreen the quiz printed:"
        cat "$scratch/offscreen.log" >&2
    fi
}
start_offscreen "$folder"

# Under an X server, as on a desktop, the top-level windows show whether an error dialog
# came up: the quiz's window is wider and taller than its 770 x 580 map, a dialog is not.
# The same check in a folder without a map must see the dialog, or it proves nothing.
# Xvfb picks a free display itself (-displayfd), so tests running beside this one that
# start their own X servers cannot take the same one.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
trap 'kill -TERM $xvfb 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 300); do
    [[ -s $scratch/display ]] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
[[ -s $scratch/display ]] || { cat "$scratch/xvfb.log"; echo "Xvfb did not start"; exit 1; }
DISPLAY=:$(head -n 1 "$scratch/display") \
    bash "$(dirname "${BASH_SOURCE[0]}")/x11_windows.sh" "$program" "$folder" "$scratch/empty" ||
    fail "under X11 (above)"

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "The installed quiz ($mode) starts from its desktop entry."

#!/usr/bin/env bash
# Installs the build into a scratch root (with `cmake --install` and DESTDIR, for the
# configured prefix or for another one given with --prefix, or by unpacking the .deb that
# cpack makes), then checks the installed files the way a desktop uses them: every quiz of
# the shelf has its folder and its menu entry, the validators pass, the entries' icon and
# program are there, and the quiz, started as each menu entry starts it, opens its window
# with no error dialog.
#
# Usage: check_install.sh install|prefix|deb BUILD_DIR PREFIX BINDIR DATADIR APP_ID SHELF
#   PREFIX is the one installed to (for `prefix`, not the configured one); BINDIR and
#   DATADIR are relative to it unless absolute; SHELF is data/shelf.tsv.
set -euo pipefail
mode=$1 build=$2 prefix=$3 bindir=$4 datadir=$5 id=$6 shelf=$7
[[ $bindir == /* ]] || bindir=$prefix/$bindir
[[ $datadir == /* ]] || datadir=$prefix/$datadir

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

# The shelf: folder, title and comment of each quiz; the first is the default one.
folders=() titles=() comments=()
while IFS=$'\t' read -r folder title comment || [[ -n $folder ]]; do
    [[ -z $folder || $folder == '#'* ]] && continue
    folders+=("$folder") titles+=("$title") comments+=("${comment%$'\r'}")
done <"$shelf"
((${#folders[@]} > 0)) || { echo "no quiz on the shelf $shelf"; exit 1; }
# The menu entry of quiz I.
entry_name() {
    if (($1 == 0)); then echo "$id.desktop"; else echo "$id.${folders[$1]//-/_}.desktop"; fi
}

case $mode in
install)
    DESTDIR=$root "${CMAKE:-cmake}" --install "$build" >"$scratch/install.log" ||
        { cat "$scratch/install.log"; exit 1; }
    ;;
prefix)
    DESTDIR=$root "${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >"$scratch/install.log" ||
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
    for i in "${!folders[@]}"; do
        for path in "$datadir/applications/$(entry_name "$i")" \
            "$datadir/kolvara/${folders[$i]}/body.txt"; do
            grep -q " \.$path\$" "$scratch/contents" || fail "the package lacks $path"
        done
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

applications=$root$datadir/applications
metainfo=$root$datadir/metainfo/$id.metainfo.xml
[[ -f $metainfo ]] || { echo "no metainfo at $metainfo"; exit 1; }
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
    fail "the metainfo names no project licence"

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

# Every quiz of the shelf, as the menu shows and starts it: Exec= run in the folder Path=
# names, finding the program on PATH.
key() { sed -n "s/^$2=//p" "$1" | head -n 1; }
[[ -f $applications/$id.desktop ]] || { echo "no desktop entry at $applications/$id.desktop"; exit 1; }
wm_class=$(key "$applications/$id.desktop" StartupWMClass)
program=kolvara
quiz_dirs=()
for i in "${!folders[@]}"; do
    folder=${folders[$i]}
    name=$(entry_name "$i")
    desktop=$applications/$name
    [[ -f $desktop ]] || { fail "no menu entry $name for the quiz $folder"; continue; }
    desktop-file-validate "$desktop" || fail "desktop-file-validate $name"
    if ((i == 0)); then title=Kolvara; else title="Kolvara – ${titles[$i]}"; fi
    [[ $(key "$desktop" Name) == "$title" ]] || fail "$name: Name= is '$(key "$desktop" Name)'"
    [[ $(key "$desktop" Comment) == "${comments[$i]}" ]] ||
        fail "$name: Comment= is '$(key "$desktop" Comment)'"
    [[ $(key "$desktop" Icon) == "$id" ]] || fail "$name: Icon= is '$(key "$desktop" Icon)'"
    [[ $(key "$desktop" Categories) == "Education;Geography;" ]] ||
        fail "$name: Categories= is '$(key "$desktop" Categories)'"
    [[ $(key "$desktop" Exec) == "$program" ]] || fail "$name: Exec= is '$(key "$desktop" Exec)'"
    class=$(key "$desktop" StartupWMClass)
    wm_class=${wm_class:-$class}
    if ((i > 0)) && [[ -z $class ]]; then
        fail "$name has no StartupWMClass"
    elif [[ -n $wm_class && $class != "$wm_class" ]]; then
        fail "$name: StartupWMClass=$class, the other entries name $wm_class"
    fi
    path=$(key "$desktop" Path)
    [[ $path == "$datadir/kolvara/$folder" ]] || fail "$name: Path= is '$path'"
    for file in body.txt slepamapa.bmp cela.bmp; do
        [[ -s $root$path/$file ]] || fail "$name: Path= $path holds no $file"
    done
    quiz_dirs+=("$root$path")
    item=${titles[$i]//&/&amp;}
    item=${item//</&lt;}
    grep -qF "<li>$item</li>" "$metainfo" || fail "the metainfo does not list ${titles[$i]}"
done
# The map's data sets ask for attribution wherever the map goes.
[[ -s $root$datadir/doc/kolvara/CREDITS.md ]] || fail "the credits of the map are not installed"
[[ -s $root$datadir/doc/kolvara/copyright ]] || fail "the copyright file is not installed"
# What the shelf may cost on disk.
bytes=$(du -sb "$root$datadir/kolvara" | cut -f1)
((bytes <= 10000000)) || fail "the quizzes take $bytes bytes installed, over 10 MB"
echo "${#folders[@]} quiz(zes), $bytes bytes installed"

[[ -x $root$bindir/$program ]] || { echo "no $program in $bindir"; exit 1; }
for other in ${KOLVARA_PROGRAMS:-}; do
    [[ -x $root$bindir/$other ]] || fail "no $other in $bindir"
done
[[ -s $root$datadir/kolvara/geo/places.kgeo ]] || fail "the map maker's open data is not installed"
export PATH="$root$bindir:$PATH"

# On the offscreen platform, from each entry at once: the quiz keeps running and prints nothing.
pids=()
for i in "${!quiz_dirs[@]}"; do
    (cd "${quiz_dirs[$i]}" && exec env QT_QPA_PLATFORM=offscreen "$program") \
        >"$scratch/offscreen.$i.log" 2>&1 &
    pids+=($!)
done
sleep 2
for i in "${!pids[@]}"; do
    pid=${pids[$i]}
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" && status=0 || status=$?
        fail "on offscreen the quiz in ${quiz_dirs[$i]} ended at once (status $status)"
    else
        kill -TERM "$pid"
        wait "$pid" || true
    fi
    if [[ -s $scratch/offscreen.$i.log ]]; then
        fail "on offscreen the quiz in ${quiz_dirs[$i]} printed:"
        cat "$scratch/offscreen.$i.log" >&2
    fi
done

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
    bash "$(dirname "${BASH_SOURCE[0]}")/x11_windows.sh" "$program" "${quiz_dirs[0]}" "$scratch/empty" \
    "$wm_class" ||
    fail "under X11 (above)"

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "The installed quiz ($mode) starts from each of its desktop entries."

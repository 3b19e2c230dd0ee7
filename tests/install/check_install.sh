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

# The shelf: folder, title and comment of each quiz.
folders=() titles=() comments=()
while IFS=$'\t' read -r folder title comment || [[ -n $folder ]]; do
    [[ -z $folder || $folder == '#'* ]] && continue
    folders+=("$folder") titles+=("$title") comments+=("${comment%$'\r'}")
done <"$shelf"
((${#folders[@]} > 0)) || { echo "no quiz on the shelf $shelf"; exit 1; }
# The menu entry of quiz I.
entry_name() { echo "$id.${folders[$1]//-/_}.desktop"; }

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
    for path in "$bindir/kolvara" "$bindir/kolvara-otvor" "$datadir/applications/$id.desktop" \
        "$datadir/mime/packages/$id.xml" "$datadir/kolvara/shelf.tsv" \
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
wm_class=
program=kolvara
quiz_dirs=()
for i in "${!folders[@]}"; do
    folder=${folders[$i]}
    name=$(entry_name "$i")
    desktop=$applications/$name
    [[ -f $desktop ]] || { fail "no menu entry $name for the quiz $folder"; continue; }
    desktop-file-validate "$desktop" || fail "desktop-file-validate $name"
    title="Kolvara – ${titles[$i]}"
    [[ $(key "$desktop" Name) == "$title" ]] || fail "$name: Name= is '$(key "$desktop" Name)'"
    [[ $(key "$desktop" Comment) == "${comments[$i]}" ]] ||
        fail "$name: Comment= is '$(key "$desktop" Comment)'"
    [[ $(key "$desktop" Icon) == "$id" ]] || fail "$name: Icon= is '$(key "$desktop" Icon)'"
    [[ $(key "$desktop" Categories) == "Education;Geography;" ]] ||
        fail "$name: Categories= is '$(key "$desktop" Categories)'"
    [[ $(key "$desktop" Exec) == "$program" ]] || fail "$name: Exec= is '$(key "$desktop" Exec)'"
    class=$(key "$desktop" StartupWMClass)
    wm_class=${wm_class:-$class}
    if [[ -z $class ]]; then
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
[[ -s $root$datadir/kolvara/geo/osm-rivers.kgeo && -s $root$datadir/kolvara/geo/osm-lakes.kgeo ]] ||
    fail "OpenStreetMap's rivers and lakes are not installed"
export PATH="$root$bindir:$PATH"

# The main entry is the quiz chooser's and the quiz file's handler: the desktop's own tools,
# on the installed copy alone, know the file type, its default program and how to start it.
main=$applications/$id.desktop
desktop-file-validate "$main" || fail "desktop-file-validate $id.desktop"
[[ $(key "$main" Name) == Kolvara ]] || fail "$id.desktop: Name= is '$(key "$main" Name)'"
[[ $(key "$main" Exec) == "kolvara-otvor %f" ]] || fail "$id.desktop: Exec= is '$(key "$main" Exec)'"
[[ $(key "$main" MimeType) == "application/x-kolvara-quiz;" ]] ||
    fail "$id.desktop: MimeType= is '$(key "$main" MimeType)'"
[[ -x $root$bindir/kolvara-otvor ]] || fail "no kolvara-otvor in $bindir"
[[ -s $root$datadir/kolvara/shelf.tsv ]] || fail "the shelf's list is not installed"
for icon in scalable/mimetypes/application-x-kolvara-quiz.svg \
    48x48/mimetypes/application-x-kolvara-quiz.png; do
    [[ -s $root$datadir/icons/hicolor/$icon ]] || fail "no icon $icon"
done
mime_root=$scratch/xdg
mkdir -p "$mime_root/mime/packages" "$mime_root/applications" "$scratch/home" "$scratch/cache"
cp "$root$datadir/mime/packages/$id.xml" "$mime_root/mime/packages/"
cp "$applications"/*.desktop "$mime_root/applications/"
XDG_DATA_DIRS="$mime_root" update-mime-database "$mime_root/mime" || fail "update-mime-database"
update-desktop-database "$mime_root/applications" || fail "update-desktop-database"
quiz_file="$scratch/Slovensko od učiteľa.kolvara"
(cd "$root$datadir/kolvara/${folders[0]}" && zip -q -X "$quiz_file" body.txt slepamapa.bmp cela.bmp)
cp "$quiz_file" "$scratch/bez-pripony"
xdg() {
    env -i PATH="$PATH" HOME="$scratch/home" LC_ALL=C.UTF-8 XDG_DATA_HOME="$mime_root" \
        XDG_DATA_DIRS="$mime_root" XDG_CONFIG_HOME="$scratch/home/.config" xdg-mime "$@"
}
type=$(xdg query filetype "$quiz_file")
[[ $type == application/x-kolvara-quiz* ]] || fail "xdg-mime: $quiz_file is '$type'"
# Without its name the magic rule finds it.
type=$(env XDG_DATA_DIRS="$mime_root" XDG_DATA_HOME="$mime_root" mimetype -b -M "$scratch/bez-pripony")
[[ $type == application/x-kolvara-quiz ]] || fail "the magic rule: a quiz file without its name is '$type'"
default=$(xdg query default application/x-kolvara-quiz)
[[ $default == "$id.desktop" ]] || fail "xdg-mime: the default for application/x-kolvara-quiz is '$default'"

# The entry's Exec line on the file, as a double click runs it: the quiz keeps running in the
# folder the file was unpacked into, with the file's places, and nothing was printed.
exec_line=$(key "$main" Exec)
read -r -a command <<<"${exec_line//%f/}"
env QT_QPA_PLATFORM=offscreen XDG_CACHE_HOME="$scratch/cache" "${command[@]}" "$quiz_file" \
    >"$scratch/opener.log" 2>&1 || fail "$exec_line on the file ended with $?"
unpacked=$(find "$scratch/cache/kolvara" -mindepth 1 -maxdepth 1 -type d)
[[ -n $unpacked && $(wc -l <<<"$unpacked") -eq 1 ]] || fail "the file was not unpacked once: '$unpacked'"
cmp -s "$unpacked/body.txt" "$root$datadir/kolvara/${folders[0]}/body.txt" ||
    fail "the unpacked body.txt is not the file's"
quiz_pid=
for _ in $(seq 50); do
    for proc in /proc/[0-9]*; do
        [[ $(readlink "$proc/cwd" 2>/dev/null) == "$unpacked" && $(readlink "$proc/exe" 2>/dev/null) == "$root$bindir/kolvara" ]] &&
            quiz_pid=${proc#/proc/}
    done
    [[ -n $quiz_pid ]] && break
    sleep 0.1
done
if [[ -z $quiz_pid ]]; then
    fail "$exec_line on the file started no quiz in $unpacked"
else
    sleep 1
    kill -0 "$quiz_pid" 2>/dev/null || fail "the quiz started from the file ended at once"
    kill -TERM "$quiz_pid" 2>/dev/null || true
fi
[[ ! -s $scratch/opener.log ]] || { fail "$exec_line printed:"; cat "$scratch/opener.log" >&2; }
echo "a quiz file is $type, opened by $default; its Exec line started the quiz in $unpacked"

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

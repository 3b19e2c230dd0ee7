#!/usr/bin/env bash
# The Windows suite: the portable zip and the installer that scripts/windows.sh made, run
# under Wine on a virtual screen (Xvfb), in a Wine prefix made fresh for the run.
# Usage: tests/windows/run.sh OUT (the folder with Kolvara-*-win64.zip and -setup.exe)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(cd "$1" && pwd)
if [[ -z ${KOLVARA_WINE_SCREEN:-} ]]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" env KOLVARA_WINE_SCREEN=1 bash "$0" "$@"
fi

zip=$(ls "$out"/Kolvara-*-win64.zip)
setup=$(ls "$out"/Kolvara-*-win64-setup.exe)
work=$out/test
rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No prompts to install Wine's .NET and browser engine.
export WINEDLLOVERRIDES="mscoree,mshtml="
screen() { python3 "$here/screen.py" "$@"; }

failures=0
pass() { echo "ok   $*"; }
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}
check() { # DESCRIPTION COMMAND...: passes when the command succeeds
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

wineboot -i >/dev/null 2>&1
wineserver -w
echo "Wine prefix ready"

# Ends every Windows program started so far, and waits until they are gone.
stop_all() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}
# Visible top-level windows titled exactly TITLE, as "width height" lines.
windows_titled() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        xwininfo -id "$id" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'
    done
}
# Text in a part of the screen, read by OCR (one line).
read_text() { # X Y W H
    screen crop "$@" "$work/ocr.png"
    tesseract "$work/ocr.png" - --psm 7 2>/dev/null | tr -s ' \n' ' '
}
quiet() { "$@" >/dev/null 2>&1; }
click() { xdotool mousemove "$1" "$2" click 1; }
# The shelf's quizzes as kvizy/shelf.tsv lists them: their folders under kvizy/ and the names
# of their Start-menu shortcuts ("Kolvara – TITLE", no colon or the like in a file name).
shelf_folders() { cut -f1 "$app/kvizy/shelf.tsv" | tr -d '\r'; }
shelf_links() {
    cut -f2 "$app/kvizy/shelf.tsv" | tr -d '\r' |
        sed -e 's/^/Kolvara – /' -e 's/: /, /g' -e 's|[\\/:*?"<>|]|-|g'
}
# Starts a Windows program in a folder and leaves it running.
start_in() { # FOLDER PROGRAM ARGUMENTS...
    local dir=$1
    shift
    (cd "$dir" && setsid -f wine "$@" >/dev/null 2>&1)
}

# The portable zip, unpacked into a fresh folder.
portable=$work/portable
mkdir -p "$portable"
unzip -q "$zip" -d "$portable"
app=$(ls -d "$portable"/Kolvara-*-win64)
program=$app/program
check "the portable folder holds the quiz and the map maker" \
    test -f "$program/kolvara.exe" -a -f "$program/kolvara-mapmaker.exe"
check "and Qt's Slovak texts where qt.conf sends Qt for them" \
    test -f "$program/translations/qtbase_sk.qm" -a \
    "$(grep -c '^Translations = translations' "$program/qt.conf")" -eq 1
geo_differ=$(for f in "$root"/data/geo/*.kgeo; do
    cmp -s "$f" "$program/share/kolvara/geo/$(basename "$f")" || basename "$f"
done)
check "and the open data beside the programs, where they look for it${geo_differ:+ (not: ${geo_differ//$'\n'/, })}" \
    test -z "$geo_differ"
shipped=$(cd "$app/kvizy" && find . -name body.txt -printf '%h\n' | sed 's|^\./||' | sort)
if [[ -f $root/data/shelf.tsv ]]; then
    listed=$(grep -v -e '^#' -e '^$' "$root/data/shelf.tsv" | cut -f1 | sort)
else
    listed=slovensko
fi
check "it holds every bundled quiz ($(wc -l <<<"$shipped")), each with its three files" \
    bash -c "[[ '$shipped' == '$listed' ]] && for f in $(echo $listed); do
        test -f '$app/kvizy/'\$f/body.txt -a -f '$app/kvizy/'\$f/slepamapa.bmp -a -f '$app/kvizy/'\$f/cela.bmp || exit 1; done"

check "the portable folder starts with Kolvara.exe and has no .cmd files" \
    bash -c "test -f '$app/Kolvara.exe' && ! compgen -G '$app/*.cmd' >/dev/null"
# Windows' own zip folder and 7-Zip read a name as UTF-8 only when its flag says so.
check "every name in the zip that is not ASCII is flagged UTF-8" python3 -c "
import sys, zipfile
bad = [i.filename for i in zipfile.ZipFile(sys.argv[1]).infolist()
       if not i.filename.isascii() and not i.flag_bits & 0x800]
sys.exit(1 if bad else 0)" "$zip"

# --- What Windows reads from the programs themselves: manifest, icon, version, subsystem.
for exe in "$program"/kolvara*.exe "$app/Kolvara.exe"; do
    base=$(basename "$exe")
    manifest=$(wrestool --raw -x -t 24 "$exe" 2>/dev/null | tr -d '\0')
    for want in Microsoft.Windows.Common-Controls 'level="asInvoker"' PerMonitorV2; do
        check "$base: its manifest asks for $want" grep -q "$want" <<<"$manifest"
    done
    check "$base: an icon with a 16- and a 256-pixel image" \
        test "$(wrestool -l -t 14 "$exe" | wc -l)" -eq 1 -a "$(wrestool -l -t 3 "$exe" | wc -l)" -ge 2
    version=$(wrestool --raw -x -t 16 "$exe" 2>/dev/null | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -d '\0')
    check "$base: version information $(basename "$app" | cut -d- -f2)" grep -q "ProductVersion$(basename "$app" | cut -d- -f2)" <<<"$version"
    subsystem=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/^Subsystem/ { print $2 }')
    if [[ $base == kolvara-mapmaker.exe ]]; then want=00000003; else want=00000002; fi
    check "$base: subsystem $want (2 window, 3 console)" test "$subsystem" == "$want"
done

# --- The quiz in a folder of test files: two cities of the map of Slovakia.
quiz=$work/quiz
mkdir -p "$quiz"
cp "$root/data/slovensko"/{slepamapa.bmp,cela.bmp} "$quiz/"
city() { grep -A1 -x "$1" "$root/data/slovensko/body.txt"; }
{ city Bratislava; city Nitra; } | sed 's/$/\r/' >"$quiz/body.txt"
read -r bx by < <(city Bratislava | tail -1)
read -r nx ny < <(city Nitra | tail -1)

start_in "$quiz" "$program/kolvara.exe"
if origin=$(screen locate "$quiz/slepamapa.bmp" 60); then
    pass "the quiz opens with the blank map, pixel for pixel"
else
    fail "the quiz opens with the blank map, pixel for pixel"
    origin="0 0"
fi
read -r ox oy <<<"$origin"
check "no dialog: one window titled Kolvara" test "$(windows_titled Kolvara | wc -l)" -eq 1

marker() { screen rgb $((ox + $1)) $((oy + $2)); } # the centre of a city's marker
green=0,255,0 red=255,0,0 outline=128,0,0
click $((ox + 784 + 44)) $((oy + 120 + 12)) # Hľadaj mesto
sleep 1
target=$(read_text $((ox + 784)) $((oy + 248)) 250 31)
check "find mode names a city to find ($target)" grep -qE 'Bratislava|Nitra' <<<"$target"
status() { read_text $((ox + 1040)) $((oy + 298)) 260 24; }
click $((ox + bx)) $((oy + by))
sleep 1
first=$(marker "$bx" "$by")
found=("$bx" "$by")
if [[ $first == "$green" ]]; then
    check "a right click marks the city green, status: $(status)" grep -q 'Bratislava - DOBRE' <<<"$(status)"
else
    check "a wrong click marks the clicked city red" test "$first" == "$red"
    check "and the status names the city asked for: $(status)" grep -q 'Nitra - ZLE' <<<"$(status)"
    click $((ox + nx)) $((oy + ny))
    sleep 1
    check "the right city then is marked green" test "$(marker "$nx" "$ny")" == "$green"
    found=("$nx" "$ny")
    check "status: $(status)" grep -q 'Nitra - DOBRE' <<<"$(status)"
fi
check "the marker has its dark red outline" \
    test "$(screen rgb $((ox + found[0] - 5)) $((oy + found[1] - 5)))" == "$outline"
stop_all

# --- Kolvara.exe at the root opens the quiz chooser; a double click starts its first quiz
# in the quiz's folder.
start_in "$app" "$app/Kolvara.exe"
chooser=
for _ in $(seq 60); do
    chooser=$(windows_titled "Kolvara – výber kvízu")
    [[ -n $chooser ]] && break
    sleep 0.5
done
check "Kolvara.exe opens the quiz chooser ($chooser)" test -n "$chooser"
first=$(shelf_folders | head -1)
# A double click on the first quiz's picture, at the top left of the list.
read -r cx cy < <(xdotool search --onlyvisible --name "^Kolvara – výber kvízu\$" getwindowgeometry 2>/dev/null |
    awk '/Position:/ { split($2, p, ","); print p[1] + 100, p[2] + 90 }')
xdotool mousemove "${cx:-0}" "${cy:-0}" click --repeat 2 --delay 80 1
check "a double click in the chooser opens its first quiz on its map" \
    quiet screen locate "$app/kvizy/$first/slepamapa.bmp" 60
stop_all

# --- An empty folder: the error dialog, then OK opens the window.
empty=$work/empty
mkdir -p "$empty"
start_in "$empty" "$program/kolvara.exe"
dialog=
for _ in $(seq 60); do
    dialog=$(windows_titled Kolvara)
    [[ -n $dialog ]] && break
    sleep 0.5
done
read -r dw dh <<<"${dialog:-0 0}"
check "an empty folder shows a dialog first (${dw}x$dh)" test "$dw" -gt 0 -a "$dw" -lt 1000
xdotool key Return
window=
for _ in $(seq 60); do
    window=$(windows_titled Kolvara)
    read -r ww wh <<<"${window:-0 0}"
    [[ $ww -ge 1300 ]] && break
    sleep 0.5
done
check "OK opens the window (${window:-none})" test "${ww:-0}" -ge 1300 -a "$(wc -l <<<"$window")" -eq 1
stop_all

# --- The editor opens a PNG picture.
if [[ -f $program/kolvara-editor.exe ]]; then
    convert "$root/data/slovensko/slepamapa.bmp" "$work/mapa.png"
    start_in "$work" "$program/kolvara-editor.exe" "$work/mapa.png"
    check "the editor shows a PNG it opens" quiet screen locate "$work/mapa.png" 60
    stop_all
fi

# --- The map maker makes a folder from a small list and checks it.
made=$work/made
printf 'Bratislava\t48.14816\t17.10674\r\nTrnava\t48.37741\t17.58723\r\nKošice\t48.71395\t21.25808\r\n' \
    >"$work/mesta.tsv"
sources=$root/data/sources
(cd "$work" && wine "$program/kolvara-mapmaker.exe" make --places mesta.tsv \
    --country "$sources/country.txt" --neighbours "$sources/neighbours.txt" \
    --out made >"$work/make.txt" 2>&1) && made_ok=1 || made_ok=0
check "kolvara-mapmaker.exe make succeeds" test "$made_ok" -eq 1
check "it writes the three cities" test "$(grep -c . "$made/body.txt" 2>/dev/null)" -eq 6
check "and two 770 x 580 BMP pictures" test "$(identify -format '%m %wx%h\n' "$made/slepamapa.bmp" "$made/cela.bmp" 2>/dev/null | sort -u)" == "BMP3 770x580"
(cd "$work" && wine "$program/kolvara-mapmaker.exe" check made >"$work/check.txt" 2>&1) && checked=1 || checked=0
check "kolvara-mapmaker.exe check finds it clean" test "$checked" -eq 1
check "its summary is in Slovak" grep -q 'Výsledok' "$work/check.txt"
# Every bundled quiz made again from the arguments it is made with (data/shelf/FOLDER.args):
# clean, and the same files as on Linux, byte for byte.
shelf=$(grep -v -e '^#' -e '^$' "$root/data/shelf.tsv" 2>/dev/null | cut -f1 || echo slovensko)
for folder in $shelf; do
    [[ -f $root/data/shelf/$folder.args ]] || continue
    mapfile -t arguments <"$root/data/shelf/$folder.args"
    (cd "$root" && wine "$program/kolvara-mapmaker.exe" make "${arguments[@]}" \
        --out "$(winepath -w "$work/shelf/$folder")" >"$work/shelf-$folder.txt" 2>&1) ||
        fail "$folder: make fails: $(tail -1 "$work/shelf-$folder.txt")"
    check "$folder: made clean" grep -q 'bez chýb a varovaní' "$work/shelf-$folder.txt"
    differ=$(for name in body.txt slepamapa.bmp cela.bmp; do
        cmp -s "$work/shelf/$folder/$name" "$root/data/$folder/$name" || echo "$name"
    done)
    check "$folder: the files of data/$folder byte for byte${differ:+ (not: ${differ//$'\n'/, })}" test -z "$differ"
done
mkdir -p "$work/bad"
printf 'Bratislava\r\n135 476\r\n' >"$work/bad/body.txt"
(cd "$work" && wine "$program/kolvara-mapmaker.exe" check bad >"$work/bad.txt" 2>&1) && bad=0 || bad=$?
check "check fails on a folder without pictures (status $bad)" test "$bad" -eq 1
check "naming the missing picture" grep -q 'slepamapa.bmp' "$work/bad.txt"
stop_all

# --- The installer, silently, per user and for all users; then its uninstaller.
drive=$WINEPREFIX/drive_c
user_dir=$(ls -d "$drive"/users/*/ | grep -v '/Public/$' | head -1)
# Every file and folder outside Windows' own and the temporary ones. The per-user program
# folder is one of Windows' known folders (Wine makes it when the installer first asks).
snapshot() {
    # The quiz files a user opened stay unpacked in the user's cache (AppData\Local\Kolvara)
    # and the chooser's list of them in AppData\Roaming\Kolvara: the user's, not the program's.
    (cd "$drive" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print |
        grep -v -e '^\./users/[^/]*/AppData/Local/Programs$' \
            -e '^\./users/[^/]*/AppData/\(Local\|Roaming\)/Kolvara\(/\|$\)' | sort)
}
lnk_field() { lnkinfo "$1" 2>/dev/null | sed -n "s/^\t$2[ \t]*: //p"; }
win_path() { winepath -w "$1" 2>/dev/null; }
editor_link="Kolvara – tvorba kvízu.lnk"
mapfile -t titles < <(shelf_links)
mapfile -t folders < <(shelf_folders)
# A quiz file as a teacher sends it: the first shelf quiz, made with Python's zipfile.
quiz_file="$work/Od učiteľa.kolvara"
python3 -c "
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for name in ('body.txt', 'slepamapa.bmp', 'cela.bmp'):
        z.write(sys.argv[2] + '/' + name, name)" "$quiz_file" "$app/kvizy/${folders[0]}"

for mode in CurrentUser AllUsers; do
    if [[ $mode == CurrentUser ]]; then
        dest=$user_dir/AppData/Local/Programs/Kolvara
        menu=$user_dir/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Kolvara
        hive=HKCU
    else
        dest=$drive/Program\ Files/Kolvara
        menu=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Kolvara
        hive=HKLM
    fi
    before=$(snapshot)
    wine "$setup" /S /$mode >/dev/null 2>&1 || fail "$mode: the installer exits with $?"
    wineserver -w
    if [[ $mode == CurrentUser ]]; then
        # Installed again over itself: the earlier install is removed first, then made anew.
        wine "$setup" /S /$mode >/dev/null 2>&1 || fail "$mode: installing again exits with $?"
        wineserver -w
    fi
    check "$mode: the installer puts the quiz in ${dest#"$drive"/}" test -f "$dest/program/kolvara.exe"
    check "$mode: every installed file is the portable one" diff -r "$app/program" "$dest/program"
    check "$mode: one Start-menu shortcut per quiz (${#titles[@]})" \
        test "$(find "$menu" -name '*.lnk' ! -name "$editor_link" ! -name Kolvara.lnk | wc -l)" -eq "${#titles[@]}"
    check "$mode: the shortcut \"Kolvara\" starts the quiz chooser" \
        test "$(lnk_field "$menu/Kolvara.lnk" "Local path")" == "$(win_path "$dest/program/kolvara-otvor.exe")"
    for i in "${!titles[@]}"; do
        title=${titles[$i]}
        link=$menu/$title.lnk
        folder=${folders[$i]}
        want=$(win_path "$dest/kvizy/$folder")
        got=$(lnk_field "$link" "Working directory")
        check "$mode: \"$title\" starts in its folder ($got)" test "${got,,}" == "${want,,}"
        target=$(lnk_field "$link" "Local path")
        check "$mode: \"$title\" starts the quiz" test "${target,,}" == "$(win_path "$dest/program/kolvara.exe" | tr 'A-Z' 'a-z')"
    done
    # A student opens a quiz from its shortcut: its own map appears. Every quiz once, the
    # first one again for everyone.
    opened=("${!titles[@]}")
    [[ $mode == AllUsers ]] && opened=(0)
    for i in "${opened[@]}"; do
        title=${titles[$i]}
        folder=${folders[$i]}
        setsid -f wine start "$(win_path "$menu/$title.lnk")" >/dev/null 2>&1
        check "$mode: the shortcut \"$title\" opens the quiz on its map" \
            quiet screen locate "$dest/kvizy/$folder/slepamapa.bmp" 60
        stop_all
    done
    if [[ -f $dest/program/kolvara-editor.exe ]]; then
        link=$menu/$editor_link
        check "$mode: a shortcut for the editor" \
            test "$(lnk_field "$link" "Local path")" == "$(win_path "$dest/program/kolvara-editor.exe")"
        # The user's documents, or for everyone the shared ones.
        if [[ $mode == CurrentUser ]]; then docs=$user_dir/Documents; else docs=$drive/users/Public/Documents; fi
        check "$mode: the editor starts in the documents folder" \
            test "$(lnk_field "$link" "Working directory")" == "$(win_path "$docs")"
    fi
    # A quiz file double-clicked (start does what Explorer does): the quiz on its map.
    check "$mode: .kolvara is registered" \
        quiet wine reg query "$hive\\Software\\Classes\\.kolvara" /ve
    command=$(wine reg query "$hive\\Software\\Classes\\Kolvara.Quiz\\shell\\open\\command" /ve 2>/dev/null |
        tr -d '\r' | sed -n 's/.*REG_SZ *//p')
    check "$mode: it opens in the opener ($command)" \
        test "${command,,}" == "\"$(win_path "$dest/program/kolvara-otvor.exe" | tr 'A-Z' 'a-z')\" \"%1\""
    if [[ $mode == AllUsers ]]; then
        (cd "$work" && setsid -f wine start "$(win_path "$quiz_file")" >/dev/null 2>&1)
    else
        # Wine reads file types from HKCR alone, without the user's own classes that Windows
        # merges into it, so the registered command is run as Windows would run it.
        (cd "$work" && setsid -f wine "$dest/program/kolvara-otvor.exe" "$(win_path "$quiz_file")" \
            >/dev/null 2>&1)
    fi
    check "$mode: a double click on \"$(basename "$quiz_file")\" opens the quiz on its map" \
        quiet screen locate "$dest/kvizy/${folders[0]}/slepamapa.bmp" 60
    stop_all
    check "$mode: registered for Add or remove programs" \
        quiet wine reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kolvara" /v UninstallString
    # The uninstaller runs on from a copy in the temporary folder; wait for every process.
    wine "$dest/uninstall.exe" /S >/dev/null 2>&1 || fail "$mode: the uninstaller exits with $?"
    wineserver -w
    check "$mode: the uninstaller removes the folder" test ! -e "$dest"
    check "$mode: and the Start-menu folder" test ! -e "$menu"
    check "$mode: and the quiz file's type" \
        bash -c "! wine reg query '$hive\\Software\\Classes\\.kolvara' >/dev/null 2>&1 &&
                 ! wine reg query '$hive\\Software\\Classes\\Kolvara.Quiz' >/dev/null 2>&1"
    check "$mode: and its registry entry" \
        bash -c "! wine reg query '$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kolvara' >/dev/null 2>&1"
    after=$(snapshot)
    check "$mode: nothing else is left behind" diff <(echo "$before") <(echo "$after")
done
stop_all

if [[ $failures -gt 0 ]]; then
    echo "Windows suite: $failures failed"
    exit 1
fi
echo "Windows suite: all passed"

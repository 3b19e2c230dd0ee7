#!/usr/bin/env bash
# Builds Kolvara for 64-bit Windows on Debian and packages it: a portable zip and an
# installer in build/windows/. With --test it then runs the Windows suite under Wine.
# Usage: scripts/windows.sh [--test] [-jN]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
run_tests=0
for arg in "$@"; do
    case $arg in
    --test) run_tests=1 ;;
    -j*) jobs=${arg#-j} ;;
    *)
        echo "usage: scripts/windows.sh [--test] [-jN]" >&2
        exit 2
        ;;
    esac
done

bash "$root/scripts/ensure-packages.sh" "$root/scripts/packages/windows.txt"

toolchain=$root/cmake/toolchain-mingw64.cmake
qt=$root/build/windows-qt/install
bash "$root/packaging/windows/build-qt.sh" "$root/build/windows-qt" "$toolchain" "$jobs"
# libzip for the quiz file (.kolvara), found through pkg-config as on Debian.
libzip=$root/build/windows-libzip/install
bash "$root/packaging/windows/build-libzip.sh" "$root/build/windows-libzip" "$toolchain" "$jobs"

out=$root/build/windows
PKG_CONFIG_LIBDIR=$libzip/lib/pkgconfig cmake -S "$root" -B "$out/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DKOLVARA_WINDOWS_QT="$qt" -DQT_HOST_PATH=/usr \
    -DCMAKE_BUILD_TYPE=Release -DKOLVARA_BUILD_TESTS=OFF -DKOLVARA_BUILD_BENCH=OFF >/dev/null
cmake --build "$out/build" --parallel "$jobs"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/build/CMakeCache.txt")
name=Kolvara-$version-win64
stage=$out/stage/$name
rm -rf "$out/stage"
mkdir -p "$stage/program" "$stage/kvizy"

# Every program the tree builds (the quiz, the map maker, the editor, the opener).
mapfile -t programs < <(find "$out/build" -name 'kolvara*.exe' -not -path '*/CMakeFiles/*' | sort)
for exe in "${programs[@]}"; do
    cp "$exe" "$stage/program/"
done

# The plugins the programs load: the Windows platform (the map maker draws offscreen), the
# native style, and the picture formats beyond Qt Gui's own BMP and PNG.
for plugin in platforms/qwindows platforms/qoffscreen styles/qwindowsvistastyle \
    imageformats/qjpeg imageformats/qgif; do
    mkdir -p "$stage/program/plugins/${plugin%/*}"
    cp "$qt/plugins/$plugin.dll" "$stage/program/plugins/$plugin.dll"
done
# Qt finds its plugins and fonts next to the programs (Libraries: the offscreen platform
# reads its fonts from fonts/ there, where the map maker's DejaVu Sans lies).
printf '[Paths]\r\nPrefix = .\r\nPlugins = plugins\r\nLibraries = .\r\nTranslations = translations\r\n' \
    >"$stage/program/qt.conf"
# Qt's own Slovak texts (dialogs, standard buttons), from Debian's package: the Qt built for
# Windows does not build its translations.
mkdir -p "$stage/program/translations"
cp /usr/share/qt6/translations/qtbase_sk.qm "$stage/program/translations/"
mkdir -p "$stage/program/fonts"
# The names' face, and its bold for capitals and seats on full maps from the open data.
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
    "$stage/program/fonts/"
# The open data for quizzes of any area (the editor's "Nový kvíz z mapy…", the map maker's
# --area), where the programs look beside themselves: share/kolvara/geo.
mkdir -p "$stage/program/share/kolvara"
cp -r "$root/data/geo" "$stage/program/share/kolvara/geo"

# The DLLs they need, followed from the import tables: Qt's and the compiler's runtime.
# Whatever is found in none of these folders is a part of Windows itself.
dll_dirs=("$qt/bin" "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
    /usr/x86_64-w64-mingw32/lib)
declare -A seen=()
queue=("$stage"/program/*.exe "$stage"/program/plugins/*/*.dll)
while [[ ${#queue[@]} -gt 0 ]]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r dll; do
        key=${dll,,}
        [[ -n ${seen[$key]:-} ]] && continue
        seen[$key]=1
        for dir in "${dll_dirs[@]}"; do
            found=$(find "$dir" -maxdepth 1 -iname "$dll" -print -quit)
            if [[ -n $found ]]; then
                cp "$found" "$stage/program/"
                queue+=("$stage/program/$(basename "$found")")
                break
            fi
        done
    done < <(x86_64-w64-mingw32-objdump -p "$file" | awk '/DLL Name:/ { print $3 }')
done
find "$stage/program" -name '*.dll' -o -name '*.exe' | xargs x86_64-w64-mingw32-strip --strip-unneeded

# The bundled quizzes: data/shelf.tsv lists them (folder under data/, title, comment, by
# tabs; the first is the default); without it the map of Slovakia is the one quiz.
quizzes=$out/stage/quizzes.tsv
if [[ -f $root/data/shelf.tsv ]]; then
    rows=0
    while IFS=$'\t' read -r folder title comment _; do
        [[ -z $folder || $folder == \#* ]] && continue
        rows=$((rows + 1))
        if [[ ! -f $root/data/$folder/body.txt ]]; then
            [[ $rows -eq 1 ]] && continue # a heading row
            echo "data/shelf.tsv: data/$folder/ holds no quiz" >&2
            exit 1
        fi
        printf '%s\t%s\t%s\n' "$folder" "${title:-$folder}" "${comment:-Mapový kvíz}"
    done <"$root/data/shelf.tsv" >"$quizzes"
else
    printf 'slovensko\tSlovensko: okresné mestá\tMapový kvíz: kde ležia mestá Slovenska\n' >"$quizzes"
fi
# A quiz's shortcut is named as its menu entry on Linux, "Kolvara – TITLE", but Windows
# allows no colon, slash or the like in a file name.
file_title() { sed -e 's/^/Kolvara – /' -e 's/: /, /g' -e 's|[\\/:*?"<>|]|-|g' <<<"$1"; }
while IFS=$'\t' read -r folder title _; do
    mkdir -p "$stage/kvizy/$folder"
    cp "$root/data/$folder"/{body.txt,slepamapa.bmp,cela.bmp} "$stage/kvizy/$folder/"
done <"$quizzes"
# The quiz chooser lists the shelf from kvizy\shelf.tsv; Kolvara.exe at the root opens it.
cp "$quizzes" "$stage/kvizy/shelf.tsv"
cp "$out/build/Kolvara.exe" "$stage/Kolvara.exe"
x86_64-w64-mingw32-strip --strip-unneeded "$stage/Kolvara.exe"
[[ -f $root/data/CREDITS.md ]] && cp "$root/data/CREDITS.md" "$stage/"
cp "$root/packaging/copyright" "$stage/COPYRIGHT.txt"

# The portable zip, by Python's zipfile: it flags every name that is not ASCII as UTF-8, so
# Windows' own zip folder and 7-Zip read "Kolvara – Európa" as written (Info-ZIP's zip
# stores the same bytes unflagged).
rm -f "$out/$name.zip"
python3 - "$out/$name.zip" "$out/stage" "$name" <<'PYTHON'
import os
import sys
import zipfile

out, base, top = sys.argv[1:]
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for folder, dirs, files in os.walk(os.path.join(base, top)):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            archive.write(path, os.path.relpath(path, base))
PYTHON

# The installer: the files and shortcuts it knows are written from the staged folder, so
# the uninstaller removes exactly what was installed.
gen=$out/stage/nsis
mkdir -p "$gen"
win() { sed 's|/|\\|g' <<<"$1"; }
{
    while read -r dir; do
        echo "SetOutPath \"\$INSTDIR\\$(win "$dir")\""
        find "$stage/$dir" -maxdepth 1 -type f | sort | while read -r f; do
            echo "File \"$f\""
        done
    done < <(cd "$stage" && find program kvizy -type d | sort)
} >"$gen/files.nsh"
{
    (cd "$stage" && find program kvizy -type f | sort) | while read -r f; do
        echo "Delete \"\$INSTDIR\\$(win "$f")\""
    done
    (cd "$stage" && find program kvizy -depth -type d) | while read -r d; do
        echo "RMDir \"\$INSTDIR\\$(win "$d")\""
    done
} >"$gen/uninstall.nsh"
{
    # "Kolvara": the quiz chooser, which also opens a quiz file double-clicked.
    link="\$SMPROGRAMS\\Kolvara\\Kolvara.lnk"
    echo "SetOutPath \"\$INSTDIR\""
    echo "CreateShortcut \"$link\" \"\$INSTDIR\\program\\kolvara-otvor.exe\" \"\" \"\$INSTDIR\\program\\kolvara-otvor.exe\" 0 SW_SHOWNORMAL \"\" \"Výber mapového kvízu\""
    echo "$link" >>"$gen/links"
    while IFS=$'\t' read -r folder title comment; do
        link="\$SMPROGRAMS\\Kolvara\\$(file_title "$title").lnk"
        echo "SetOutPath \"\$INSTDIR\\kvizy\\$(win "$folder")\""
        echo "CreateShortcut \"$link\" \"\$INSTDIR\\program\\kolvara.exe\" \"\" \"\$INSTDIR\\program\\kolvara.exe\" 0 SW_SHOWNORMAL \"\" \"$comment\""
        echo "$link" >>"$gen/links"
    done <"$quizzes"
    if [[ -f $stage/program/kolvara-editor.exe ]]; then
        link="\$SMPROGRAMS\\Kolvara\\Kolvara – tvorba kvízu.lnk"
        echo "SetOutPath \"\$DOCUMENTS\""
        echo "CreateShortcut \"$link\" \"\$INSTDIR\\program\\kolvara-editor.exe\" \"\" \"\$INSTDIR\\program\\kolvara-editor.exe\" 0 SW_SHOWNORMAL \"\" \"Z obrázka mapy urobí kvíz: kliknite na miesta a pomenujte ich\""
        echo "$link" >>"$gen/links"
    fi
    echo "SetOutPath \"\$INSTDIR\""
} >"$gen/shortcuts.nsh"
sed 's/^/Delete "/; s/$/"/' "$gen/links" >>"$gen/uninstall.nsh"
# The finish page's "Spustiť Kolvara": the quiz chooser.
{
    echo "SetOutPath \"\$INSTDIR\""
    echo "Exec '\"\$INSTDIR\\program\\kolvara-otvor.exe\"'"
} >"$gen/run.nsh"
size_kb=$(du -sk "$stage/program" "$stage/kvizy" | awk '{ s += $1 } END { print s }')

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DGENERATED="$gen" \
    -DSIZE_KB="$size_kb" -DICON="$root/packaging/windows/kolvara.ico" \
    -DOUTFILE="$out/$name-setup.exe" "$root/packaging/windows/kolvara.nsi"

echo "$out/$name.zip"
echo "$out/$name-setup.exe"
if [[ $run_tests -eq 1 ]]; then
    bash "$root/tests/windows/run.sh" "$out"
fi

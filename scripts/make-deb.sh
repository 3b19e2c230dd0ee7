#!/usr/bin/env bash
# Builds the Debian package of the quiz (for /usr), checks what it holds, and prints its path.
#   scripts/make-deb.sh [BUILD_DIR]          default build/deb
#   scripts/make-deb.sh --try [BUILD_DIR]    also installs it on this machine with apt-get,
#                                            starts it from its menu entry under Xvfb, and
#                                            removes it again (needs root)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
try=0
if [[ ${1:-} == --try ]]; then
    try=1
    shift
fi
build=$(realpath -m "${1:-$root/build/deb}")
"$root/scripts/ensure-packages.sh" "$root/scripts/packages/run.txt" "$root/scripts/packages/install.txt"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DKOLVARA_BUILD_TESTS=OFF -DKOLVARA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -B "$build/package" >/dev/null)
deb=$(ls "$build"/package/kolvara_*.deb)

# The same checks as the test of the package: fields, contents, every quiz's folder and menu
# entry, the validators, and the quiz started from each entry.
KOLVARA_PROGRAMS="kolvara kolvara-mapmaker" bash "$root/tests/install/check_install.sh" deb \
    "$build" /usr bin share io.github.kolvara.Kolvara "$root/data/shelf.tsv"

if ((try)); then
    entry=/usr/share/applications/io.github.kolvara.Kolvara.desktop
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -qq "$deb"
    # Start it as a menu does: Exec= in the folder Path= names.
    folder=$(sed -n 's/^Path=//p' "$entry")
    command=$(sed -n 's/^Exec=//p' "$entry")
    xvfb-run -a -s "-screen 0 1920x1080x24" bash "$root/tests/install/x11_windows.sh" \
        "$command" "$folder" "$(mktemp -d)/empty"
    apt-get remove -y -qq kolvara
    echo "installed, started from its menu entry and removed again"
fi
echo "$deb"

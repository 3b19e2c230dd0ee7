#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own qt6-base source, once, into a cache.
# Usage: packaging/windows/build-qt.sh CACHE_DIR TOOLCHAIN_FILE JOBS
# The cache is reused while the Qt version and the options below are the same (a stamp
# holds their hash); the tools (moc, rcc, uic) come from the host's qt6-base-dev-tools.
set -euo pipefail
cache=$1 toolchain=$2 jobs=${3:-$(nproc)}

version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    # Debian's source leaves out the wintab header the tablet support needs.
    -DFEATURE_tabletevent=OFF
    # Modules the programs do not use.
    -DINPUT_opengl=no
    -DFEATURE_opengl=OFF
    -DFEATURE_dynamicgl=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_testlib=ON
)
stamp=$( (echo "$version"; printf '%s\n' "${options[@]}"; cat "$toolchain") | sha256sum | cut -c1-16)
prefix=$cache/install
if [[ -f $cache/stamp && $(cat "$cache/stamp") == "$stamp" && -f $prefix/bin/Qt6Core.dll ]]; then
    echo "Qt for Windows: cached in $prefix"
    exit 0
fi
echo "Qt for Windows: building $version into $prefix"
# An interrupted build with the same options goes on where it stopped.
if [[ ! -f $cache/building || $(cat "$cache/building") != "$stamp" || ! -d $cache/build ]]; then
rm -rf "$cache"
mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial" "$cache/src"

# The source from the Debian archive this machine already installs qt6-base-dev-tools from,
# through a private apt state so the system's sources stay as they are.
read -r uri suite < <(apt-cache policy qt6-base-dev-tools |
    awk '/^ +[0-9]+ https?:\/\// { split($3, s, "/"); print $2, s[1]; exit }')
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
echo "deb-src [signed-by=$keyring] $uri $suite main" >"$cache/apt/sources.list"
apt_opts=(
    -o "Dir::Etc::SourceList=$cache/apt/sources.list" -o "Dir::Etc::SourceParts=-"
    -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache=$cache/apt/cache"
    -o "APT::Sandbox::User=$(id -un)"
)
apt-get "${apt_opts[@]}" -qq update
(cd "$cache/src" && apt-get "${apt_opts[@]}" -qq source "qt6-base=$version")
echo "$stamp" >"$cache/building"
fi
src=$(find "$cache/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -1)

cmake -S "$src" -B "$cache/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
cmake --build "$cache/build" --parallel "$jobs"
cmake --install "$cache/build" >/dev/null
rm -rf "$cache/build" "$cache/src" "$cache/apt" "$cache/building"
echo "$stamp" >"$cache/stamp"

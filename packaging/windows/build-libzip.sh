#!/usr/bin/env bash
# Builds libzip for 64-bit Windows from Debian's own source, once, into a cache: a static
# library on Debian's zlib for Windows (libz-mingw-w64-dev), reading and writing ZIP
# archives with deflate only (no encryption, no other compression: the quiz file needs none).
# Usage: packaging/windows/build-libzip.sh CACHE_DIR TOOLCHAIN_FILE JOBS
set -euo pipefail
cache=$1 toolchain=$2 jobs=${3:-$(nproc)}

version=$(apt-cache policy libzip-dev | awk '/Candidate:/ { print $2 }')
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF
    -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
)
stamp=$( (echo "$version"; printf '%s\n' "${options[@]}"; cat "$toolchain") | sha256sum | cut -c1-16)
prefix=$cache/install
if [[ -f $cache/stamp && $(cat "$cache/stamp") == "$stamp" && -f $prefix/lib/libzip.a ]]; then
    echo "libzip for Windows: cached in $prefix"
    exit 0
fi
echo "libzip for Windows: building $version into $prefix"
rm -rf "$cache"
mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial" "$cache/src"
# The source from the Debian archive this machine installs libzip-dev from, through a
# private apt state so the system's sources stay as they are.
read -r uri suite < <(apt-cache policy libzip-dev |
    awk '/^ +[0-9]+ https?:\/\// { split($3, s, "/"); print $2, s[1]; exit }')
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
echo "deb-src [signed-by=$keyring] $uri $suite main" >"$cache/apt/sources.list"
apt_opts=(
    -o "Dir::Etc::SourceList=$cache/apt/sources.list" -o "Dir::Etc::SourceParts=-"
    -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache=$cache/apt/cache"
    -o "APT::Sandbox::User=$(id -un)"
)
apt-get "${apt_opts[@]}" -qq update
# The source package's version, without the binary rebuild's +bN.
(cd "$cache/src" && apt-get "${apt_opts[@]}" -qq source "libzip=${version%+b*}")
src=$(find "$cache/src" -mindepth 1 -maxdepth 1 -type d -name 'libzip-*' | head -1)

cmake -S "$src" -B "$cache/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
cmake --build "$cache/build" --parallel "$jobs"
cmake --install "$cache/build" >/dev/null
echo "$stamp" >"$cache/stamp"

#!/usr/bin/env bash
# The web page's tests in Debian's headless Chromium: installs the DevTools client from
# package-lock.json into the build folder, then runs the tests with Node's test runner.
# Usage: run.sh MAPMAKER SOURCE_DIR WORK_DIR [TEST_FILE]
set -euo pipefail
mapmaker=$1 source=$2 work=$3 file=${4:-quiz_page.test.mjs}
here="$source/tests/web"
chromium=${KOLVARA_CHROMIUM:-/usr/bin/chromium}
if [[ ! -x "$chromium" ]]; then
    echo "SKIP: no Chromium at $chromium (Debian package chromium); the web page is not tested"
    exit 77
fi
for tool in node npm; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: no $tool (Debian packages nodejs and npm); the web page is not tested"
        exit 77
    fi
done
mkdir -p "$work"
# A fresh install only when the lock file changed.
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [[ ! -d "$work/node_modules" ]]; then
    cp "$here/package.json" "$here/package-lock.json" "$work/"
    (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
fi
cp "$here"/*.mjs "$work/"
cd "$work"
export KOLVARA_MAPMAKER="$mapmaker" KOLVARA_SOURCE_DIR="$source"
exec node --test --test-reporter=spec "$file"

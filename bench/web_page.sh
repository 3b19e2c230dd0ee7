#!/usr/bin/env bash
# The quiz's web page in headless Chromium: the Europe capitals quiz exported, shown and clicked.
# Usage: bench/web_page.sh MAPMAKER [RUNS] [CLICKS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mapmaker=$1
work="$(dirname "$mapmaker")/../../bench-web"
mkdir -p "$work"
if ! cmp -s "$root/tests/web/package-lock.json" "$work/package-lock.json" || [[ ! -d "$work/node_modules" ]]; then
    cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$work/"
    (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
fi
cp "$root/tests/web/browser.mjs" "$root/bench/web_page.mjs" "$work/"
QT_QPA_PLATFORM=offscreen "$mapmaker" web "$root/data/eu-hlavne-mesta" --out "$work/eu-hlavne-mesta.html" >/dev/null
node "$work/web_page.mjs" "$work/eu-hlavne-mesta.html" "${2:-15}" "${3:-300}"

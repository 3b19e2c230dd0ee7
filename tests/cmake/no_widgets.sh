#!/usr/bin/env bash
# Each program given has no Qt Widgets among the libraries it loads.
# Usage: no_widgets.sh PROGRAM...
set -euo pipefail
status=0
for program in "$@"; do
    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    grep -q '^libQt6Gui\.so' <<<"$needed" || { echo "$program: no Qt Gui loaded?"; status=1; }
    if grep '^libQt6Widgets\.so' <<<"$needed"; then
        echo "FAIL: $program loads Qt Widgets"
        status=1
    fi
done
exit $status

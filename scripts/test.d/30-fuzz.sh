#!/usr/bin/env bash
# A minute of fuzzing for each reader of the data files, on every core.
set -euo pipefail
exec bash "$(dirname "${BASH_SOURCE[0]}")/../fuzz.sh" 60

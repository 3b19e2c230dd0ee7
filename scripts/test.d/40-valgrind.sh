#!/usr/bin/env bash
# Memcheck over a short game and the hostile data folders (a few minutes).
set -euo pipefail
exec bash "$(dirname "${BASH_SOURCE[0]}")/../valgrind.sh"

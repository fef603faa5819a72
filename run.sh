#!/usr/bin/env bash
# Installs what is missing, builds, and starts one program: ./run.sh [fluvo|lintergrav|metcalc]
set -euo pipefail
cd "$(dirname "$0")"
program=${1:-fluvo}
case "$program" in
    fluvo|lintergrav|metcalc) ;;
    *) echo "usage: ./run.sh [fluvo|lintergrav|metcalc]" >&2; exit 2 ;;
esac
tools/ensure-packages.sh
build=${BUILD_DIR:-build}
tools/configure.sh "$build"
cmake --build "$build" -j"$(nproc)" --target "$program"
shift || true
exec "$build/bin/$program" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh
build=${BUILD_DIR:-build}
tools/configure.sh "$build"
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
# A decimal-comma locale of our own, so that the tests show that files and numbers ignore it.
if [ ! -d "$build/locale/de_DE.UTF-8" ]; then
    mkdir -p "$build/locale"
    localedef -i de_DE -f UTF-8 "$build/locale/de_DE.UTF-8" 2>/dev/null || true
fi
export LOCPATH="$(cd "$build" && pwd)/locale"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

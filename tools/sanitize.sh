#!/usr/bin/env bash
# The whole test suite under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
# (float-to-integer overflow included), built with clang into build-sanitize/; any report fails
# its test. The fuzz targets are built too, and each runs once over its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/ensure-packages.sh
build=${SANITIZE_BUILD_DIR:-build-sanitize}
jobs=${JOBS:-$(nproc)}
tools/configure-sanitize.sh "$build"
cmake --build "$build" -j"$jobs"
source tools/sanitize-env.sh
if [ ! -d "$build/locale/de_DE.UTF-8" ]; then
    mkdir -p "$build/locale"
    localedef -i de_DE -f UTF-8 "$build/locale/de_DE.UTF-8" 2>/dev/null || true
fi
export LOCPATH="$(cd "$build" && pwd)/locale"
ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@"

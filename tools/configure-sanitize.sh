#!/usr/bin/env bash
# The one configuration of the sanitizer and fuzzing build (clang; see cmake/FluvoSanitize.cmake),
# shared by tools/sanitize.sh and tools/fuzz.sh so that either reuses what the other built.
set -euo pipefail
cmake -S "$(dirname "$0")/.." -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DFLUVO_SANITIZE=ON -DFLUVO_BENCH=OFF >/dev/null

#!/usr/bin/env bash
# The one build configuration of ./run.sh and ./test.sh: Release, warnings as errors. Both scripts
# configure the same way, so that running one after the other rebuilds nothing.
set -euo pipefail
cmake -S "$(dirname "$0")/.." -B "$1" -DCMAKE_BUILD_TYPE=Release -DFLUVO_WERROR=ON >/dev/null

#!/usr/bin/env bash
# Runs every fuzz target of tests/fuzz (libFuzzer, under AddressSanitizer and
# UndefinedBehaviorSanitizer) for a fixed number of inputs, several targets at a time. Any crash,
# sanitizer report, input slower than 1 s or allocation over 1 GB fails the run; the input that
# did it is kept in build-sanitize/fuzz/artifacts/.
#
#   tools/fuzz.sh [--runs N] [--seconds S] [--jobs J] [--timeout T] [target ...]
#
#   --runs N     inputs per target (default 100000)
#   --seconds S  also stop a target after S seconds (default: no time limit)
#   --jobs J     targets run at once (default: the number of processors)
#   --timeout T  an input taking T s or more fails the run (default 1). On a machine busy with other
#                work a larger T avoids false alarms; every input slower than 1 s is still kept, as
#                slow-unit-* in the artifacts folder, to be replayed alone.
#   target       only these targets (default: all, as listed in build-sanitize/fuzz-targets.txt)
#
# Each target keeps the inputs it found in build-sanitize/fuzz/corpus/<target>/, so that a
# longer run goes on from the last; the seeds in tests/fuzz/corpus/<target>/ are read each time,
# and the tokens of its format in tests/fuzz/dict/<target>.dict (libFuzzer's -dict) when there is
# one.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=100000
seconds=0
timeout=1
jobs=$(nproc)
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    -h | --help) sed -n '2,20p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
    esac
done
build=${SANITIZE_BUILD_DIR:-build-sanitize}
tools/ensure-packages.sh
tools/configure-sanitize.sh "$build"
mapfile -t all <"$build/fuzz-targets.txt"
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
cmake --build "$build" -j"$jobs" --target "${targets[@]}"
source tools/sanitize-env.sh
work="$(cd "$build" && pwd)/fuzz"
mkdir -p "$work/artifacts" "$work/logs"

# One target: prints "<target> <inputs run> <ok|FAILED>".
run_target() {
    local t=$1 corpus="$work/corpus/$1" log="$work/logs/$1.log"
    mkdir -p "$corpus"
    local limit=() dict=()
    [ "$seconds" -gt 0 ] && limit=(-max_total_time="$seconds")
    [ -f "tests/fuzz/dict/$t.dict" ] && dict=(-dict="tests/fuzz/dict/$t.dict")
    local status=FAILED n
    if "$build/bin/fuzz/$t" -runs="$runs" "${limit[@]}" "${dict[@]}" -timeout="$timeout" -report_slow_units=1 -rss_limit_mb=2048 \
        -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$work/artifacts/$t-" "$corpus" "tests/fuzz/corpus/$t" \
        >"$log" 2>&1; then
        status=ok
    fi
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    slowest=$(sed -n 's/^stat::slowest_unit_time_sec: *//p' "$log" | tail -1)
    echo "$t ${n:-0} $status ${slowest:-?}"
}
export -f run_target
export build work runs seconds timeout

start=$SECONDS
results=$(printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target {}')
total=0
failed=0
while read -r t n status slowest; do
    total=$((total + n))
    printf '%-28s %10s inputs  slowest %3s s  %s\n' "$t" "$n" "$slowest" "$status"
    if [ "$status" != ok ]; then
        failed=$((failed + 1))
        echo "---- $work/logs/$t.log (end)"
        tail -n 40 "$work/logs/$t.log"
    fi
done <<<"$results"
echo "fuzz: ${#targets[@]} targets, $total inputs in $((SECONDS - start)) s"
passed=$((${#targets[@]} - failed))
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

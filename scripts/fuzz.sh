#!/bin/sh
# Hostile-input proof of the bookmark readers and the site-icon decoder: builds the libFuzzer
# targets of fuzz/ with clang (-fsanitize=fuzzer,address,undefined) in build/fuzz, seeds them and
# runs each target for a bounded time, all at once. scripts/fuzz_replay.sh replays the seeds only.
# Usage: scripts/fuzz.sh [SECONDS per target, default 60] [TARGET ...]
# Targets: those of fuzz/targets.txt. Reports every target (status, executions, executions per
# second, coverage, peak memory) and exits non-zero naming each that failed; a failing input is
# left in build/fuzz/runs/TARGET/.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
SECS=${1:-60}
[ $# -gt 0 ] && shift
TARGETS=${*:-$(cat fuzz/targets.txt)}
BUILD="$ROOT/build/fuzz"

CC=clang CXX=clang++ cmake -S fuzz -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -Wno-dev >/dev/null
cmake --build "$BUILD" -j4 --target $(for t in $TARGETS; do printf 'fuzz_%s ' "$t"; done)
sh fuzz/build_corpus.sh "$BUILD/corpus"

for t in $TARGETS; do
    run="$BUILD/runs/$t"
    rm -rf "$run"
    mkdir -p "$run"
    dict=""
    [ -f "fuzz/$t.dict" ] && dict="-dict=$ROOT/fuzz/$t.dict"
    # Memory proportional to the input: no single allocation may pass 512 MB for inputs of at
    # most 64 KB, nor the process 2 GB. The status is written whatever the fuzzer's exit: a
    # subshell under set -e would end at a failing target before writing it.
    (
        set +e
        cd "$run"
        "$BUILD/fuzz_$t" -max_total_time="$SECS" -timeout=10 -rss_limit_mb=2048 \
            -malloc_limit_mb=512 -max_len=65536 -print_final_stats=1 -artifact_prefix="$run/" \
            $dict "$BUILD/corpus/$t" > log.txt 2>&1
        echo $? > status
    ) &
done
wait

# The last value a line "stat::NAME:" of the log gives.
stat() { sed -n "s/^stat::$1: *//p" "$2" | tail -1; }

failed=""
for t in $TARGETS; do
    run="$BUILD/runs/$t"
    log="$run/log.txt"
    status=$(cat "$run/status" 2>/dev/null || echo "no status")
    execs=$(stat number_of_executed_units "$log")
    speed=$(stat average_exec_per_sec "$log")
    rss=$(stat peak_rss_mb "$log")
    cov=$(grep -o 'cov: [0-9]*' "$log" 2>/dev/null | tail -1)
    verdict=ok
    [ "$status" = 0 ] || verdict="FAILED ($status)"
    printf '%-11s %s: %s executions, %s/s, %s, peak RSS %s MB\n' "$t" "$verdict" "${execs:-?}" \
        "${speed:-?}" "${cov:-cov: ?}" "${rss:-?}"
    if [ "$status" != 0 ]; then
        failed="$failed $t"
        grep -E 'ERROR|invariant|SUMMARY|Test unit written' "$log" 2>/dev/null | head -5 | sed 's/^/    /'
    fi
done
if [ -n "$failed" ]; then
    echo "fuzz: failed:$failed (logs and inputs in $BUILD/runs/)" >&2
    exit 1
fi
echo "fuzz: every target held"

#!/bin/sh
# Hostile-input proof of the bookmark readers and the site-icon decoder: builds the libFuzzer targets of fuzz/ with clang
# (-fsanitize=fuzzer,address,undefined) in build/fuzz, seeds them and runs each target for a
# bounded time, all at once. Not part of scripts/test.sh.
# Usage: scripts/fuzz.sh [SECONDS per target, default 60] [TARGET ...]
# Targets: netscape hotlist nsreg linereader exclude chromium places png. Exits non-zero when a target failed;
# its reproducer is left in build/fuzz/runs/TARGET/.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
SECS=${1:-60}
[ $# -gt 0 ] && shift
TARGETS=${*:-netscape hotlist nsreg linereader exclude chromium places png}
BUILD="$ROOT/build/fuzz"

CC=clang CXX=clang++ cmake -S fuzz -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -Wno-dev >/dev/null
cmake --build "$BUILD"
sh fuzz/build_corpus.sh "$BUILD/corpus"

for t in $TARGETS; do
    run="$BUILD/runs/$t"
    mkdir -p "$run"
    dict=""
    [ -f "fuzz/$t.dict" ] && dict="-dict=$ROOT/fuzz/$t.dict"
    # Memory proportional to the input: no single allocation may pass 512 MB for inputs of
    # at most 64 KB, nor the process 2 GB.
    (cd "$run" && "$BUILD/fuzz_$t" -max_total_time="$SECS" -timeout=10 -rss_limit_mb=2048 \
        -malloc_limit_mb=512 -max_len=65536 -print_final_stats=1 $dict \
        "$BUILD/corpus/$t" > log.txt 2>&1; echo $? > status) &
done
wait

failed=0
for t in $TARGETS; do
    run="$BUILD/runs/$t"
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log.txt" | tail -1)
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$run/log.txt" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$run/log.txt" | tail -1)
    status=$(cat "$run/status")
    printf '%-11s exit %s, %s executions, %s, peak RSS %s MB\n' "$t" "$status" "${execs:-?}" "${cov:-cov: ?}" "${rss:-?}"
    if [ "$status" != 0 ]; then
        failed=1
        grep -E 'ERROR|invariant|SUMMARY|Test unit written' "$run/log.txt" | head -5
    fi
done
exit $failed

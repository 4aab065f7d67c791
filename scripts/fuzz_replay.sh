#!/bin/sh
# Replays every fuzz target's seed corpus once (libFuzzer -runs=0), built with clang, libFuzzer,
# ASan and UBSan in build/fuzz, so that a fault or an invariant the readers no longer keep
# fails the test command. Names each target that fails and the seed it failed on.
# Usage: scripts/fuzz_replay.sh [TARGET ...]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
TARGETS=${*:-$(cat fuzz/targets.txt)}
BUILD="$ROOT/build/fuzz"
SEEDS="$BUILD/seeds"
REAL="${QUORVEL_REALWORLD_DIR:-$ROOT/../shared/realworld}"

if [ ! -d "$REAL" ]; then
    echo "fuzz replay: the real-world files are ABSENT (no ../shared/realworld beside the repository):" \
         "only the fixtures and the made seeds are replayed"
fi
CC=clang CXX=clang++ cmake -S fuzz -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -Wno-dev >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target $(for t in $TARGETS; do printf 'fuzz_%s ' "$t"; done) >/dev/null
rm -rf "$SEEDS"
sh fuzz/build_corpus.sh "$SEEDS" >/dev/null

# All at once; each writes its status whatever the fuzzer's exit. The limits are those of
# scripts/fuzz.sh, but no length limit: a seed is replayed whole.
for t in $TARGETS; do
    run="$BUILD/replay/$t"
    rm -rf "$run"
    mkdir -p "$run"
    (
        set +e
        cd "$run"
        "$BUILD/fuzz_$t" -runs=0 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
            -artifact_prefix="$run/" "$SEEDS/$t" > log.txt 2>&1
        echo $? > status
    ) &
done
wait

failed=""
for t in $TARGETS; do
    run="$BUILD/replay/$t"
    status=$(cat "$run/status" 2>/dev/null || echo "no status")
    [ "$status" = 0 ] && continue
    failed="$failed $t"
    # libFuzzer names the input it stopped at by its SHA-1: the seed of the same digest.
    seed=""
    for artifact in "$run"/crash-* "$run"/leak-* "$run"/timeout-* "$run"/oom-*; do
        [ -f "$artifact" ] || continue
        digest=$(sha1sum "$artifact" | cut -d' ' -f1)
        seed=$(cd "$SEEDS/$t" && sha1sum -- * | sed -n "s/^$digest  //p" | head -1)
    done
    echo "fuzz replay: $t FAILED (exit $status) on seed ${seed:-?}; log: $run/log.txt" >&2
    grep -E 'ERROR|invariant|SUMMARY' "$run/log.txt" 2>/dev/null | head -4 | sed 's/^/    /' >&2
done
if [ -n "$failed" ]; then
    echo "fuzz replay: failed:$failed" >&2
    exit 1
fi
echo "fuzz replay: the seeds of $(echo $TARGETS | wc -w) targets hold"

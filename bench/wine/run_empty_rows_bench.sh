#!/bin/sh
# Under Wine in a private X server: the start-up load with no browser installed, for each build
# given, the builds alternated for a few rounds, each build in a prefix of its own; then each
# build's median over the rounds, and each build's difference from the first.
# Usage: run_empty_rows_bench.sh [BUILD_DIR ...]   (default: build/win32; ROUNDS=5)
# CPUS=LIST (taskset's form) keeps the program and its wineserver on those processors: on a busy
# machine a wineserver round trip between two processors varies several times over.
set -eu
src=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -gt 0 ] || set -- "$src/build/win32"
rounds=${ROUNDS:-5}
work=$(mktemp -d "$(cd "$1" && pwd)/bench-rows.XXXXXX")
xpid=""
cleanup() {
    for p in "$work"/prefix*; do [ -d "$p" ] && WINEPREFIX="$p" wineserver -k 2>/dev/null || true; done
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
n=190
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
export DISPLAY=":$n" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
until xdpyinfo >/dev/null 2>&1; do sleep 0.1; done

i=0
for build in "$@"; do
    i=$((i + 1))
    cp -a "$src/build/wineprefix" "$work/prefix$i"
    : > "$work/results$i"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for round in $(seq "$rounds"); do
    i=0
    for build in "$@"; do
        i=$((i + 1))
        export WINEPREFIX="$work/prefix$i"
        rm -f "$WINEPREFIX/drive_c/windows/quorvel.ini"
        echo "round $round, $build:"
        ${CPUS:+taskset -c "$CPUS"} wine "$(cd "$build" && pwd)/bench/wine/empty_rows_load_bench.exe" | tee "$work/out" | grep -v '^RESULT'
        grep '^RESULT' "$work/out" | cut -d' ' -f2- >> "$work/results$i"
        wineserver -k 2>/dev/null || true
    done
done
i=0
for build in "$@"; do
    i=$((i + 1))
    load=$(cut -d' ' -f1 "$work/results$i" | median)
    rows=$(cut -d' ' -f2 "$work/results$i" | median)
    [ "$i" -eq 1 ] && first=$load
    echo "$build: start-up load $load ms (browser rows $rows ms), median of $rounds rounds;" \
        "against the first: $(awk -v a="$load" -v b="$first" 'BEGIN { printf "%+.3f", a - b }') ms"
done

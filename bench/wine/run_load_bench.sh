#!/bin/sh
# Under Wine in a private prefix and X server: the load sequence benchmark, then the start-up
# time of quorvel.exe from process start to its icon in the tray, with no bookmarks at all,
# beside the time Wine takes to start and end a program that does nothing.
# Usage: run_load_bench.sh [BUILD_DIR]   (default: build/win32)
set -eu
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$src/build/win32}" && pwd)
work=$(mktemp -d "$build/bench-load.XXXXXX")
xpid=""
qpid=""
cleanup() {
    [ -n "$qpid" ] && kill "$qpid" 2>/dev/null || true
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
n=160
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
export DISPLAY=":$n"
until xdpyinfo >/dev/null 2>&1; do sleep 0.1; done
fresh_prefix() {
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    rm -rf "$work/prefix"
    cp -a "$src/build/wineprefix" "$work/prefix"
    export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    rm -rf "$WINEPREFIX/drive_c/windows/quorvel.ini"
}

fresh_prefix
wine "$build/bench/wine/load_sequence_bench.exe"

# Start-up: a prefix with no bookmark source; Wine's own processes already up, as on a
# running desktop.
fresh_prefix
mkdir -p "$work/run"
wine cmd /c exit >/dev/null 2>&1
now() { date +%s%N; }
tray_shown() { xdotool search --onlyvisible --name "Wine System Tray" >/dev/null 2>&1; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
: > "$work/startup.txt"
: > "$work/nothing.txt"
for run in 1 2 3 4 5; do
    t0=$(now)
    wine cmd /c exit >/dev/null 2>&1
    echo $(( ($(now) - t0) / 1000000 )) >> "$work/nothing.txt"

    rm -f "$WINEPREFIX/drive_c/windows/quorvel.ini"
    t0=$(now)
    (cd "$work/run" && exec wine "$build/quorvel.exe") &
    qpid=$!
    until tray_shown; do sleep 0.005; done
    echo $(( ($(now) - t0) / 1000000 )) >> "$work/startup.txt"
    kill "$qpid"; wait "$qpid" 2>/dev/null || true
    qpid=""
    while tray_shown; do sleep 0.05; done
done
echo "start-up to icon in tray: $(median < "$work/startup.txt") ms (runs: $(tr '\n' ' ' < "$work/startup.txt"))"
echo "wine start and end of a program doing nothing: $(median < "$work/nothing.txt") ms"

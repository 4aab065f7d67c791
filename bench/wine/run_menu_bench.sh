#!/bin/sh
# Runs a benchmark that needs the window system under Wine, in a private prefix and a private
# X server: the menu opening one, or the one named.
# Usage: run_menu_bench.sh [BUILD_DIR [BENCHMARK]]   (default: build/win32 menu_open_bench)
set -eu
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$src/build/win32}" && pwd)
work=$(mktemp -d "$build/bench-menu.XXXXXX")
xpid=""
cleanup() {
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
n=130
while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
export DISPLAY=":$n"
until xdpyinfo >/dev/null 2>&1; do sleep 0.1; done
cp -a "$src/build/wineprefix" "$work/prefix"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX/drive_c/windows/quorvel.ini"
wine "$build/bench/wine/${2:-menu_open_bench}.exe"

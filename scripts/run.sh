#!/bin/sh
# Builds if needed and starts quorvel.exe under Wine in a folder with the sample splash pictures.
# Without a display it starts Xvfb, lets the program run a few seconds and saves a screenshot.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
./scripts/setup.sh >/dev/null
export WINEPREFIX="$ROOT/build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cmake --preset win32 -Wno-dev >/dev/null
cmake --build --preset win32 --target quorvel >/dev/null
RUNDIR="$ROOT/build/run"
mkdir -p "$RUNDIR"
cp resources/samples/*.jpg "$RUNDIR"/ 2>/dev/null || true
cd "$RUNDIR"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec wine "$ROOT/build/win32/quorvel.exe"
fi
SHOT="$ROOT/build/run/screenshot.png"
"$ROOT/scripts/xvfb.sh" sh -c '
    wine "$1" & pid=$!
    sleep 6
    import -window root "$2"
    wineserver -k 2>/dev/null || true
    wait $pid 2>/dev/null || true' sh "$ROOT/build/win32/quorvel.exe" "$SHOT"
echo "screenshot: $SHOT"

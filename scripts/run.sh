#!/bin/sh
# Builds if needed and starts quorvel.exe under Wine in a folder with the sample splash pictures.
# Without a display it starts Xvfb in a prefix of its own, lets the program run a few seconds,
# saves screenshots of the splash and of the open tray menu, and prints their paths.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
./scripts/setup.sh >/dev/null
export WINEPREFIX="$ROOT/build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cmake --preset win32 -Wno-dev >/dev/null
cmake --build --preset win32 --target quorvel >/dev/null
RUNDIR="$ROOT/build/run"
mkdir -p "$RUNDIR"
cp resources/samples/*.jpg "$RUNDIR"/
cd "$RUNDIR"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec wine "$ROOT/build/win32/quorvel.exe"
fi
# Headless: a private prefix, so that ending the program here disturbs nothing else.
[ -d "$RUNDIR/prefix" ] || cp -a "$ROOT/build/wineprefix" "$RUNDIR/prefix"
export WINEPREFIX="$RUNDIR/prefix"
rm -rf "$WINEPREFIX/drive_c/windows/quorvel.ini"
unset DISPLAY
"$ROOT/scripts/xvfb.sh" sh -c '
    wine "$1" & pid=$!
    sleep 1
    xdotool mousemove 1000 740  # away from the splash, so no hint covers it
    sleep 1
    import -window root "$2/screenshot.png"
    sleep 4
    tray=$(xdotool search --onlyvisible --name "Wine System Tray" | head -n 1)
    if [ -n "$tray" ]; then
        eval "$(xdotool getwindowgeometry --shell "$tray")"
        xdotool mousemove $((X + 9)) $((Y + 10)) click 3
        sleep 1
        xdotool key b
        sleep 1
    fi
    import -window root "$2/screenshot-menu.png"
    wineserver -k 2>/dev/null || true
    wait $pid 2>/dev/null || true' sh "$ROOT/build/win32/quorvel.exe" "$RUNDIR"
echo "screenshot: $RUNDIR/screenshot.png"
echo "screenshot: $RUNDIR/screenshot-menu.png"

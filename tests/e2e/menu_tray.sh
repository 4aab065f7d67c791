#!/bin/sh
# The tray menu of the running program, driven by real X input on its tray icon: pictures on
# screen, a bookmark and a catalogue link opened through the keyboard accelerators, the Refresh
# question, and "Clear from System Tray" ending the program with the flag cleared.
# Usage: menu_tray.sh QUORVEL_EXE
set -eu
exe_dir=$(cd "$(dirname "$1")" && pwd)
exe="$exe_dir/$(basename "$1")"
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "$exe_dir/e2e-menu.XXXXXX")
qpid=""
xpid=""
cleanup() {
    [ -n "$qpid" ] && kill "$qpid" 2>/dev/null || true
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
fail() { echo "FAIL: $*" >&2; exit 1; }

# The display first: the prefix's desktop process, tray included, starts with the first wine.
n=120
while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
export DISPLAY=":$n"
i=0
until xdpyinfo >/dev/null 2>&1; do i=$((i + 1)); [ $i -gt 100 ] && fail "no X server"; sleep 0.1; done

# A private prefix: the http handler and the settings file are changed in it.
cp -a "$src/build/wineprefix" "$work/prefix"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX/drive_c/windows/quorvel.ini"
: > "$work/opened.txt"
sh "$src/tests/support/register_capture.sh" "$WINEPREFIX" "$exe_dir/tests/capture.exe" "$work/opened.txt"

# One Favorites folder with one shortcut whose title carries an accelerator.
mkdir -p "$work/fav"
printf '[InternetShortcut]\r\nURL=http://bookmark.example/chosen\r\n' > "$work/fav/&Quorvel test.url"
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v Favorites \
    /t REG_SZ /d "$(winepath -w "$work/fav")" /f >/dev/null


(cd "$work" && exec wine "$exe") &
qpid=$!

# The icon sits first in Wine's tray window at the top left; wait until the splash has gone.
tray=""
i=0
until [ -n "$tray" ]; do
    i=$((i + 1)); [ $i -gt 300 ] && fail "no tray window"
    tray=$(xdotool search --name "Wine System Tray" 2>/dev/null | head -n 1 || true)
    sleep 0.1
done
sleep 4
eval "$(xdotool getwindowgeometry --shell "$tray")"
icon_x=$((X + 9)); icon_y=$((Y + 10))

open_menu() {
    xdotool mousemove "$icon_x" "$icon_y" click 3
    sleep 1
}
# Without a window manager only the menus take the keyboard: dialogs are answered with the mouse.
click_at() {  # click_at WINDOW DX DY, from the window's top-left; a negative DX or DY counts from the right or bottom
    eval "$(xdotool getwindowgeometry --shell "$1")"
    dx=$2; dy=$3
    [ "$dx" -lt 0 ] && dx=$((WIDTH + dx))
    [ "$dy" -lt 0 ] && dy=$((HEIGHT + dy))
    xdotool mousemove $((X + dx)) $((Y + dy)) click 1
    sleep 0.4
}
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.4; done; }
count_colour() {  # count_colour PNG RRGGBB: pixels of that colour in the top-left corner
    convert "$1" -crop 400x400+0+0 +repage -depth 8 txt:- | grep -ci "#$2" || true
}
wait_opened() {  # wait_opened URL
    i=0
    until grep -qx "$1" "$work/opened.txt"; do
        i=$((i + 1)); [ $i -gt 100 ] && fail "not opened: $1 (got: $(cat "$work/opened.txt"))"
        sleep 0.1
    done
}
settings() { tr -d '\r' < "$WINEPREFIX/drive_c/windows/quorvel.ini"; }

# 1. The menu and its pictures: yellow folder (3), dark red X (8), no magenta of the strip.
open_menu
import -window root "$work/menu.png"
[ "$(count_colour "$work/menu.png" e8b828)" -gt 20 ] || fail "yellow folder picture not shown"
[ "$(count_colour "$work/menu.png" 800000)" -gt 10 ] || fail "exit picture not shown"
[ "$(count_colour "$work/menu.png" ff00ff)" -eq 0 ] || fail "see-through pixels drawn in magenta"
settings | grep -qx 'Loaded=1' || fail "opening the menu did not set Loaded"
# 2. Existing Bookmarks, its first source, then the bookmark by its accelerator.
keys b Return q
wait_opened "http://bookmark.example/chosen"
# 3. A catalogue link: Popular Web Sites, Search Engines, AOL Search.
open_menu
keys p s a
wait_opened "http://links.quorvel.example/search/aol/"
# 4. Refresh asks first; Cancel closes the question.
open_menu
keys r
i=0
until box=$(xdotool search --onlyvisible --name '^Information$' 2>/dev/null | head -n 1) && [ -n "$box" ]; do
    i=$((i + 1)); [ $i -gt 50 ] && fail "no Refresh question"; sleep 0.1
done
click_at "$box" -67 -22  # Cancel
i=0
while xdotool search --onlyvisible --name '^Information$' >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -gt 30 ] && fail "Cancel did not close the Refresh question"; sleep 0.1
done
# 5. Close, choose "Clear from System Tray", OK: the program ends and clears the flag.
open_menu
keys c
i=0
until dlg=$(xdotool search --onlyvisible --name '^Close Quorvel$' 2>/dev/null | head -n 1) && [ -n "$dlg" ]; do
    i=$((i + 1)); [ $i -gt 50 ] && fail "no close dialog"; sleep 0.1
done
# The client area is 207 x 92 at the bottom of the window, inside equal side borders.
eval "$(xdotool getwindowgeometry --shell "$dlg")"
b=$(( (WIDTH - 207) / 2 )); top=$(( HEIGHT - 92 - b ))
click_at "$dlg" $((b + 41)) $((top + 46))   # Clear from System Tray
click_at "$dlg" $((b + 103)) $((top + 78))  # OK
i=0
while kill -0 "$qpid" 2>/dev/null; do
    i=$((i + 1)); [ $i -gt 100 ] && fail "program did not end"; sleep 0.1
done
qpid=""
settings | grep -qx 'Loaded=0' || fail "Loaded not cleared: $(settings)"
import -window root "$work/after.png"
[ "$(count_colour "$work/after.png" e8b828)" -eq 0 ] || fail "menu still on screen"
echo "menu_tray: ok"

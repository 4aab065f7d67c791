#!/bin/sh
# The find window in the real program: the hot key opens it (Wine hands a hot key over only
# while one of its windows has the X focus, so a helper window takes it first), "cafe" and
# Enter open "Café crème" through the captured browser, the menu entry opens it too, Escape
# closes it, and with FindHotKey empty the key does nothing. The window with matches from two
# sources is shot for the README.
# Usage: find_bookmark.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" find_bookmark
e2e_display
e2e_prefix
c="$WINEPREFIX/drive_c"
capture_links

# ---- The stores: Favorites and a Chrome profile, each with a café ----
mkdir -p "$c/e2e/fav/Food and drink" "$c/e2e/fav/Work"
printf '[InternetShortcut]\r\nURL=http://cafe.example/creme\r\n' > "$c/e2e/fav/Food and drink/Café crème.url"
printf '[InternetShortcut]\r\nURL=http://tea.example/\r\n' > "$c/e2e/fav/Food and drink/Tea house.url"
printf '[InternetShortcut]\r\nURL=https://intranet.example/cafeteria\r\n' > "$c/e2e/fav/Work/Cafeteria menu.url"
chrome="$c/e2e/local/Google/Chrome/User Data"
mkdir -p "$chrome/Default"
chrome_bookmarks "$chrome/Default/Bookmarks" "Bookmarks bar" "Caffè Nero" "https://caffenero.example/" \
    "Café de Flore" "https://cafedeflore.example/" "News" "https://news.example/"
e2e_shell_folders

# A window of Wine's own that holds the X focus when the key is pressed, away from the tray
# window at the top left.
helper_focus() {
    if [ -z "${helper:-}" ]; then
        wine notepad >/dev/null 2>&1 &
        hpid=$!
        helper=$(wait_window 'Notepad')
        xdotool windowsize "$helper" 200 120 windowmove "$helper" 700 600
    fi
    xdotool windowfocus --sync "$helper" 2>/dev/null || xdotool windowfocus "$helper"
    sleep 0.3
}
# Without a window manager the X focus stays where it was; the window has the Windows focus.
focus_find() {
    win=$(window_named '^Find Bookmark$')
    xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
    sleep 0.3
}
hot_key() { helper_focus; xdotool key ctrl+alt+b; }
finish() { [ -n "${hpid:-}" ] && kill "$hpid" 2>/dev/null || true; helper=""; }

start_quorvel
find_tray_icon
past_splash "the start"

# ---- 1. The hot key opens the window; "cafe" and Enter open "Café crème" ----
hot_key
wait_until 50 find_shown || fail "the hot key did not open the window"
focus_find
xdotool type --delay 120 "cafe"
sleep 1
shot find-window
xdotool key Return
wait_opened "http://cafe.example/creme"
wait_until 30 find_gone || fail "Enter did not close the window"

# ---- 2. The menu entry opens it too; Escape closes it ----
open_menu
keys f
wait_until 50 find_shown || fail "the menu entry did not open the window"
focus_find
xdotool type --delay 120 "flore"
sleep 0.5
xdotool key Return
wait_opened "https://cafedeflore.example/"
open_menu
keys f
wait_until 50 find_shown || fail "the menu entry did not open the window again"
focus_find
xdotool key Escape
wait_until 30 find_gone || fail "Escape did not close the window"

# ---- 3. The hot key again closes it ----
hot_key
wait_until 50 find_shown || fail "the hot key did not open the window a second time"
focus_find
xdotool key ctrl+alt+b
wait_until 30 find_gone || fail "the hot key did not close the window"

finish
sleep 0.5
clear_from_tray

# ---- 4. FindHotKey empty: the key does nothing ----
printf '[Options]\r\nFindHotKey=\r\n' > "$c/windows/quorvel.ini"
start_quorvel
find_tray_icon
past_splash "the second start"
hot_key
sleep 2
find_gone || fail "the key opened the window with FindHotKey empty"
finish
sleep 0.5
clear_from_tray
echo "find_bookmark: ok"

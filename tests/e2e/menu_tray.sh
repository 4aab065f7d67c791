#!/bin/sh
# The tray menu of the running program, driven by real X input on its tray icon: pictures on
# screen, a bookmark and a catalogue link opened through the keyboard accelerators, the Refresh
# question, and "Clear from System Tray" ending the program with the flag cleared.
# Usage: menu_tray.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" menu
e2e_display
e2e_prefix  # the http handler and the settings file are changed in it
capture_links

# One Favorites folder with one shortcut whose title carries an accelerator.
mkdir -p "$work/fav"
printf '[InternetShortcut]\r\nURL=http://bookmark.example/chosen\r\n' > "$work/fav/&Quorvel test.url"
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v Favorites \
    /t REG_SZ /d "$(winepath -w "$work/fav")" /f >/dev/null


start_quorvel
find_tray_icon
past_splash "the start"

count_colour() {  # count_colour PNG RRGGBB: pixels of that colour in the top-left corner
    convert "$1" -crop 400x400+0+0 +repage -depth 8 txt:- | grep -ci "#$2" || true
}

# 1. The menu and its pictures: yellow folder (3), dark red X (8), no magenta of the strip.
open_menu
import -window root "$work/menu.png"
[ "$(count_colour "$work/menu.png" e8b828)" -gt 20 ] || fail "yellow folder picture not shown"
[ "$(count_colour "$work/menu.png" 800000)" -gt 10 ] || fail "exit picture not shown"
[ "$(count_colour "$work/menu.png" ff00ff)" -eq 0 ] || fail "see-through pixels drawn in magenta"
ini | grep -qx 'Loaded=1' || fail "opening the menu did not set Loaded"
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
box=$(wait_window '^Information$')
click_at "$box" -67 -22  # Cancel
i=0
while xdotool search --onlyvisible --name '^Information$' >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -gt 30 ] && fail "Cancel did not close the Refresh question"; sleep 0.1
done
# 5. Close, choose "Clear from System Tray", OK: the program ends and clears the flag.
clear_from_tray
ini | grep -qx 'Loaded=0' || fail "Loaded not cleared: $(ini)"
import -window root "$work/after.png"
[ "$(count_colour "$work/after.png" e8b828)" -eq 0 ] || fail "menu still on screen"
echo "menu_tray: ok"

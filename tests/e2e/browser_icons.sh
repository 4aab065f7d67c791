#!/bin/sh
# A browser's own icon on its top item in the real tray menu: Chrome's program file (a test
# program whose first icon group holds a 16-pixel and a 32-pixel image of two colours) gives
# "Google Chrome" its 16-pixel image; Firefox, with no program file found, keeps its picture.
# Usage: browser_icons.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" browser_icons
e2e_display
e2e_prefix
c="$WINEPREFIX/drive_c"

chrome="$c/e2e/local/Google/Chrome/User Data"
fox="$c/e2e/roaming/Mozilla/Firefox/Profiles/e2e.default"
mkdir -p "$c/e2e/fav" "$chrome/Default" "$fox" "$c/e2e/apps/Chrome"
printf '{"profile":{"info_cache":{"Default":{"name":"Person"}},"profiles_order":["Default"]}}' > "$chrome/Local State"
# Two links each: the settings file counts a source's links after its first.
chrome_bookmarks "$chrome/Default/Bookmarks" "Bookmarks bar" "Chrome One" "http://chrome.example/1" \
    "Chrome Two" "http://chrome.example/2"
printf '[General]\r\nStartWithLastProfile=1\r\n\r\n[Profile0]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/e2e.default\r\nDefault=1\r\n' \
    > "$c/e2e/roaming/Mozilla/Firefox/profiles.ini"
firefox_places "$fox/places.sqlite" "Fox One" http://fox.example/1 "Fox Two" http://fox.example/2
cp "$exe_dir/tests/icon_two_sizes.exe" "$c/e2e/apps/Chrome/chrome.exe"
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\App Paths\chrome.exe' /ve /t REG_SZ \
    /d 'C:\e2e\apps\Chrome\chrome.exe' /f >/dev/null
e2e_shell_folders

start_quorvel
find_tray_icon
wait_until 100 ini_has 'Chromium=1' || fail "settings lack Chromium=1: $(ini | tr '\n' ' ')"
wait_until 100 ini_has 'Firefox=1' || fail "settings lack Firefox=1: $(ini | tr '\n' ' ')"
past_splash "the start"
open_menu
keys b  # Existing Bookmarks: the top items
shot top-items
shown=$(colour_pixels "$work/top-items.png" c02890)
[ "$shown" -ge 200 ] && [ "$shown" -le 300 ] || fail "Chrome's 16-pixel icon shows in $shown pixels"
[ "$(colour_pixels "$work/top-items.png" 30c040)" -eq 0 ] || fail "Chrome's 32-pixel icon shows"
keys Escape Escape
clear_from_tray
echo "browser_icons: ok (screenshots in $work)"

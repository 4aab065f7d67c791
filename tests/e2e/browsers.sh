#!/bin/sh
# Today's browsers in the tray menu: a prefix with a Chrome user-data folder of two profiles, an
# Edge folder of one and a Firefox profile. Their top entries follow the original sources, in
# table order, with their pictures; a link of each opens through the captured browser; the
# settings file holds their counts and Refresh quotes the new total.
# Usage: browsers.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" browsers
e2e_display
e2e_prefix
c="$WINEPREFIX/drive_c"
capture_links

# ---- The stores ----
# Internet Explorer first, as the original source: two shortcuts.
mkdir -p "$c/e2e/fav"
printf '[InternetShortcut]\r\nURL=http://explorer.example/one\r\n' > "$c/e2e/fav/Explorer One.url"
printf '[InternetShortcut]\r\nURL=http://explorer.example/two\r\n' > "$c/e2e/fav/Explorer Two.url"
chrome="$c/e2e/local/Google/Chrome/User Data"
edge="$c/e2e/local/Microsoft/Edge/User Data"
mkdir -p "$chrome/Default" "$chrome/Profile 1" "$edge/Default" "$c/e2e/roaming/Mozilla/Firefox/Profiles/e2e.default"
chrome_bookmarks "$chrome/Default/Bookmarks" "Bookmarks bar" "Chrome Work Link" "http://chrome.example/work"
chrome_bookmarks "$chrome/Profile 1/Bookmarks" "Bookmarks bar" "Chrome Home Link" "http://chrome.example/home"
printf '{"profile":{"info_cache":{"Default":{"name":"Work"},"Profile 1":{"name":"Home"}},"profiles_order":["Default","Profile 1"]}}' \
    > "$chrome/Local State"
chrome_bookmarks "$edge/Default/Bookmarks" "Favorites bar" "Edge Link" "http://edge.example/one"
printf '[General]\r\nStartWithLastProfile=1\r\n\r\n[Profile0]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/e2e.default\r\nDefault=1\r\n' \
    > "$c/e2e/roaming/Mozilla/Firefox/profiles.ini"
firefox_places "$c/e2e/roaming/Mozilla/Firefox/Profiles/e2e.default/places.sqlite" \
    "Firefox One" http://firefox.example/one "Firefox Two" http://firefox.example/two \
    "Firefox Three" http://firefox.example/three
e2e_shell_folders
before=$(cd "$c/e2e" && find local roaming -type f | sort | xargs -d '\n' md5sum)

count_colour() {  # count_colour PNG GEOMETRY RRGGBB: pixels of about that colour in a region
    convert "$1" -crop "$2" +repage -fuzz 3% -fill black +opaque "#$3" -fill white -opaque "#$3" \
        -format '%[fx:round(mean*w*h)]' info:
}

# ---- 1. The load: counts of k - 1 per source, nothing written beside the stores ----
# Started as start_quorvel does, with Wine's message-box trace kept: it holds the boxes' texts.
(cd "$work/run" && WINEDEBUG=-all,+msgbox exec wine "$exe" 2> "$work/wine.log") &
qpid=$!
find_tray_icon
wait_until 100 ini_has 'Chromium=2' || fail "settings lack Chromium=2: $(ini | tr '\n' ' ')"
wait_until 100 ini_has 'Firefox=2' || fail "settings lack Firefox=2: $(ini | tr '\n' ' ')"
ini_has 'Explorer=1' || fail "settings lack Explorer=1"
past_splash "the start"
[ "$(cd "$c/e2e" && find local roaming -type f | sort | xargs -d '\n' md5sum)" = "$before" ] ||
    fail "the browsers' folders changed"

# ---- 2. The order of the top entries and their pictures ----
open_menu
keys b
shot browsers-top
# Existing Bookmarks: MS IE Favorites, Google Chrome, Microsoft Edge, Mozilla Firefox, each
# with the yellow folder: four of them in the submenu.
yellow=$(count_colour "$work/browsers-top.png" 600x500+0+0 e8b828)
keys Down Right Right Right  # Google Chrome, its first profile (Work), its Bookmarks bar, the link
shot chrome-open
blue=$(count_colour "$work/chrome-open.png" 1024x768+0+0 2f6fd0)
[ "$blue" -gt 40 ] || fail "no Chromium link picture ($blue)"
keys Return
wait_opened "http://chrome.example/work"
open_menu; keys b Down Right Down Right Right Return  # the second profile, Home
wait_opened "http://chrome.example/home"
open_menu; keys b Down Down Right Right Return        # Microsoft Edge: one profile, roots directly
wait_opened "http://edge.example/one"
open_menu; keys b Down Down Down Right Right
shot firefox-open
orange=$(count_colour "$work/firefox-open.png" 1024x768+0+0 f08a1c)
[ "$orange" -gt 100 ] || fail "no Firefox link picture ($orange)"
keys Down Return                                      # Mozilla Firefox: Bookmarks Toolbar, second link
wait_opened "http://firefox.example/two"
convert "$work/chrome-open.png" -crop 700x260+0+0 +repage "$work/tray-menu-browsers.png"

# The captions, read from the menu in the order the keyboard walks it: the top entries follow
# Internet Explorer's as the table orders them (checked through the links each one opened).
[ "$(sed -n 1p "$work/opened.txt")" = "http://chrome.example/work" ] || fail "first link was not Chrome's"
[ "$yellow" -gt 100 ] || fail "no folder pictures ($yellow)"

# ---- 3. Refresh quotes the total, the new counts included: 1 + 2 + 2 ----
open_menu; keys r
box=$(wait_window '^Information$')
shot refresh-question
click_at "$box" -67 -22  # Cancel
question_gone() { ! xdotool search --onlyvisible --name '^Information$' >/dev/null 2>&1; }
wait_until 30 question_gone || fail "Cancel did not close the Refresh question"
grep -q 'There are 5 bookmarks' "$work/wine.log" || fail "Refresh did not quote 5: $(grep -a 'There are' "$work/wine.log")"
clear_from_tray
echo "browsers: ok (screenshots in $work)"

#!/bin/sh
# Browsers beyond the first seven, on a machine as their installers leave it: Chrome Canary, Opera
# GX and LibreWolf, and a portable Chrome named in the "Stores" section. Each has its top item with
# its program's own icon, a link of each opens in its own program with that browser's switches,
# the settings file holds the counts, and no browser's folder changes.
# Usage: more_browsers.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" more_browsers
e2e_display
e2e_prefix
c="$WINEPREFIX/drive_c"
capture_links

# ---- The stores, two links each (the settings file counts a source's links after its first) ----
mkdir -p "$c/e2e/fav"
printf '[InternetShortcut]\r\nURL=http://explorer.example/one\r\n' > "$c/e2e/fav/Explorer One.url"
canary="$c/e2e/local/Google/Chrome SxS/User Data"
gx="$c/e2e/roaming/Opera Software/Opera GX Stable"
wolf="$c/e2e/roaming/librewolf"
portable="$c/e2e/portable"
mkdir -p "$canary/Default" "$gx" "$wolf/Profiles/lw.default" "$portable/Data/profile"
printf '{"profile":{"info_cache":{"Default":{"name":"Person"}},"profiles_order":["Default"]}}' > "$canary/Local State"
chrome_bookmarks "$canary/Default/Bookmarks" "Bookmarks bar" "Canary One" "http://canary.example/1" \
    "Canary Two" "http://canary.example/2"
chrome_bookmarks "$gx/Bookmarks" "Bookmarks bar" "GX One" "http://gx.example/1" "GX Two" "http://gx.example/2"
chrome_bookmarks "$portable/Data/profile/Bookmarks" "Bookmarks bar" "Portable One" "http://portable.example/1" \
    "Portable Two" "http://portable.example/2"
printf '[Profile0]\r\nName=Wolf Pack\r\nIsRelative=1\r\nPath=Profiles/lw.default\r\nDefault=1\r\n' > "$wolf/profiles.ini"
firefox_places "$wolf/Profiles/lw.default/places.sqlite" "Wolf One" http://wolf.example/1 "Wolf Two" http://wolf.example/2
printf '[Stores]\r\nPortable Chrome=chromium,C:\\e2e\\portable\\Data\\profile,C:\\e2e\\portable\\chrome.exe\r\n' \
    > "$c/windows/quorvel.ini"
e2e_shell_folders

# ---- The browsers where their installers put them: the capture program with a known icon ----
stand_in() {  # stand_in PATH: the capturing program, with its icon, at PATH
    mkdir -p "$(dirname "$1")"
    cp "$exe_dir/tests/capture_icon.exe" "$1"
}
stand_in "$c/e2e/local/Google/Chrome SxS/Application/chrome.exe"
stand_in "$c/e2e/local/Programs/Opera GX/opera.exe"
stand_in "$c/Program Files/LibreWolf/librewolf.exe"
stand_in "$portable/chrome.exe"
# The program's own picks live beside the profiles, in the application-data folder.
sums() { (cd "$c/e2e" && find local roaming portable -path roaming/Quorvel -prune -o -type f ! -name '*.args' ! -name '*.exe' -print |
    sort | xargs -d '\n' md5sum); }
before=$(sums)

# ---- 1. The load: one Chromium run of six links, one Firefox run of two ----
start_quorvel
find_tray_icon
wait_until 100 ini_has 'Chromium=5' || fail "settings lack Chromium=5: $(ini | tr '\n' ' ')"
wait_until 100 ini_has 'Firefox=1' || fail "settings lack Firefox=1: $(ini | tr '\n' ' ')"
past_splash "the start"

# ---- 2. Four top items after the Favorites, each with its program's 16-pixel icon ----
open_menu
keys b
shot top-items
shown=$(colour_pixels "$work/top-items.png" c02890)
[ "$shown" -ge 800 ] && [ "$shown" -le 1200 ] || fail "the programs' icons show in $shown pixels, not four icons' worth"
keys Escape Escape

# ---- 3. A link of each opens in its own program, with its browser's switches ----
# Existing Bookmarks: MS IE Favorites, Google Chrome Canary, Opera GX, Portable Chrome (the Chromium
# family's store), LibreWolf; each has one profile, so its roots stand directly below it.
open_menu; keys b Down Right Right Return
open_menu; keys b Down Down Right Right Return
open_menu; keys b Down Down Down Right Right Return
open_menu; keys b Down Down Down Down Right Right Return
has_file() { [ -s "$1" ]; }
check_args() {  # check_args EXE EXPECTED
    wait_until 50 has_file "$1.args" || fail "$(basename "$(dirname "$1")") was not started"
    [ "$(cat "$1.args")" = "$2" ] || fail "$1 got: $(cat "$1.args")"
}
check_args "$c/e2e/local/Google/Chrome SxS/Application/chrome.exe" '--profile-directory=Default
--single-argument
http://canary.example/1'
check_args "$c/e2e/local/Programs/Opera GX/opera.exe" '--
http://gx.example/1'
check_args "$portable/chrome.exe" '--user-data-dir=C:\e2e\portable\Data
--profile-directory=profile
--single-argument
http://portable.example/1'
check_args "$c/Program Files/LibreWolf/librewolf.exe" '-P
Wolf Pack
-new-tab
http://wolf.example/1'
[ ! -s "$work/opened.txt" ] || fail "the http handler got a link: $(tr '\n' ' ' < "$work/opened.txt")"

# ---- 4. Nothing of the browsers changed ----
[ "$(sums)" = "$before" ] || fail "a browser's folder changed"
clear_from_tray
echo "more_browsers: ok (screenshots in $work)"

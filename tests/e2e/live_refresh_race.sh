#!/bin/sh
# The worst moment for a change: a Favorites shortcut replaced in the last second of a Refresh
# (after the Favorites were read, while a slow Chrome profile is) shows without a further change, and so
# does a Chrome profile added together with a change in another profile. Close about when a
# live read begins ends the program with Loaded=0 and no copy left behind.
# Usage: live_refresh_race.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" live_refresh_race
e2e_display
e2e_prefix
c="$WINEPREFIX/drive_c"
capture_links

shortcut() { printf '[InternetShortcut]\r\nURL=%s\r\n' "$2" > "$c/e2e/fav/$1.url"; }
answer() {  # answer TITLE-REGEX: Return on the box once it shows
    box=$(wait_window "$1")
    xdotool windowfocus "$box"; sleep 0.3; xdotool key Return
}
choose_first() {  # choose_first DOWNS URL: the first link of the n-th source (0: the Favorites)
    : > "$work/opened.txt"
    open_menu; keys b
    i=0; while [ $i -lt "$1" ]; do keys Down; i=$((i + 1)); done
    if [ "$1" -eq 0 ]; then keys Right Return; else keys Right Right Return; fi
    wait_opened "$2"
}
# A Chrome profile of N links on its bar, the first one FIRST-URL.
big_profile() {  # big_profile FILE N FIRST-URL
    python3 - "$1" "$2" "$3" <<'PY'
import json, sys
path, n, first = sys.argv[1], int(sys.argv[2]), sys.argv[3]
links = [{"type": "url", "name": "Link %d" % i, "url": first if i == 0 else "http://big.example/%d" % i,
          "guid": "g%d" % i, "id": str(i + 10)} for i in range(n)]
roots = {"bookmark_bar": {"children": links, "name": "Bookmarks bar", "type": "folder"},
         "other": {"children": [], "name": "Other", "type": "folder"},
         "synced": {"children": [], "name": "Mobile", "type": "folder"}}
open(path, "w").write(json.dumps({"checksum": "0", "roots": roots, "version": 1}))
PY
}

chrome="$c/e2e/local/Google/Chrome/User Data"
mkdir -p "$c/e2e/fav" "$chrome/Default"
shortcut "Old One" http://old.example/one
big_profile "$chrome/Default/Bookmarks" 1000 http://chrome.example/first
e2e_shell_folders
printf '[Options]\r\nOwnBrowser=0\r\n' > "$c/windows/quorvel.ini"

start_quorvel
find_tray_icon
stays_running "the start"
wait_until 1200 ini_has 'Chromium=999' || fail "the start did not end: $(ini | tr '\n' ' ')"
choose_first 0 http://old.example/one

# ---- 1. The shortcut replaced in the last second of a Refresh, after the Favorites were read
# and while the Chrome profile is: a first Refresh tells how long one takes ----
refresh_ms() {  # the time from the Refresh's question to its answer, in milliseconds
    open_menu; keys r
    answer '^Information$'
    t0=$(date +%s%N)
    wait_window '^Quorvel$' >/dev/null
    echo $(( ($(date +%s%N) - t0) / 1000000 ))
}
took=$(refresh_ms)
answer '^Quorvel$'
late=$((took - 600))
[ "$late" -gt 300 ] || fail "a Refresh took only $took ms: the change cannot fall within it"
open_menu; keys r
answer '^Information$'
sleep "$(printf '%d.%03d' $((late / 1000)) $((late % 1000)))"
rm "$c/e2e/fav/Old One.url"
shortcut "New One" http://new.example/one
answer '^Quorvel$'
sleep 4
choose_first 0 http://new.example/one

# ---- 2. A second profile, and a change in the first made while the read that finds it runs:
# the watches armed after that read must not lose the first profile's change ----
mkdir -p "$chrome/Profile 1"
chrome_bookmarks "$chrome/Profile 1/Bookmarks" "Bookmarks bar" "Home" http://chrome.example/home
printf '{"profile":{"info_cache":{"Default":{"name":"Work"},"Profile 1":{"name":"Home"}},"profiles_order":["Default","Profile 1"]}}' \
    > "$chrome/Local State"
sleep 1.3  # the quiet second has passed and the read of 1,000 links runs
big_profile "$chrome/Default/Bookmarks.tmp" 1000 http://chrome.example/changed
mv "$chrome/Default/Bookmarks.tmp" "$chrome/Default/Bookmarks"
sleep 6
: > "$work/opened.txt"
open_menu; keys b Down Right Right Right Return  # Google Chrome > Work > Bookmarks bar > first link
wait_opened http://chrome.example/changed

# ---- 3. Close while a live read runs: ends at once, Loaded=0, no copy left ----
big_profile "$chrome/Default/Bookmarks.tmp" 1000 http://chrome.example/again
mv "$chrome/Default/Bookmarks.tmp" "$chrome/Default/Bookmarks"
sleep 1.1
clear_from_tray
ini_has 'Loaded=0' || fail "Loaded not cleared: $(ini | tr '\n' ' ')"
leftover=$(find "$c/users" -maxdepth 5 -name 'quorvel-*' 2>/dev/null | head -n 1)
[ -z "$leftover" ] || fail "a copy was left: $leftover"
echo "live_refresh_race: ok"

#!/bin/sh
# The menu follows the browsers while the program runs: Favorites shortcuts added and removed,
# a Chrome "Bookmarks" replaced by write-then-rename and a Firefox database replaced all show
# without a Refresh; the Explorer count is the new one and no other key changes; a hundred
# writes within a second give one reload; a reload that finishes while the menu is open swaps
# after it closes; with LiveReload = 0 nothing changes until Refresh.
# Usage: live_reload.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" live_reload
e2e_display
e2e_prefix
c="$WINEPREFIX/drive_c"
capture_links

shortcut() {  # shortcut NAME URL
    printf '[InternetShortcut]\r\nURL=%s\r\n' "$2" > "$c/e2e/fav/$1.url"
}
explorer_key() { ini | sed -n 's/^Explorer=//p'; }
# Chooses the first link of the n-th source (0: the Favorites) through the keyboard and waits
# for the capture program to get it. A reload still running on a busy machine leaves the old
# link in its place for a while: chosen again, a few seconds apart, until that link opens.
choose() {  # choose DOWNS URL (a pattern of grep's)
    tries=0
    while :; do
        : > "$work/opened.txt"
        open_menu; keys b
        i=0; while [ $i -lt "$1" ]; do keys Down; i=$((i + 1)); done
        if [ "$1" -eq 0 ]; then keys Right Return; else keys Right Right Return; fi
        wait_until 100 test -s "$work/opened.txt" || fail "nothing opened for $2"
        opened "$2" && return 0
        tries=$((tries + 1))
        [ $tries -lt 6 ] || fail "not shown: $2 (got: $(tr '\n' ' ' < "$work/opened.txt"))"
        sleep 3
    done
}
answer() {  # answer TITLE-REGEX: Return on the box once it shows
    box=$(wait_window "$1")
    xdotool windowfocus "$box"; sleep 0.3; xdotool key Return
    sleep 0.5
}

# ---- The stores: one shortcut, a Chrome profile, a Firefox profile ----
mkdir -p "$c/e2e/fav" "$c/e2e/local/Google/Chrome/User Data/Default" \
    "$c/e2e/roaming/Mozilla/Firefox/Profiles/e2e.default"
shortcut "Old One" http://old.example/one
chrome="$c/e2e/local/Google/Chrome/User Data/Default"
chrome_bookmarks "$chrome/Bookmarks" "Bookmarks bar" "Chrome Old" http://chrome.example/old
printf '[Profile0]\r\nName=e2e\r\nIsRelative=1\r\nPath=Profiles/e2e.default\r\n' \
    > "$c/e2e/roaming/Mozilla/Firefox/profiles.ini"
fox="$c/e2e/roaming/Mozilla/Firefox/Profiles/e2e.default"
firefox_places "$fox/places.sqlite" "Fox Old" http://firefox.example/old
e2e_shell_folders
# Every link to the http handler, so the capture program sees them all.
printf '[Options]\r\nOwnBrowser=0\r\n' > "$c/windows/quorvel.ini"

start_quorvel
find_tray_icon
stays_running "the start"
choose 0 http://old.example/one
before=$(ini)

# ---- 1. Firefox's database replaced: the first copy since the start is made at once (a
# profile is copied again at most once a minute) ----
firefox_places "$work/places.sqlite" "Fox New" http://firefox.example/new
mv "$work/places.sqlite" "$fox/places.sqlite"
sleep 5
choose 2 http://firefox.example/new

# ---- 2. Two new shortcuts, the old one gone: shown within five seconds ----
shortcut "New A" http://new.example/a
shortcut "New B" http://new.example/b
rm "$c/e2e/fav/Old One.url"
sleep 5
choose 0 'http://new.example/[ab]'
[ "$(explorer_key)" = 1 ] || fail "Explorer count: $(explorer_key)"
others() { grep -v -e '^Explorer=' -e '^\[Bookmarks\]$'; }  # the key may bring its section
[ "$(ini | others)" = "$(echo "$before" | others)" ] ||
    fail "other keys changed: $(ini | tr '\n' ' ')"

# ---- 3. Chrome's file replaced by write-then-rename ----
chrome_bookmarks "$chrome/Bookmarks.tmp" "Bookmarks bar" "Chrome New" http://chrome.example/new
mv "$chrome/Bookmarks.tmp" "$chrome/Bookmarks"
sleep 5
choose 1 http://chrome.example/new

# ---- 4. A reload that finishes while the menu is open swaps after it closes ----
: > "$work/opened.txt"
open_menu; keys b Right  # the Favorites' submenu open, its first link selected
rm "$c/e2e/fav/"*.url
shortcut "Only Link" http://only.example/
sleep 4
keys Return  # the open menu's item: an old shortcut
wait_until 100 grep -q '^http://new.example/[ab]$' "$work/opened.txt" ||
    fail "the open menu changed under the pointer: $(tr '\n' ' ' < "$work/opened.txt")"
sleep 1
choose 0 http://only.example/

# ---- 5. A hundred writes within a second: one reload ----
[ "$(explorer_key)" = 1 ] || fail "Explorer count before the burst: $(explorer_key)"
i=0; while [ $i -lt 100 ]; do shortcut "Burst $i" "http://burst.example/$i"; i=$((i + 1)); done
: > "$work/counts.txt"
# Until the reload has counted all of them (at most 30 s on a busy machine), then one second more.
i=0; while [ $i -lt 600 ] && [ "$(explorer_key)" != 100 ]; do explorer_key >> "$work/counts.txt"; sleep 0.05; i=$((i + 1)); done
i=0; while [ $i -lt 20 ]; do explorer_key >> "$work/counts.txt"; sleep 0.05; i=$((i + 1)); done
[ "$(uniq "$work/counts.txt" | tr '\n' ' ')" = "1 100 " ] ||
    fail "more than one reload: Explorer went $(uniq "$work/counts.txt" | tr '\n' ' ')"
clear_from_tray
ini_has 'Loaded=0' || fail "Loaded not cleared: $(ini | tr '\n' ' ')"

# ---- 6. LiveReload = 0: nothing changes until Refresh ----
rm "$c/e2e/fav/"*.url
shortcut "Before" http://before.example/
sed -i 's/^OwnBrowser=0\r$/OwnBrowser=0\r\nLiveReload=0\r/' "$c/windows/quorvel.ini"
ini_has 'LiveReload=0' || fail "LiveReload not set: $(ini | tr '\n' ' ')"
start_quorvel
stays_running "the start without live reload"
rm "$c/e2e/fav/Before.url"
shortcut "After" http://after.example/
sleep 4
choose 0 http://before.example/
open_menu; keys r
answer '^Information$'
answer '^Quorvel$'
choose 0 http://after.example/
clear_from_tray
echo "live_reload: ok"

#!/bin/sh
# The find window learns what is used, in the real program: of two Chrome links that match, the
# one its "History" gives more visits comes first; a link opened twice through Find for "ne"
# comes first for "n" after a restart, from the picks file in the application-data folder;
# "w tokyo" with Firefox's keyword bookmark "w" opens the address made of it in the captured
# Firefox with its profile; a page Firefox visited but that is no bookmark is found by a word of
# its title and opens in Firefox with its profile; with Learn=0 the picks file is gone.
# Usage: find_learning.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" find_learning
e2e_display
e2e_prefix
c="$WINEPREFIX/drive_c"
capture_links

# ---- The stores: two Favorites, a Chrome profile with its History, a Firefox keyword ----
mkdir -p "$c/e2e/fav"
printf '[InternetShortcut]\r\nURL=http://nebula.example/\r\n' > "$c/e2e/fav/Nebula.url"
printf '[InternetShortcut]\r\nURL=http://network.example/\r\n' > "$c/e2e/fav/Network.url"
chrome="$c/e2e/local/Google/Chrome/User Data"
mkdir -p "$chrome/Default"
chrome_bookmarks "$chrome/Default/Bookmarks" "Bookmarks bar" "Daily alpha" "https://alpha.example/" \
    "Daily beta" "https://beta.example/"
now=$(( ($(date +%s) + 11644473600) * 1000000 ))
{
    cat "$src/tests/fixtures/chromium/history.sql"
    echo "INSERT INTO urls (url, title, visit_count, typed_count, last_visit_time) VALUES
        ('https://alpha.example/', 'Alpha', 1, 0, $now), ('https://beta.example/', 'Beta', 30, 5, $now);"
} | sqlite3 "$chrome/Default/History"
profile="$c/e2e/roaming/Mozilla/Firefox/Profiles/e2e.default"
mkdir -p "$profile"
printf '[Profile0]\r\nName=Home\r\nIsRelative=1\r\nPath=Profiles/e2e.default\r\n' > "$c/e2e/roaming/Mozilla/Firefox/profiles.ini"
firefox_places "$profile/places.sqlite" "Wiki" 'https://wiki.example/?s=%s'
sqlite3 "$profile/places.sqlite" "CREATE TABLE moz_keywords (id INTEGER PRIMARY KEY AUTOINCREMENT, keyword TEXT UNIQUE,
    place_id INTEGER, post_data TEXT); INSERT INTO moz_keywords (keyword, place_id) VALUES ('w', 10);"
# A page visited and not bookmarked, in the columns Firefox keeps its history in.
sqlite3 "$profile/places.sqlite" "ALTER TABLE moz_places ADD COLUMN visit_count INTEGER DEFAULT 0 NOT NULL;
    ALTER TABLE moz_places ADD COLUMN hidden INTEGER DEFAULT 0 NOT NULL;
    ALTER TABLE moz_places ADD COLUMN frecency INTEGER DEFAULT -1 NOT NULL;
    INSERT INTO moz_places (id, url, title, visit_count, frecency) VALUES (20, 'https://kyoto.example/temples', 'Kyoto temples', 4, 300);"
e2e_shell_folders
mkdir -p "$c/e2e/apps/Fire Fox"
cp "$exe_dir/tests/capture.exe" "$c/e2e/apps/Fire Fox/firefox.exe"
wine reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\firefox.exe' /ve /t REG_SZ \
    /d 'C:\e2e\apps\Fire Fox\firefox.exe' /f >/dev/null
firefox_args="$c/e2e/apps/Fire Fox/firefox.exe.args"

picks="$c/e2e/roaming/Quorvel/picks"  # in the application-data folder, C:\e2e\roaming
has_picks() { [ -s "$picks" ]; }
# The links opened so far; wait_next waits for one more, and that one must be the given.
count_opened() { before=$(wc -l < "$work/opened.txt"); }
one_more() { [ "$(wc -l < "$work/opened.txt")" -gt "$before" ]; }
wait_next() {
    wait_until 100 one_more || fail "nothing opened; wanted $1 (got: $(tr '\n' ' ' < "$work/opened.txt"))"
    [ "$(tail -n 1 "$work/opened.txt")" = "$1" ] || fail "opened $(tail -n 1 "$work/opened.txt") instead of $1"
}
start() {
    start_quorvel
    find_tray_icon
    wait_until 100 ini_has 'Chromium=1' || fail "settings lack Chromium=1: $(ini | tr '\n' ' ')"
    past_splash "$1"
}

start "the start"

# ---- 1. The second of two matching Chrome links has more visits: it comes first ----
open_find "daily"
count_opened
xdotool key Return
wait_next "https://beta.example/"

# ---- 2. Network, the second row for "ne", opened through Find; the next time it is the first ----
open_find "ne"
count_opened
xdotool key Down Return
wait_next "http://network.example/"
wait_until 30 find_gone || fail "Enter did not close the window"
open_find "ne"
count_opened
xdotool key Return
wait_next "http://network.example/"
wait_until 30 find_gone || fail "Enter did not close the window"
wait_until 50 has_picks || fail "no picks file in the application-data folder"
clear_from_tray

# ---- 3. After a restart it comes first for "n" ----
start "the restart"
open_find "n"
count_opened
xdotool key Return
wait_next "http://network.example/"
wait_until 30 find_gone || fail "Enter did not close the window"

# Enter on the first row for QUERY starts the captured Firefox in its profile "Home" with ADDRESS.
opens_in_firefox() {  # opens_in_firefox QUERY ADDRESS
    rm -f "$firefox_args"
    open_find "$1"
    xdotool key Return
    wait_until 100 test -s "$firefox_args" || fail "Firefox was not started for \"$1\""
    expected="-P
Home
-new-tab
$2"
    [ "$(cat "$firefox_args")" = "$expected" ] || fail "Firefox got for \"$1\": $(cat "$firefox_args")"
    sleep 1
}

# ---- 4. "w tokyo": the keyword bookmark's address, words in place, in Firefox's profile ----
opens_in_firefox "w tokyo" "https://wiki.example/?s=tokyo"

# ---- 5. A visited page, no bookmark: found by a word of its title, opened in Firefox's profile ----
opens_in_firefox "temples" "https://kyoto.example/temples"
clear_from_tray

# ---- 6. Learn=0: the picks file is gone ----
printf '[Options]\r\nLearn=0\r\n' >> "$c/windows/quorvel.ini"
start "the start without learning"
[ -e "$picks" ] && fail "the picks file stayed with Learn=0"
clear_from_tray
echo "find_learning: ok"

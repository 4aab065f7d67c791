#!/bin/sh
# Each bookmark opens in the browser and profile it came from: stand-ins registered as the App
# Paths of chrome.exe (current user) and firefox.exe (machine) get exactly their arguments for a
# link of Chrome's second profile and one of Firefox; a Favorites link goes to the http handler.
# With OwnBrowser = 0, or with no executable found, every link goes to the http handler.
# Usage: own_browser.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" own_browser
e2e_display
e2e_prefix
c="$WINEPREFIX/drive_c"
capture_links

# ---- The stores: one Favorites shortcut, Chrome with two profiles, one Firefox profile ----
mkdir -p "$c/e2e/fav"
printf '[InternetShortcut]\r\nURL=http://explorer.example/one\r\n' > "$c/e2e/fav/Explorer One.url"
chrome="$c/e2e/local/Google/Chrome/User Data"
mkdir -p "$chrome/Default" "$chrome/Profile 1" "$c/e2e/roaming/Mozilla/Firefox/Profiles/e2e.default"
chrome_bookmarks "$chrome/Default/Bookmarks" "Bookmarks bar" "Chrome Work Link" "http://chrome.example/work"
chrome_bookmarks "$chrome/Profile 1/Bookmarks" "Bookmarks bar" "Chrome Home Link" "http://chrome.example/home?a=1&b=2"
printf '{"profile":{"info_cache":{"Default":{"name":"Work"},"Profile 1":{"name":"Home"}},"profiles_order":["Default","Profile 1"]}}' \
    > "$chrome/Local State"
printf '[Profile0]\r\nName=Home and away\r\nIsRelative=1\r\nPath=Profiles/e2e.default\r\n' \
    > "$c/e2e/roaming/Mozilla/Firefox/profiles.ini"
firefox_places "$c/e2e/roaming/Mozilla/Firefox/Profiles/e2e.default/places.sqlite" "Firefox One" http://firefox.example/one
e2e_shell_folders

# ---- The browsers: copies of the capture program ----
mkdir -p "$c/e2e/apps/Chrome" "$c/e2e/apps/Fire Fox"
cp "$exe_dir/tests/capture.exe" "$c/e2e/apps/Chrome/chrome.exe"
cp "$exe_dir/tests/capture.exe" "$c/e2e/apps/Fire Fox/firefox.exe"
app_paths='Software\Microsoft\Windows\CurrentVersion\App Paths'
wine reg add "HKCU\\$app_paths\\chrome.exe" /ve /t REG_SZ /d 'C:\e2e\apps\Chrome\chrome.exe' /f >/dev/null
wine reg add "HKLM\\$app_paths\\firefox.exe" /ve /t REG_SZ /d 'C:\e2e\apps\Fire Fox\firefox.exe' /f >/dev/null
chrome_args="$c/e2e/apps/Chrome/chrome.exe.args"
firefox_args="$c/e2e/apps/Fire Fox/firefox.exe.args"

# The three links, chosen from the menu: Chrome's second profile, Firefox, the Favorites.
choose_links() {
    open_menu; keys b Down Right Down Right Right Return  # Google Chrome, Home, Bookmarks bar, the link
    open_menu; keys b Down Down Right Right Return        # Mozilla Firefox, Bookmarks Toolbar, the link
    open_menu; keys b Right Return                        # MS IE Favorites, the shortcut
    wait_opened "http://explorer.example/one"
}
drop_key() {  # drop_key KEY: the settings file without that key
    ini | grep -v "^$1=" | sed 's/$/\r/' > "$work/ini" && cp "$work/ini" "$c/windows/quorvel.ini"
}
run() {  # run: start, wait for the load (Chrome's count of k - 1 written), choose the links, quit
    [ -e "$c/windows/quorvel.ini" ] && drop_key Chromium
    start_quorvel
    find_tray_icon
    wait_until 100 ini_has 'Chromium=1' || fail "settings lack Chromium=1: $(ini | tr '\n' ' ')"
    past_splash "the start"
    choose_links
    sleep 2
    clear_from_tray
}
has_file() { [ -s "$1" ]; }

# ---- 1. Own browsers started with exactly their arguments ----
run
wait_until 50 has_file "$chrome_args" || fail "Chrome was not started"
wait_until 50 has_file "$firefox_args" || fail "Firefox was not started"
expected_chrome='--profile-directory=Profile 1
--single-argument
http://chrome.example/home?a=1&b=2'
expected_firefox='-P
Home and away
-new-tab
http://firefox.example/one'
[ "$(cat "$chrome_args")" = "$expected_chrome" ] || fail "Chrome got: $(cat "$chrome_args")"
[ "$(cat "$firefox_args")" = "$expected_firefox" ] || fail "Firefox got: $(cat "$firefox_args")"
[ "$(cat "$work/opened.txt")" = "http://explorer.example/one" ] ||
    fail "the http handler got more than the Favorites link: $(tr '\n' ' ' < "$work/opened.txt")"

# ---- 2. OwnBrowser = 0: all three go to the http handler ----
rm -f "$chrome_args" "$firefox_args"
: > "$work/opened.txt"
printf '[Options]\r\nOwnBrowser=0\r\n' >> "$c/windows/quorvel.ini"
run
opened "http://chrome.example/home?a=1&b=2" || fail "OwnBrowser=0: Chrome's link not at the handler"
opened "http://firefox.example/one" || fail "OwnBrowser=0: Firefox's link not at the handler"
[ ! -e "$chrome_args" ] && [ ! -e "$firefox_args" ] || fail "OwnBrowser=0 still started a browser"

# ---- 3. No executable found: all three go to the http handler ----
drop_key OwnBrowser
rm "$c/e2e/apps/Chrome/chrome.exe" "$c/e2e/apps/Fire Fox/firefox.exe"
: > "$work/opened.txt"
run
opened "http://chrome.example/home?a=1&b=2" || fail "no executable: Chrome's link not at the handler"
opened "http://firefox.example/one" || fail "no executable: Firefox's link not at the handler"
echo "own_browser: ok (screenshots in $work)"

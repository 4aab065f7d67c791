#!/bin/sh
# A signed-in Chrome profile of today: "Bookmarks" holds only empty roots, "AccountBookmarks"
# the links, "EncryptedBookmarks" the browser's own copy. Its links show in the tray menu and
# open in Chrome's stand-in with the profile's folder; a second profile, whose bookmarks only an
# encrypted store holds, says so and opens nothing; a link appended to "AccountBookmarks" shows
# without Refresh.
# Usage: account_bookmarks.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" account_bookmarks
e2e_display
e2e_prefix
c="$WINEPREFIX/drive_c"
capture_links

# ---- The stores: one Favorites shortcut, Chrome with a signed-in and an encrypted profile ----
mkdir -p "$c/e2e/fav"
printf '[InternetShortcut]\r\nURL=http://explorer.example/one\r\n' > "$c/e2e/fav/Explorer One.url"
chrome="$c/e2e/local/Google/Chrome/User Data"
mkdir -p "$chrome/Default" "$chrome/Profile 1"
chrome_bookmarks "$chrome/Default/Bookmarks" "Bookmarks bar"
chrome_bookmarks "$chrome/Default/AccountBookmarks" "Bookmarks bar" "Account One" "http://account.example/one"
head -c 1500 /dev/urandom > "$chrome/Default/EncryptedBookmarks"
head -c 1500 /dev/urandom > "$chrome/Profile 1/EncryptedAccountBookmarks"
printf '{"profile":{"info_cache":{"Default":{"name":"Signed in"},"Profile 1":{"name":"Sealed"}},"profiles_order":["Default","Profile 1"]}}' \
    > "$chrome/Local State"
e2e_shell_folders
mkdir -p "$c/e2e/apps/Chrome"
cp "$exe_dir/tests/capture.exe" "$c/e2e/apps/Chrome/chrome.exe"
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\App Paths\chrome.exe' /ve /t REG_SZ \
    /d 'C:\e2e\apps\Chrome\chrome.exe' /f >/dev/null
chrome_args="$c/e2e/apps/Chrome/chrome.exe.args"

start_quorvel
find_tray_icon
stays_running "the start"

# ---- 1. The account's link opens in Chrome with its profile ----
open_menu; keys b Down Right Right Right Return  # Google Chrome, Signed in, Bookmarks bar, the link
wait_until 100 test -s "$chrome_args" || fail "Chrome was not started"
expected='--profile-directory=Default
--single-argument
http://account.example/one'
[ "$(cat "$chrome_args")" = "$expected" ] || fail "Chrome got: $(cat "$chrome_args")"

# ---- 2. The sealed profile shows its one greyed item, which opens nothing ----
rm -f "$chrome_args"
open_menu; keys b Down Right Down Right
shot sealed-profile
keys Return Escape Escape Escape Escape
sleep 2
[ ! -e "$chrome_args" ] || fail "the greyed item started Chrome: $(cat "$chrome_args")"
[ ! -s "$work/opened.txt" ] || fail "the greyed item opened: $(cat "$work/opened.txt")"

# ---- 3. A link appended to the account's store shows without Refresh (write-then-rename) ----
chrome_bookmarks "$work/AccountBookmarks" "Bookmarks bar" "Account One" "http://account.example/one" \
    "Account Two" "http://account.example/two"
mv "$work/AccountBookmarks" "$chrome/Default/AccountBookmarks"
tries=0
while :; do
    rm -f "$chrome_args"
    sleep 3
    open_menu; keys b Down Right Right Right Down Return
    wait_until 100 test -s "$chrome_args" || fail "Chrome was not started for the appended link"
    [ "$(tail -n 1 "$chrome_args")" = "http://account.example/two" ] && break
    tries=$((tries + 1))
    [ $tries -lt 6 ] || fail "the appended link never showed (got: $(tr '\n' ' ' < "$chrome_args"))"
done
clear_from_tray
echo "account_bookmarks: ok (screenshots in $work)"

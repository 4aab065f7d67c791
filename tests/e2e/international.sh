#!/bin/sh
# Captions in other scripts in the real tray menu: a Favorites tree named in Greek, Chinese,
# accented Latin and with an emoji, and a Navigator bookmark file in Windows-1252. The menu is
# shot with a Greek folder open, and a Greek bookmark opens its Greek address unchanged.
# Usage: international.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" international
e2e_display
e2e_prefix
capture_links

cp -r "$src/tests/fixtures/explorer/international/Favorites" "$work/fav"
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v Favorites \
    /t REG_SZ /d "$(winepath -w "$work/fav")" /f >/dev/null
cp "$src/tests/fixtures/netscape/international-1252.htm" "$work/bookmark.htm"
wine reg add 'HKCU\Software\Netscape\Netscape Navigator\Bookmark List' /v 'File Location' \
    /t REG_SZ /d "$(winepath -w "$work/bookmark.htm")" /f >/dev/null

start_quorvel
find_tray_icon
past_splash "the start"

# Existing Bookmarks, MS IE Favorites, into its first folder "Κόσμος" and on into its first,
# "中文网站", where "北京欢迎你" is selected: three levels of Greek, Chinese and accented captions.
open_menu
keys b Return Right Right
shot menu
keys Return
wait_opened "http://zh.example/北京"
# The same way to "Κόσμος", then down past "中文网站" to "Αθήνα".
open_menu
keys b Return Right Down Return
wait_opened "http://el.example/Αθήνα"

# The Navigator file is Windows-1252; its folder reads "Café & Crème". Its first link, by
# keyboard: Existing Bookmarks, Navigator Bookmarks (the second source), the folder, the link.
open_menu
keys b Down Return Return Return
wait_opened "http://www.example.fr/menu"

clear_from_tray
echo "international: ok"

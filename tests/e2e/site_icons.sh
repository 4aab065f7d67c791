#!/bin/sh
# Site icons in the real tray menu: a Chrome profile whose "Favicons" gives its first link a
# 16 x 16 and a 32 x 32 picture of two colours and its second an SVG, and a Firefox profile whose
# favicons.sqlite gives its first link a 32-pixel icon of its page and its site's 16-pixel root
# icon, and its second an SVG. The menus show each first link's 16-pixel colour at its picture
# and each second link's own picture below it, and the Find window's rows show the icons too;
# with Favicons=0 no icon shows.
# Usage: site_icons.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" site_icons
e2e_display
e2e_prefix
c="$WINEPREFIX/drive_c"
capture_links

# ---- The stores ----
mkdir -p "$c/e2e/fav"
printf '[InternetShortcut]\r\nURL=http://explorer.example/one\r\n' > "$c/e2e/fav/Explorer One.url"
chrome="$c/e2e/local/Google/Chrome/User Data"
fox="$c/e2e/roaming/Mozilla/Firefox/Profiles/e2e.default"
mkdir -p "$chrome/Default" "$fox" "$work/icons"
printf '{"profile":{"info_cache":{"Default":{"name":"Person"}},"profiles_order":["Default"]}}' > "$chrome/Local State"
# After the two links under test, a few more with icons of their own, for the picture of the menu.
chrome_bookmarks "$chrome/Default/Bookmarks" "Bookmarks bar" \
    "Icon Site" "http://icon.example/" "Drawing Site" "http://svg.example/" \
    "Weather" "http://weather.example/" "Calendar" "http://calendar.example/" \
    "Music" "http://music.example/" "Reading List" "http://reading.example/"
printf '[General]\r\nStartWithLastProfile=1\r\n\r\n[Profile0]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/e2e.default\r\nDefault=1\r\n' \
    > "$c/e2e/roaming/Mozilla/Firefox/profiles.ini"
firefox_places "$fox/places.sqlite" "Fox Icon" http://foxicon.example/page "Fox Drawing" http://foxsvg.example/

i="$work/icons"
convert -size 16x16 xc:'#c02890' "PNG32:$i/chrome16.png"   # the colour that must show
convert -size 32x32 xc:'#30c040' "PNG32:$i/chrome32.png"   # the one that must not
convert -size 16x16 xc:'#10a0a0' "PNG32:$i/fox16.png"      # Firefox's root icon
convert -size 32x32 xc:'#8040c0' "PNG32:$i/fox32.png"      # Firefox's page icon
printf '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16" fill="#c02890"/></svg>' \
    > "$i/drawing.svg"
convert -size 16x16 xc:none -fill '#d05070' -draw 'circle 7.5,7.5 7.5,1' "PNG32:$i/weather.png"
convert -size 16x16 xc:none -fill '#b03030' -draw 'roundrectangle 1,2 14,14 3,3' -fill white -draw 'rectangle 3,6 12,12' \
    "PNG32:$i/calendar.png"
convert -size 16x16 xc:none -fill '#e0a000' -draw 'polygon 2,1 14,8 2,15' "PNG32:$i/music.png"
convert -size 16x16 xc:none -fill '#2e8b57' -draw 'rectangle 2,1 13,14' -fill '#f0f0f0' -draw 'rectangle 4,3 11,12' \
    "PNG32:$i/reading.png"
{ favicons_tables; cat; } <<'SQL' | (cd "$i" && sqlite3 "$chrome/Default/Favicons")
INSERT INTO favicons VALUES (1, 'http://icon.example/favicon.ico', 1), (2, 'http://svg.example/icon.svg', 1),
  (3, 'http://weather.example/favicon.ico', 1), (4, 'http://calendar.example/favicon.ico', 1),
  (5, 'http://music.example/favicon.ico', 1), (6, 'http://reading.example/favicon.ico', 1);
INSERT INTO favicon_bitmaps (icon_id, image_data, width, height) VALUES
  (1, readfile('chrome32.png'), 32, 32), (1, readfile('chrome16.png'), 16, 16), (2, readfile('drawing.svg'), 16, 16),
  (3, readfile('weather.png'), 16, 16), (4, readfile('calendar.png'), 16, 16), (5, readfile('music.png'), 16, 16),
  (6, readfile('reading.png'), 16, 16);
INSERT INTO icon_mapping (page_url, icon_id) VALUES ('http://icon.example/', 1), ('http://svg.example/', 2),
  ('http://weather.example/', 3), ('http://calendar.example/', 4), ('http://music.example/', 5),
  ('http://reading.example/', 6);
SQL
(cd "$i" && sqlite3 "$fox/favicons.sqlite") <<'SQL'
CREATE TABLE moz_icons (id INTEGER PRIMARY KEY, icon_url TEXT NOT NULL, fixed_icon_url_hash INTEGER NOT NULL DEFAULT 0,
  width INTEGER NOT NULL DEFAULT 0, root INTEGER NOT NULL DEFAULT 0, color INTEGER, expire_ms INTEGER NOT NULL DEFAULT 0,
  data BLOB);
CREATE TABLE moz_pages_w_icons (id INTEGER PRIMARY KEY, page_url TEXT NOT NULL, page_url_hash INTEGER NOT NULL DEFAULT 0);
CREATE TABLE moz_icons_to_pages (page_id INTEGER NOT NULL, icon_id INTEGER NOT NULL, expire_ms INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (page_id, icon_id));
INSERT INTO moz_icons (id, icon_url, width, root, data) VALUES
  (1, 'http://foxicon.example/touch.png', 32, 0, readfile('fox32.png')),
  (2, 'http://foxicon.example/favicon.ico', 16, 1, readfile('fox16.png')),
  (3, 'http://foxsvg.example/icon.svg', 16, 0, readfile('drawing.svg'));
INSERT INTO moz_pages_w_icons VALUES (1, 'http://foxicon.example/page', 0), (2, 'http://foxsvg.example/', 0);
INSERT INTO moz_icons_to_pages (page_id, icon_id) VALUES (1, 1), (2, 3);
SQL
e2e_shell_folders
# The program's own picks live beside the profiles, in the application-data folder.
browser_sums() { (cd "$c/e2e" && find local roaming -path roaming/Quorvel -prune -o -type f -print | sort | xargs -d '\n' md5sum); }
before=$(browser_sums)

colour_mask() {  # colour_mask PNG RRGGBB: white where the screenshot has about that colour
    convert "$1" -fuzz 3% -fill black +opaque "#$2" -fill white -opaque "#$2" "$3"
}
count_colour() {  # count_colour PNG RRGGBB: pixels of about that colour
    colour_mask "$1" "$2" "$work/mask.png"
    convert "$work/mask.png" -format '%[fx:round(mean*w*h)]' info:
}
top_of() {  # top_of PNG RRGGBB: the top row of the pixels of about that colour
    colour_mask "$1" "$2" "$work/mask.png"
    convert "$work/mask.png" -format '%@' info: | sed 's/.*+//'
}
left_of() {  # left_of PNG RRGGBB: their left column
    colour_mask "$1" "$2" "$work/mask.png"
    convert "$work/mask.png" -format '%@' info: | sed 's/^[^+]*+//; s/+.*//'
}
# check_links SHOT ICON NOT-ICON OWN: the first link shows ICON in about 16 x 16 pixels, NOT-ICON
# nowhere, and the link's own picture OWN in the same column on the next row. The column is cut
# out first: the menu's other levels have pictures of their own.
check_links() {
    shown=$(count_colour "$work/$1.png" "$2")
    [ "$shown" -ge 200 ] && [ "$shown" -le 300 ] || fail "$1: the 16-pixel icon shows in $shown pixels"
    [ "$(count_colour "$work/$1.png" "$3")" -eq 0 ] || fail "$1: the larger icon shows"
    icon_left=$(left_of "$work/$1.png" "$2"); icon_top=$(top_of "$work/$1.png" "$2")
    convert "$work/$1.png" -crop "20x768+$((icon_left - 2))+0" +repage "$work/$1-column.png"
    [ "$(count_colour "$work/$1-column.png" "$4")" -gt 30 ] || fail "$1: no link picture for the drawing"
    own_top=$(top_of "$work/$1-column.png" "$4")
    [ "$own_top" -gt "$icon_top" ] && [ $((own_top - icon_top)) -le 40 ] ||
        fail "$1: the link picture is not on the next row (icon at $icon_top, picture at $own_top)"
}
chromium_blue=2f6fd0
firefox_orange=f08a1c

# ---- 1. Chrome and Firefox links with their icons ----
start_quorvel
find_tray_icon
wait_until 100 ini_has 'Chromium=5' || fail "settings lack Chromium=5: $(ini | tr '\n' ' ')"
wait_until 100 ini_has 'Firefox=1' || fail "settings lack Firefox=1: $(ini | tr '\n' ' ')"
past_splash "the start"
open_menu
keys b Down Right Right  # Existing Bookmarks, Google Chrome (one profile), its Bookmarks bar
shot chrome-icons
check_links chrome-icons c02890 30c040 "$chromium_blue"
keys Return
wait_opened "http://icon.example/"
open_menu
keys b Down Down Right Right  # Mozilla Firefox, its Bookmarks Toolbar
shot firefox-icons
check_links firefox-icons 10a0a0 8040c0 "$firefox_orange"
keys Escape Escape Escape Escape
# The Find window's rows show the icons too.
open_menu
keys f
wait_until 50 find_shown || fail "the Find window did not open"
win=$(window_named '^Find Bookmark$')
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.3
xdotool type --delay 120 "icon"
sleep 1
shot find-icons
shown=$(count_colour "$work/find-icons.png" c02890)
[ "$shown" -ge 200 ] && [ "$shown" -le 300 ] || fail "find: Chrome's icon shows in $shown pixels"
shown=$(count_colour "$work/find-icons.png" 10a0a0)
[ "$shown" -ge 200 ] && [ "$shown" -le 300 ] || fail "find: Firefox's icon shows in $shown pixels"
xdotool key Escape
[ "$(browser_sums)" = "$before" ] ||
    fail "the browsers' folders changed"
convert "$work/chrome-icons.png" -crop 620x240+0+0 +repage "$work/tray-menu-favicons.png"
clear_from_tray

# ---- 2. Favicons = 0: every link keeps its own picture ----
ini | grep -v '^Chromium=' | sed 's/$/\r/' > "$work/ini" && cp "$work/ini" "$c/windows/quorvel.ini"
printf '[Options]\r\nFavicons=0\r\n' >> "$c/windows/quorvel.ini"
start_quorvel
find_tray_icon
wait_until 100 ini_has 'Chromium=5' || fail "no load: $(ini | tr '\n' ' ')"
past_splash "the start with Favicons=0"
open_menu
keys b Down Right Right
shot chrome-no-icons
[ "$(count_colour "$work/chrome-no-icons.png" c02890)" -eq 0 ] || fail "Favicons=0: Chrome's icon shows"
[ "$(count_colour "$work/chrome-no-icons.png" "$chromium_blue")" -gt 200 ] || fail "Favicons=0: not six link pictures"
keys Escape Escape Escape Escape
open_menu
keys b Down Down Right Right
shot firefox-no-icons
[ "$(count_colour "$work/firefox-no-icons.png" 10a0a0)" -eq 0 ] || fail "Favicons=0: Firefox's icon shows"
keys Escape Escape Escape Escape
clear_from_tray
echo "site_icons: ok (screenshots in $work)"

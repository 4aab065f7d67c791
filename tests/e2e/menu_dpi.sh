#!/bin/sh
# The tray menu at 96, 144 and 192 DPI (Wine's LogPixels, set before each start): its pictures
# 16, 24 and 32 pixels wide and its text taller with the DPI; in a Chrome profile's submenu the
# site icons at the same sizes, a link's 32-pixel bitmap chosen at 144 and 192 DPI rather than
# its 16-pixel one (the two of different colours), and Chrome's top item showing its program's
# icon image of 16 or 32 pixels likewise.
# Usage: menu_dpi.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" menu_dpi
e2e_display
e2e_prefix
c="$WINEPREFIX/drive_c"

# ---- The stores: one Favorites link, a Chrome profile with site icons, Chrome's program ----
mkdir -p "$c/e2e/fav" "$c/e2e/apps/Chrome" "$work/icons"
printf '[InternetShortcut]\r\nURL=http://explorer.example/one\r\n' > "$c/e2e/fav/Explorer One.url"
chrome="$c/e2e/local/Google/Chrome/User Data"
mkdir -p "$chrome/Default"
printf '{"profile":{"info_cache":{"Default":{"name":"Person"}},"profiles_order":["Default"]}}' > "$chrome/Local State"
chrome_bookmarks "$chrome/Default/Bookmarks" "Bookmarks bar" \
    "Two Sizes" "http://two.example/" "Small Only" "http://small.example/"
i="$work/icons"
convert -size 16x16 xc:'#c02890' "PNG32:$i/two16.png"   # shows at 96 DPI only
convert -size 32x32 xc:'#30c040' "PNG32:$i/two32.png"   # shows at 144 and 192 DPI
convert -size 16x16 xc:'#10a0a0' "PNG32:$i/small16.png"
(cd "$i" && sqlite3 "$chrome/Default/Favicons") <<'SQL'
CREATE TABLE meta (key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);
INSERT INTO meta VALUES ('version', '8');
CREATE TABLE favicons (id INTEGER PRIMARY KEY, url LONGVARCHAR NOT NULL, icon_type INTEGER DEFAULT 1);
CREATE TABLE favicon_bitmaps (id INTEGER PRIMARY KEY, icon_id INTEGER NOT NULL, last_updated INTEGER DEFAULT 0,
  image_data BLOB, width INTEGER DEFAULT 0, height INTEGER DEFAULT 0, last_requested INTEGER DEFAULT 0);
CREATE TABLE icon_mapping (id INTEGER PRIMARY KEY, page_url LONGVARCHAR NOT NULL, icon_id INTEGER);
INSERT INTO favicons VALUES (1, 'http://two.example/favicon.ico', 1), (2, 'http://small.example/favicon.ico', 1);
INSERT INTO favicon_bitmaps (icon_id, image_data, width, height) VALUES
  (1, readfile('two16.png'), 16, 16), (1, readfile('two32.png'), 32, 32), (2, readfile('small16.png'), 16, 16);
INSERT INTO icon_mapping (page_url, icon_id) VALUES ('http://two.example/', 1), ('http://small.example/', 2);
SQL
# A program whose icon holds a 16-pixel image in c02890 and a 32-pixel one in 30c040.
cp "$exe_dir/tests/icon_two_sizes.exe" "$c/e2e/apps/Chrome/chrome.exe"
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\App Paths\chrome.exe' /ve /t REG_SZ \
    /d 'C:\e2e\apps\Chrome\chrome.exe' /f >/dev/null

# ---- Measuring a screenshot ----
mask() {  # mask PNG RRGGBB OUT: white where the picture has about that colour
    convert "$1" -fuzz 3% -fill black +opaque "#$2" -fill white -opaque "#$2" "$3"
}
box() {  # box PNG RRGGBB: "WIDTH HEIGHT LEFT TOP" of the pixels of about that colour, or "0 0 0 0"
    mask "$1" "$2" "$work/mask.png"
    convert "$work/mask.png" -format '%@' info: | sed 's/[x+]/ /g'
}
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }  # pixel PNG X Y: RRGGBB

desktop='HKCU\Control Panel\Desktop'
set_dpi() {  # set_dpi DPI: Wine reads it when its processes start
    wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
    wineserver -w
    # The shell writes its default folders again when Wine starts afresh.
    e2e_shell_folders
}

for dpi in ${DPIS:-96 144 192}; do
    set_dpi $dpi
    start_quorvel
    find_tray_icon
    wait_until 100 ini_has 'Chromium=1' || fail "$dpi DPI: settings lack Chromium=1: $(ini | tr '\n' ' ')"
    past_splash "the start at $dpi DPI"
    open_menu
    shot menu-$dpi
    keys b
    shot top-$dpi
    keys Down Right Right
    shot icons-$dpi
    keys Escape Escape Escape Escape
    clear_from_tray
done

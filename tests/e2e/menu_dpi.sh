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
e2e_display 2048x1536  # room for four levels of menus at 200 %
e2e_prefix
c="$WINEPREFIX/drive_c"

# ---- The stores: one Favorites link, a Chrome profile with site icons, Chrome's program ----
mkdir -p "$c/e2e/fav" "$c/e2e/apps/Chrome" "$work/icons"
printf '[InternetShortcut]\r\nURL=http://explorer.example/one\r\n' > "$c/e2e/fav/Explorer One.url"
chrome="$c/e2e/local/Google/Chrome/User Data"
mkdir -p "$chrome/Default"
printf '{"profile":{"info_cache":{"Default":{"name":"Person"}},"profiles_order":["Default"]}}' > "$chrome/Local State"
# After the two links measured, a few with icons of both sizes, for the picture of the menu.
chrome_bookmarks "$chrome/Default/Bookmarks" "Bookmarks bar" \
    "Two Sizes" "http://two.example/" "Small Only" "http://small.example/" \
    "Weather" "http://weather.example/" "Calendar" "http://calendar.example/" "Music" "http://music.example/"
i="$work/icons"
convert -size 16x16 xc:'#d04010' "PNG32:$i/two16.png"   # shows at 96 DPI only
convert -size 32x32 xc:'#8040c0' "PNG32:$i/two32.png"   # shows at 144 and 192 DPI
convert -size 16x16 xc:'#10a0a0' "PNG32:$i/small16.png"  # its only one, scaled to every size
for s in 16 32; do
    n=$((s - 1)); h=$((s / 2)); m="$((n / 2)).5"  # m: the middle
    convert -size ${s}x$s xc:none -fill '#d05070' -draw "circle $m,$m $m,$((s / 16))" "PNG32:$i/weather$s.png"
    convert -size ${s}x$s xc:none -fill '#b03030' -draw "roundrectangle $((s / 16)),$((s / 8)) $((n - s / 16)),$((n - s / 16)) $((s / 5)),$((s / 5))" \
        -fill white -draw "rectangle $((s / 5)),$((s * 3 / 8)) $((n - s / 5)),$((n - s / 5))" "PNG32:$i/calendar$s.png"
    convert -size ${s}x$s xc:none -fill '#e0a000' -draw "polygon $((s / 8)),$((s / 16)) $((n - s / 16)),$h $((s / 8)),$((n - s / 16))" \
        "PNG32:$i/music$s.png"
done
{ favicons_tables; cat; } <<'SQL' | (cd "$i" && sqlite3 "$chrome/Default/Favicons")
INSERT INTO favicons VALUES (1, 'http://two.example/favicon.ico', 1), (2, 'http://small.example/favicon.ico', 1),
  (3, 'http://weather.example/favicon.ico', 1), (4, 'http://calendar.example/favicon.ico', 1),
  (5, 'http://music.example/favicon.ico', 1);
INSERT INTO favicon_bitmaps (icon_id, image_data, width, height) VALUES
  (1, readfile('two16.png'), 16, 16), (1, readfile('two32.png'), 32, 32), (2, readfile('small16.png'), 16, 16),
  (3, readfile('weather16.png'), 16, 16), (3, readfile('weather32.png'), 32, 32),
  (4, readfile('calendar16.png'), 16, 16), (4, readfile('calendar32.png'), 32, 32),
  (5, readfile('music16.png'), 16, 16), (5, readfile('music32.png'), 32, 32);
INSERT INTO icon_mapping (page_url, icon_id) VALUES ('http://two.example/', 1), ('http://small.example/', 2),
  ('http://weather.example/', 3), ('http://calendar.example/', 4), ('http://music.example/', 5);
SQL
# A program whose icon holds a 16-pixel image in c02890 and a 32-pixel one in 30c040.
cp "$exe_dir/tests/icon_two_sizes.exe" "$c/e2e/apps/Chrome/chrome.exe"
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\App Paths\chrome.exe' /ve /t REG_SZ \
    /d 'C:\e2e\apps\Chrome\chrome.exe' /f >/dev/null

# ---- Measuring a screenshot ----
box() {  # box PNG RRGGBB: "WIDTH HEIGHT LEFT TOP" of the pixels of about that colour; "0 0 0 0" for none
    convert "$1" -fuzz 3% -fill black +opaque "#$2" -fill white -opaque "#$2" "$work/mask.png"
    convert "$work/mask.png" -format '%@' info: 2>/dev/null | sed 's/[x+]/ /g; s/^0 0 .*/0 0 0 0/'
}
# run_width PNG X Y: how many pixels of row Y, through X, are not the menu's white; for a picture
# whose art reaches both its edges on that row, the side it is drawn at.
run_width() {
    convert "$1" -crop "4096x1+0+$3" +repage txt:- |
        sed -n 's/^\([0-9]*\),.*#\([0-9A-F]\{6\}\).*/\1 \2/p' |
        awk -v x="$2" '{ c[$1] = $2 } END { l = x; while (l > 0 && c[l - 1] != "FFFFFF") l--
                                             r = x; while ((r + 1) in c && c[r + 1] != "FFFFFF") r++
                                             print r - l + 1 }'
}
# text_height PNG LEFT CENTRE HALF: the height of the dark pixels (the text) right of LEFT in the
# rows CENTRE - HALF to CENTRE + HALF
text_height() {
    convert "$1" -crop "$((12 * $4))x$((2 * $4 + 1))+$2+$(($3 - $4))" +repage \
        -colorspace Gray -threshold 50% -negate "$work/text.png"
    convert "$work/text.png" -format '%@' info: 2>/dev/null | sed 's/^[0-9]*x\([0-9]*\).*/\1/'
}

desktop='HKCU\Control Panel\Desktop'
before=$(wine reg query "$desktop" /v LogPixels 2>/dev/null | tr -d '\r' | awk '$1 == "LogPixels" { print $3 }')
set_dpi() {  # set_dpi DPI: Wine reads it when its processes start
    wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
    wineserver -w
    # The shell writes its default folders again when Wine starts afresh.
    e2e_shell_folders
}

last_text=0
for dpi in 96 144 192; do
    size=$((dpi / 6))  # the menu picture's side at that DPI
    set_dpi $dpi
    start_quorvel
    find_tray_icon
    wait_until 100 ini_has 'Chromium=4' || fail "$dpi DPI: settings lack Chromium=4: $(ini | tr '\n' ' ')"
    past_splash "the start at $dpi DPI"

    # ---- The tray menu: the yellow folders' side, the text of their row ----
    open_menu
    shot menu-$dpi
    set -- $(box "$work/menu-$dpi.png" e8b828)
    [ "$1" -gt 0 ] || fail "$dpi DPI: no folder picture in the menu"
    width=$(run_width "$work/menu-$dpi.png" "$3" "$4")
    [ "$width" -eq $size ] || fail "$dpi DPI: the menu's folder picture is $width pixels wide, not $size"
    # The folder's yellow begins a little above the middle of its row.
    text=$(text_height "$work/menu-$dpi.png" $(($3 + size)) $(($4 + size / 5)) $((size * 2 / 3)))
    [ "$text" -gt "$last_text" ] || fail "$dpi DPI: the menu's text is $text pixels high, after $last_text"
    echo "$dpi DPI: menu picture $width pixels, text $text pixels high"
    last_text=$text

    # ---- Existing Bookmarks: Chrome's top item with its program's icon ----
    keys b
    shot top-$dpi
    if [ $dpi -eq 96 ]; then own=c02890 other=30c040; else own=30c040 other=c02890; fi
    set -- $(box "$work/top-$dpi.png" $own)
    [ "$1 $2" = "$size $size" ] || fail "$dpi DPI: Chrome's icon shows ${1}x$2 in $own, not ${size}x$size"
    [ "$(box "$work/top-$dpi.png" $other)" = "0 0 0 0" ] || fail "$dpi DPI: Chrome's other icon image shows"

    # ---- Its Bookmarks bar: the site icons ----
    keys Down Right Right
    shot icons-$dpi
    if [ $dpi -eq 96 ]; then own=d04010 other=8040c0; else own=8040c0 other=d04010; fi
    set -- $(box "$work/icons-$dpi.png" $own)
    [ "$1 $2" = "$size $size" ] || fail "$dpi DPI: the site icon shows ${1}x$2 in $own, not ${size}x$size"
    [ "$(box "$work/icons-$dpi.png" $other)" = "0 0 0 0" ] || fail "$dpi DPI: the site icon's other bitmap shows"
    set -- $(box "$work/icons-$dpi.png" 10a0a0)
    [ "$1 $2" = "$size $size" ] || fail "$dpi DPI: the 16-pixel site icon shows ${1}x$2, not ${size}x$size"
    echo "$dpi DPI: site icons ${1}x$2 pixels"
    keys Escape Escape Escape Escape
    clear_from_tray
done
convert "$work/icons-144.png" -trim +repage "$work/menu-150.png"

# The prefix as it was.
if [ -n "$before" ]; then
    wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$before" /f >/dev/null
else
    wine reg delete "$desktop" /v LogPixels /f >/dev/null
fi
wineserver -w
echo "menu_dpi: ok (screenshots in $work)"

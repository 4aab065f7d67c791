#!/bin/sh
# The program at 96, 144 and 192 DPI (Wine takes its DPI from the LogPixels setting as a program
# starts): the splash and the find window grow with the DPI, 347 x 217 and 600 x 420 at 96, and
# so do their texts, the find window's rows and their pictures (16, 24, 32 pixels); the close
# dialog's choices are where its scaled layout puts them. One screen cannot move a window to a monitor of another scale, so the open
# find window is told so (WM_DPICHANGED) by a helper: it takes the suggested place and lays its
# rows out as a start at that DPI does. The shots at 144 DPI (150 %) are kept for the README.
# Usage: screen_scale.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" screen_scale
e2e_display 1600x1000  # room for the find window at 200 %
e2e_prefix
c="$WINEPREFIX/drive_c"
cp "$src"/resources/samples/*.jpg "$work/run/"

mkdir -p "$c/e2e/fav/Food and drink" "$c/e2e/fav/Work"
printf '[InternetShortcut]\r\nURL=http://cafe.example/creme\r\n' > "$c/e2e/fav/Food and drink/Café crème.url"
printf '[InternetShortcut]\r\nURL=http://cafe.example/au-lait\r\n' > "$c/e2e/fav/Food and drink/Café au lait.url"
printf '[InternetShortcut]\r\nURL=https://intranet.example/cafeteria\r\n' > "$c/e2e/fav/Work/Cafeteria menu.url"
e2e_shell_folders

desktop='HKCU\Control Panel\Desktop'
logpixels() { wine reg query "$desktop" /v LogPixels 2>/dev/null | tr -d '\r' | awk '$1 == "LogPixels" { print $3 }'; }
saved=$(logpixels)
set_dpi() {  # set_dpi DPI: for the programs started from now on
    wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
    wineserver -w
    dpi=$1
}

geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
# Rows of the window's area in the shot that hold a pixel of that colour: the height of the text
# drawn in it, from its top to its bottom.
text_rows() {  # text_rows SHOT WINDOW RRGGBB [DX DY W H]: within the window or that part of it
    geometry "$2"
    convert "$work/$1.png" -crop "${6:-$WIDTH}x${7:-$HEIGHT}+$((X + ${4:-0}))+$((Y + ${5:-0}))" +repage \
        -fuzz 8% -fill black +opaque "#$3" -fill white -opaque "#$3" -trim -format '%h' info: 2>/dev/null || echo 0
}
# The colours down the window 30 pixels in from its right edge, each run with its length.
runs() {  # runs SHOT WINDOW
    geometry "$2"
    convert "$work/$1.png" -crop "1x$HEIGHT+$((X + WIDTH - 30))+$Y" +repage txt:- |
        sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' | uniq -c | awk '{ print $2 ":" $1 }' | tr '\n' ' '
}
run_length() {  # run_length RUNS RRGGBB: the length of the first run of that colour
    echo "$1" | tr ' ' '\n' | awk -F: -v c="$2" '$1 == c { print $2; exit }'
}
hilight=$(wine reg query 'HKCU\Control Panel\Colors' /v Hilight | tr -d '\r' |
    awk '$1 == "Hilight" { printf "%02X%02X%02X\n", $3, $4, $5 }')

# The selected row's height and the height of its two lines of text, in the shot.
measure_rows() {  # measure_rows SHOT: sets row, row_text
    r=$(runs "$1" "$find")
    row=$(run_length "$r" "$hilight")
    [ -n "$row" ] || fail "$1: no selected row down the window: $r"
    geometry "$find"
    top=$(convert "$work/$1.png" -crop "1x$HEIGHT+$((X + WIDTH - 30))+$Y" +repage txt:- |
        awk -v c="#$hilight" 'index($0, c) { split($1, p, "[,:]"); print p[2]; exit }')
    # Right of the picture, left of the margin.
    row_text=$(text_rows "$1" "$find" FFFFFF "$(at_dpi 30)" "$top" $((WIDTH - $(at_dpi 70))) "$row")
}

# The width of the second row's picture (Internet Explorer's page: 12 pixels of its 16-pixel art,
# 24 of its 32-pixel one): what is not the row's white, from the row's left edge to its text.
page_width() {  # page_width SHOT: after measure_rows
    geometry "$find"
    left=$(convert "$work/$1.png" -crop "${WIDTH}x1+$X+$((Y + top + 1))" +repage txt:- |
        awk -v c="#$hilight" 'index($0, c) { split($1, p, "[,:]"); print p[1]; exit }')
    convert "$work/$1.png" -crop "$(($(at_dpi 7) + $(at_dpi 16)))x$((row - 2))+$((X + left))+$((Y + top + row + 1))" +repage \
        -fuzz 3% -fill black +opaque "#FFFFFF" -fill white -opaque "#FFFFFF" -negate -trim -format '%w' info: 2>/dev/null || echo 0
}

one_start() {  # one_start DPI: the splash, the find window and the close dialog at that DPI
    set_dpi "$1"
    start_quorvel
    splash=$(wait_window '^Quorvel$')
    sleep 1
    shot "splash-$1"
    geometry "$splash"
    [ "$WIDTH" -eq "$(at_dpi 347)" ] && [ "$HEIGHT" -eq "$(at_dpi 217)" ] ||
        fail "splash at $1 DPI is ${WIDTH}x$HEIGHT, not $(at_dpi 347)x$(at_dpi 217)"
    splash_size="${WIDTH}x$HEIGHT"
    # The caption's two lines, maroon, in their band.
    caption=$(text_rows "splash-$1" "$splash" 800000 0 "$(at_dpi 36)" "$WIDTH" "$(at_dpi 36)")
    eval "caption_$1=$caption"
    [ "$1" -ne 144 ] || convert "$work/splash-144.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$work/splash-150.png"

    find_tray_icon
    wait_until 300 splash_gone || fail "$1 DPI: the splash did not hide"
    open_find cafe
    shot "find-$1"
    geometry "$find"
    [ "$WIDTH" -eq "$(at_dpi 600)" ] && [ "$HEIGHT" -eq "$(at_dpi 420)" ] ||
        fail "find window at $1 DPI is ${WIDTH}x$HEIGHT, not $(at_dpi 600)x$(at_dpi 420)"
    [ "$1" -ne 144 ] || convert "$work/find-144.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$work/find-window-150.png"
    measure_rows "find-$1"
    eval "row_$1=$row; row_text_$1=$row_text"
    page=$(page_width "find-$1")
    echo "$1 DPI: splash $splash_size, its caption $caption pixels high; find window ${WIDTH}x$HEIGHT, rows $row high, their text $row_text, a row's page picture $page wide"
    # From the 16-pixel art at 96, the 32-pixel one at 192, the 32 averaged down to 24 at 144.
    case $1 in 96) want=12 ;; 144) want=18 ;; 192) want=24 ;; esac
    [ "$page" -ge $((want - 1)) ] && [ "$page" -le $((want + 1)) ] ||
        fail "the rows' page picture at $1 DPI is $page pixels wide, not $want"
}

one_start 144
xdotool key Escape
clear_from_tray
one_start 192
xdotool key Escape
clear_from_tray
one_start 96

# Larger with each DPI: the texts, and the find window's rows.
[ "$caption_96" -lt "$caption_144" ] && [ "$caption_144" -lt "$caption_192" ] ||
    fail "the splash's caption does not grow: $caption_96, $caption_144, $caption_192 pixels"
[ "$row_text_96" -lt "$row_text_144" ] && [ "$row_text_144" -lt "$row_text_192" ] ||
    fail "the rows' text does not grow: $row_text_96, $row_text_144, $row_text_192 pixels"
[ "$row_96" -lt "$row_144" ] && [ "$row_144" -lt "$row_192" ] ||
    fail "the rows do not grow: $row_96, $row_144, $row_192 pixels"

# ---- Told it is now on a monitor at 144 DPI, the open window at 96 takes that place and lays
# itself out as a start at 144 does ----
wine "$exe_dir/tests/dpi_changed.exe" QuorvelFindWindow 144 100 80 1000 710 || fail "WM_DPICHANGED was not taken"
sleep 1
shot find-dpi-changed
geometry "$find"
[ "$X $Y ${WIDTH}x$HEIGHT" = "100 80 900x630" ] ||
    fail "after the DPI change the window is at $X $Y ${WIDTH}x$HEIGHT, not the suggested 100 80 900x630"
measure_rows find-dpi-changed
echo "96 DPI told 144: rows $row high, their text $row_text"
[ "$row" -eq "$row_144" ] || fail "rows $row high after the DPI change, $row_144 in a start at 144"
[ "$row_text" -eq "$row_text_144" ] || fail "row text $row_text high after the DPI change, $row_text_144 at 144"
xdotool key Escape
clear_from_tray

[ -n "$saved" ] && set_dpi "$saved" || wine reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1 || true
echo "screen_scale: ok (screenshots in $work)"

#!/bin/sh
# The find window follows the apps' dark mode. With AppsUseLightTheme 0 at the start its window,
# query box, rows and selection have the dark colours; set to 1 and announced as the system
# announces it (WM_SETTINGCHANGE "ImmersiveColorSet"), the open window turns to the system's
# colours, pixel for pixel as a start without the setting shows it; set to 0 again while it is
# hidden, it opens dark. The dark window is shot for the README.
# Usage: find_dark.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" find_dark
e2e_display
e2e_prefix
c="$WINEPREFIX/drive_c"

mkdir -p "$c/e2e/fav/Food and drink" "$c/e2e/fav/Work"
printf '[InternetShortcut]\r\nURL=http://cafe.example/creme\r\n' > "$c/e2e/fav/Food and drink/Café crème.url"
printf '[InternetShortcut]\r\nURL=http://cafe.example/au-lait\r\n' > "$c/e2e/fav/Food and drink/Café au lait.url"
printf '[InternetShortcut]\r\nURL=https://intranet.example/cafeteria\r\n' > "$c/e2e/fav/Work/Cafeteria menu.url"
e2e_shell_folders

personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
apps_light() {  # apps_light 0|1: the setting, announced to the running windows
    wine reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$1" /f >/dev/null
    wine "$exe_dir/tests/announce.exe" ImmersiveColorSet || fail "the setting change was not announced"
    sleep 1
}
# A system colour of the prefix as hex, from its "R G B" in the registry.
system_color() {
    wine reg query 'HKCU\Control Panel\Colors' /v "$1" | tr -d '\r' |
        awk -v n="$1" '$1 == n { printf "%02X%02X%02X\n", $3, $4, $5 }'
}

# The colours down the window, 30 pixels in from its right edge: clear of the text, through the
# margin, the query box, the gap, the rows and the list below them. One colour per line, each
# run of equal pixels once.
column() {  # column SHOT
    eval "$(xdotool getwindowgeometry --shell "$find")"
    convert "$work/$1.png" -crop "1x$HEIGHT+$((X + WIDTH - 30))+$Y" +repage txt:- |
        sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' | uniq
}
pixel() {  # pixel SHOT DX DY from the window's top left, negative from its bottom
    eval "$(xdotool getwindowgeometry --shell "$find")"
    dy=$3; [ "$dy" -lt 0 ] && dy=$((HEIGHT + dy))
    convert "$work/$1.png" -format '%[hex:p{'$((X + $2))','$((Y + dy))'}]' info:
}
is_dark() {  # is_dark SHOT
    runs=$(column "$1" | tr '\n' ' ')
    # Margin, query box, gap, the selected row, the other rows and the list, margin.
    echo "$runs" | grep -q '202020 2B2B2B 202020 0078D4 2B2B2B 202020' || fail "$1: not dark down the window: $runs"
    [ "$(pixel "$1" 20 -6)" = 202020 ] || fail "$1: the bottom margin is $(pixel "$1" 20 -6)"
}

# ---- 1. Dark at the start ----
wine reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d 0 /f >/dev/null
start_quorvel
find_tray_icon
past_splash "the start"
open_find cafe
shot find-dark
is_dark find-dark

# ---- 2. Light when the setting changes while it is open ----
apps_light 1
shot find-light-after
runs=$(column find-light-after | tr '\n' ' ')
case "$runs" in *202020*|*2B2B2B*|*0078D4*) fail "dark colours left after the change: $runs" ;; esac
face=$(system_color ButtonFace); window=$(system_color Window); hilight=$(system_color Hilight)
[ "$(pixel find-light-after 20 -6)" = "$face" ] || fail "the margin is not the face colour $face"
echo "$runs" | grep -q "$hilight $window" || fail "no selected row on the window colour: $runs"
# The query box is framed: by the classic sunken edge, or by the border of the visual style that
# common controls 6 draw with (one colour above and below it).
edge="$(system_color ButtonShadow) $(system_color ButtonDkShadow) $window $(system_color ButtonLight) $(system_color ButtonHilight)"
echo "$runs" | grep -q "$face $edge $face" ||
    echo "$runs" | grep -Eq "$face ([0-9A-F]{6}) $window \1 $face" || fail "the query box has no edge: $runs"
light_after=$(column find-light-after)

# ---- 3. Dark again when it changes while the window is hidden ----
xdotool key Escape
wait_until 30 find_gone || fail "Escape did not close the window"
apps_light 0
open_find cafe
shot find-dark-again
is_dark find-dark-again
xdotool key Escape
sleep 0.5
clear_from_tray

# ---- 4. Without the setting: as it was after the change ----
wine reg delete "$personalize" /v AppsUseLightTheme /f >/dev/null
start_quorvel
find_tray_icon
past_splash "the second start"
open_find cafe
shot find-light
[ "$(column find-light)" = "$light_after" ] || fail "light after the change differs from light at the start"
xdotool key Escape
sleep 0.5
clear_from_tray
echo "find_dark: ok"

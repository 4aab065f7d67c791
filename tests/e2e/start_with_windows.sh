#!/bin/sh
# "Start with Windows" in the running program's tray menu, by real X input: choosing it by its
# key makes Quorvel.lnk in the user's Startup folder, the next opening shows its check mark (left
# of the picture column, in the row above Close's red X), choosing it again removes the shortcut
# and the check; nothing is written to the registry's Run keys, and Close still answers to "c".
# Usage: start_with_windows.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" startwin
e2e_display
e2e_prefix
startup=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/StartUp' \
    -type d | head -n 1)
[ -n "$startup" ] || fail "the prefix has no Startup folder"
link="$startup/Quorvel.lnk"

# check_pixels NAME: dark pixels where the check mark stands, in screenshot NAME.
check_pixels() {
    box=$(convert "$work/$1.png" -crop 400x400+0+0 +repage -fuzz 3% -fill black +opaque '#800000' \
        -fill white -opaque '#800000' -format '%@' info:)
    left=$(echo "$box" | sed 's/^[^+]*+//; s/+.*//')
    height=$(echo "$box" | sed 's/^[0-9]*x//; s/+.*//')
    bottom=$(( $(echo "$box" | sed 's/.*+//') + height ))  # below the lowest picture: Close's X
    convert "$work/$1.png" -crop "14x20+$((left - 16))+$((bottom - 36))" +repage -colorspace gray \
        -threshold 25% -negate -format '%[fx:round(mean*w*h)]' info:
}
run_keys() { wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' 2>/dev/null | tr -d '\r'; }

start_quorvel
find_tray_icon
past_splash "the start"

# 1. Unchecked at first; "w" chooses it and the shortcut appears, naming the program.
open_menu
shot unchecked
[ "$(check_pixels unchecked)" -eq 0 ] || fail "checked before any shortcut"
keys w
wait_until 50 test -f "$link" || fail "no shortcut in the Startup folder"
grep -aqi "$(basename "$exe")" "$link" || fail "the shortcut does not name $(basename "$exe")"
# 2. The check mark shows at the next opening; choosing again removes the shortcut.
open_menu
shot checked
[ "$(check_pixels checked)" -ge 8 ] || fail "no check mark with the shortcut there"
keys w
wait_until 50 test ! -e "$link" || fail "choosing it again left the shortcut"
open_menu
shot unchecked-again
[ "$(check_pixels unchecked-again)" -eq 0 ] || fail "still checked after the shortcut went"
keys Escape
run_keys | grep -qi quorvel && fail "a Run key names the program: $(run_keys)"
# 3. Close keeps its key.
clear_from_tray
echo "start_with_windows: ok"

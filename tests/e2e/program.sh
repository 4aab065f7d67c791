#!/bin/sh
# The whole program as a user meets it, in a prefix holding all four bookmark sources: the
# splash with its pictures, the icon in the tray, the window hiding after the load, the four
# sources in the tray menu with a bookmark of each opened, the counts in the settings file,
# About for 15 seconds, Refresh, a refused second start, and Close ending it all.
# Screenshots are kept beside the run as artefacts.
# Usage: program.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" program
e2e_display
e2e_prefix
crlf() { sed 's/$/\r/'; }
c="$WINEPREFIX/drive_c"
capture_links

# ---- The sources ----
# Internet Explorer: a folder, a link, and a link the exclude file leaves out.
mkdir -p "$c/e2e/fav/News"
printf '[InternetShortcut]\r\nURL=http://news.example/daily\r\n' > "$c/e2e/fav/News/Daily Paper.url"
printf '[InternetShortcut]\r\nURL=http://explorer.example/pick\r\n' > "$c/e2e/fav/Quorvel Explorer Pick.url"
printf '[InternetShortcut]\r\nURL=http://explorer.example/secret\r\n' > "$c/e2e/fav/Secret Plans.url"
printf 'Secret\r\n' > "$work/run/exclude.txt"
# Navigator: one file through the current user's registry.
mkdir -p "$c/e2e/nav"
crlf > "$c/e2e/nav/bookmark.htm" <<'HTM'
<!DOCTYPE NETSCAPE-Bookmark-file-1>
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks</H1>
<DL><p>
    <DT><A HREF="http://navigator.example/first" ADD_DATE="1">Navigator First</A>
    <DT><H3 ADD_DATE="1">Tools</H3>
    <DL><p>
        <DT><A HREF="http://navigator.example/tool1">Tool One</A>
        <DT><A HREF="http://navigator.example/tool2">Tool Two</A>
    </DL><p>
</DL><p>
HTM
# Communicator: "alice" is a registered user; "bob_smith" is known only to nsreg.dat.
for user in alice bob_smith; do
    mkdir -p "$c/e2e/profiles/$user"
    crlf > "$c/e2e/profiles/$user/bookmark.htm" <<HTM
<DL><p>
    <DT><A HREF="http://$user.example/one">$user one</A>
    <DT><A HREF="http://$user.example/two">$user two</A>
</DL><p>
HTM
done
printf 'NSREG\000\000\001ProfileLocation\000\000C:\\e2e\\profiles\\bob_smith\000\002end\000' \
    > "$c/windows/nsreg.dat"
# Opera: opera.ini in the Windows directory names the hotlist.
mkdir -p "$c/e2e/opera"
printf '[User Prefs]\r\nHot List File Ver2=C:\\e2e\\opera\\opera6.adr\r\n' > "$c/windows/opera.ini"
crlf > "$c/e2e/opera/opera6.adr" <<'ADR'
Opera Hotlist version 2.0

#URL
	NAME=Opera First
	URL=http://opera.example/first

#FOLDER
	NAME=Opera Folder
#URL
	NAME=Opera Inner
	URL=http://opera.example/inner
-
#URL
	NAME=Opera Last
	URL=http://opera.example/last
ADR
reg() { wine reg add "$1" /v "$2" /t REG_SZ /d "$3" /f >/dev/null; }
reg 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' Favorites 'C:\e2e\fav'
reg 'HKCU\Software\Netscape\Netscape Navigator\Bookmark List' 'File Location' 'C:\e2e\nav\bookmark.htm'
reg 'HKLM\Software\Netscape\Netscape Navigator\Users\alice' DirRoot 'C:\e2e\profiles\alice'
cp "$src"/resources/samples/*.jpg "$work/run/"

# ---- Helpers ----
# Pixels of a colour (within a fuzz) in a region WxH+X+Y of a screenshot.
count_colour() {  # count_colour PNG GEOMETRY RRGGBB [FUZZ%]
    convert "$1" -crop "$2" +repage -fuzz "${4:-8}%" -fill black +opaque "#$3" -fill white -opaque "#$3" \
        -format '%[fx:round(mean*w*h)]' info:
}
# Pixels darker than mid grey in a region: text.
count_dark() { convert "$1" -crop "$2" +repage -colorspace gray -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:; }

# ---- 1. Start: the splash with its pictures, then the tray ----
xdotool mousemove 1000 740  # no hint over the splash
start_quorvel
wait_until 300 splash_shown || fail "no splash"
wait_until 100 has_tray || fail "no tray icon"
shown_at=$(date +%s)
sleep 0.5
shot splash
eval "$(xdotool getwindowgeometry --shell "$(splash)")"
sx=$X; sy=$Y
[ "$WIDTH" -eq 347 ] && [ "$HEIGHT" -eq 217 ] || fail "splash is ${WIDTH}x$HEIGHT"
[ "$sx" -eq $(((1024 - 347) / 2)) ] && [ "$sy" -eq $(((768 - 217) / 2)) ] || fail "splash not centred: $sx,$sy"
# The logo's background is the panel colour, give or take its compression.
[ "$(count_colour "$work/splash.png" 20x20+$((sx + 20))+$((sy + 110)) f0f0ff 2)" -eq 400 ] || fail "panel colour"
# The logo's ring stands at the centre, the banner across the top, stars and status low left.
[ "$(count_colour "$work/splash.png" 60x60+$((sx + 143))+$((sy + 78)) a9d4dd 15)" -gt 200 ] || fail "no logo"
[ "$(count_colour "$work/splash.png" 300x30+$((sx + 4))+$((sy + 5)) 1f6e74 20)" -gt 1000 ] || fail "no banner"
[ "$(count_colour "$work/splash.png" 60x12+$((sx + 6))+$((sy + 174)) ce211b 15)" -gt 60 ] || fail "no stars"
[ "$(count_dark "$work/splash.png" 120x13+$((sx + 6))+$((sy + 200)))" -gt 40 ] || fail "no status text"
convert "$work/splash.png" -crop 347x217+$sx+$sy +repage "$work/splash-window.png"
# The status reads "Bookmarks Loaded..." and the window hides 3 seconds after the load.
wait_until 120 splash_gone || fail "splash did not hide"
[ $(($(date +%s) - shown_at)) -ge 2 ] || fail "splash hid too early"

# ---- 2. Counts of this first load: k changes per source store k - 1 ----
ini_has 'Loaded=1' || fail "Loaded not set"
for kv in Explorer=1 Navigator=2 Communicator=3 Opera=2; do
    ini_has "$kv" || fail "settings lack $kv: $(ini | tr '\n' ' ')"
done

# ---- 3. The tray menu: four sources in order, with pictures; one bookmark of each ----
find_tray_icon
open_menu
shot menu-top
keys b
shot tray-menu
# Each source's top entry shows the yellow folder.
top=$(count_colour "$work/menu-top.png" 600x500+0+0 e8b828 3)
all=$(count_colour "$work/tray-menu.png" 600x500+0+0 e8b828 3)
[ "$all" -ge $((top * 2)) ] || fail "source pictures not shown ($top, $all)"
keys Right Down Return   # Internet Explorer: the link after the News folder
wait_opened "http://explorer.example/pick"
open_menu; keys b Down Right Return                 # Navigator: its first entry
wait_opened "http://navigator.example/first"
open_menu; keys b Down Down Right Down Right Return # Communicator: the profile of nsreg.dat
wait_opened "http://bob_smith.example/one"
open_menu; keys b Down Down Down Right Return       # Opera: its first entry
wait_opened "http://opera.example/first"
grep -q secret "$work/opened.txt" && fail "an excluded bookmark was opened"

# ---- 4. About: the window for 15 seconds with the copyright notice ----
open_menu; keys a
wait_until 50 splash_shown || fail "About did not show the window"
about_at=$(date +%s)
sleep 0.5
shot about
[ "$(count_dark "$work/about.png" 200x13+$((sx + 6))+$((sy + 200)))" -gt 60 ] || fail "no notice"
status=200x13+$((sx + 6))+$((sy + 200))
[ "$(compare -metric AE "$work/splash.png[$status]" "$work/about.png[$status]" null: 2>&1 || true)" -gt 50 ] ||
    fail "the notice did not replace the load status"
# Hovering the product link: the other caption, red, centred in the window; then back.
xdotool mousemove $((sx + 130)) $((sy + 150))
sleep 0.8
shot hover
xdotool mousemove 1000 740
sleep 0.5
shot unhover
link_row=343x14+$((sx + 2))+$((sy + 144))
box=$(convert "$work/hover.png" -crop "$link_row" +repage -fuzz 10% -fill black +opaque '#ff0000' -format '%@' info:)
w=${box%%x*}; left=${box#*+}; left=${left%%+*}
[ "$w" -gt 100 ] || fail "no red hover caption ($box)"
centre=$((2 + left + w / 2))
[ "$centre" -ge 170 ] && [ "$centre" -le 177 ] || fail "hover caption not centred: $box"
[ "$(count_colour "$work/unhover.png" "$link_row" ff0000 10)" -eq 0 ] || fail "still red after the pointer left"
[ "$(count_colour "$work/unhover.png" "$link_row" 0000ff 10)" -gt 50 ] || fail "address not back in blue"
sleep 8
splash_shown || fail "About hid before 15 seconds"
wait_until 80 splash_gone || fail "About did not hide"
took=$(($(date +%s) - about_at))
[ "$took" -ge 13 ] && [ "$took" -le 18 ] || fail "About stayed $took s"

# ---- 5. Refresh: the question, the reload (one Favorite more), the confirmation ----
printf '[InternetShortcut]\r\nURL=http://explorer.example/added\r\n' > "$c/e2e/fav/Added Later.url"
open_menu; keys r
box=$(wait_window '^Information$')
shot refresh-question
click_at "$box" -145 -22  # OK, left of Cancel
done_box=$(wait_window '^Quorvel$')  # the splash is hidden: this is the confirmation
shot refresh-done
click_at "$done_box" -50 -22
ini_has 'Explorer=2' || fail "refresh did not count the new Favorite: $(ini | tr '\n' ' ')"

# ---- 6. A start while running is refused: it loads, ends by itself and clears the flag ----
first=$qpid
start_quorvel
wait_until 600 ended || fail "a second copy kept running"
qpid=$first
running || fail "the first copy ended"
ini_has 'Loaded=0' || fail "the refused start left $(ini | grep Loaded)"
open_menu; keys Escape Escape
ini_has 'Loaded=1' || fail "opening the menu did not set the flag again"

# ---- 7. Close, "Clear from System Tray": the program ends and clears the flag ----
clear_from_tray
ini_has 'Loaded=0' || fail "Loaded not cleared"
echo "program: ok (screenshots in $work)"

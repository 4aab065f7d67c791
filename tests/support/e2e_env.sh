# Shared steps of the end-to-end scripts: a private X display and Wine prefix, the program
# started in a folder of its own, and small waits. Source it, then call e2e_init QUORVEL_EXE NAME.

e2e_init() {  # e2e_init QUORVEL_EXE NAME
    exe_dir=$(cd "$(dirname "$1")" && pwd)
    exe="$exe_dir/$(basename "$1")"
    src=$(cd "$(dirname "$0")/../.." && pwd)
    mkdir -p "$src/build/e2e"
    work=$(mktemp -d "$src/build/e2e/$2.XXXXXX")
    qpid=""
    xpid=""
    trap e2e_cleanup EXIT INT TERM
}

e2e_cleanup() {
    [ -n "$qpid" ] && kill "$qpid" 2>/dev/null || true
    [ -n "${WINEPREFIX:-}" ] && [ "$WINEPREFIX" = "$work/prefix" ] && wineserver -k 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    # Screenshots stay as artefacts of the run; the rest goes.
    rm -rf "$work/prefix" "$work/run" "$work/display"
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# A display of our own, started before the first wine so that the prefix's desktop process
# (and its tray) comes up on it. The server takes the first free number itself and writes it
# once it accepts connections, so tests starting side by side never share one.
e2e_display() {  # e2e_display [WIDTHxHEIGHT]: 1024x768 unless given
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xpid=$!
    wait_until 100 test -s "$work/display" || fail "no X server"
    export DISPLAY=":$(cat "$work/display")"
}

# A copy of the shared prefix: registry, settings file and handlers change only in it.
# The prefix's Favorites, Local AppData and AppData folders at C:\e2e\fav, C:\e2e\local and
# C:\e2e\roaming.
e2e_shell_folders() {
    for pair in 'Favorites|C:\e2e\fav' 'Local AppData|C:\e2e\local' 'AppData|C:\e2e\roaming'; do
        wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' \
            /v "${pair%%|*}" /t REG_SZ /d "${pair#*|}" /f >/dev/null
    done
}

e2e_prefix() {
    shared="$src/build/wineprefix"
    # Windows' own program folders, most of the prefix, are shared by hard links instead of
    # copied: Wine rewrites them only to bring a prefix up to a newer Wine, which set-up has
    # then done to the prepared prefix already.
    [ "$(tr -d '\r\n' < "$shared/.update-timestamp")" = "$(stat -c %Y /usr/share/wine/wine.inf)" ] ||
        fail "the prepared Wine prefix is older than this Wine: run scripts/setup.sh"
    mkdir -p "$work/prefix/drive_c/windows"
    # By name, not the whole folder: a wine running in the shared prefix replaces its registry
    # files through temporary ones, which a folder copy could catch half way.
    cp -a "$shared/.update-timestamp" "$shared/dosdevices" "$shared/system.reg" "$shared/user.reg" \
        "$shared/userdef.reg" "$work/prefix/"
    for f in "$shared/drive_c"/*; do
        [ "${f##*/}" = windows ] || cp -a "$f" "$work/prefix/drive_c/"
    done
    for f in "$shared/drive_c/windows"/*; do
        case "${f##*/}" in
            # The settings file starts afresh in every copy; the dump's check of the Windows
            # folder writes one into the shared prefix for a moment, and may remove it mid-copy.
            quorvel.ini) ;;
            system32|winsxs) cp -al "$f" "$work/prefix/drive_c/windows/" ;;
            *) cp -a "$f" "$work/prefix/drive_c/windows/" ;;
        esac
    done
    export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    rm -rf "$WINEPREFIX/drive_c/windows/quorvel.ini"
    mkdir -p "$work/run"
}

ini() { tr -d '\r' < "$WINEPREFIX/drive_c/windows/quorvel.ini" 2>/dev/null || true; }
ini_has() { ini | grep -qx "$1"; }

wait_until() {  # wait_until TENTHS COMMAND...: true as soon as the command succeeds
    limit=$1; shift
    i=0
    until "$@"; do
        i=$((i + 1)); [ $i -gt "$limit" ] && return 1
        sleep 0.1
    done
}

start_quorvel() {  # starts the program in $work/run, as a user starting it there
    (cd "$work/run" && exec wine "$exe") &
    qpid=$!
}

chrome_bookmarks() {  # chrome_bookmarks FILE BAR-NAME NAME URL [NAME URL]...: a "Bookmarks" file, links on its bar
    file=$1; bar=$2; shift 2
    links=""
    while [ $# -ge 2 ]; do
        links="$links${links:+,}{\"type\":\"url\",\"name\":\"$1\",\"url\":\"$2\",\"guid\":\"x\",\"id\":\"5\"}"
        shift 2
    done
    printf '{"checksum":"0","roots":{"bookmark_bar":{"children":[%s],"name":"%s","type":"folder"},"other":{"children":[],"name":"Other","type":"folder"},"synced":{"children":[],"name":"Mobile","type":"folder"}},"version":1}' \
        "$links" "$bar" > "$file"
}
firefox_places() {  # firefox_places FILE TITLE URL [TITLE URL]...: a places.sqlite, links on its toolbar
    file=$1; shift
    {
        cat <<'SQL'
CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR);
CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER, position INTEGER,
  title LONGVARCHAR, guid TEXT);
INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'','root________'),(2,2,NULL,1,0,'menu','menu________'),
  (3,2,NULL,1,1,'toolbar','toolbar_____'),(4,2,NULL,1,2,'tags','tags________'),(5,2,NULL,1,3,'unfiled','unfiled_____');
SQL
        n=10
        while [ $# -ge 2 ]; do
            printf "INSERT INTO moz_places VALUES (%d,'%s',NULL);\n" "$n" "$2"
            printf "INSERT INTO moz_bookmarks VALUES (%d,1,%d,3,%d,'%s','link%d');\n" "$n" "$n" $((n - 10)) "$1" "$n"
            n=$((n + 1)); shift 2
        done
    } | sqlite3 "$file"
}

# The start's window: shown while the bookmarks load, hidden a few seconds after. The tray
# menu answers only once it has gone, however long a loaded machine takes to get there.
splash() { xdotool search --onlyvisible --name '^Quorvel$' 2>/dev/null | head -n 1; }
splash_shown() { [ -n "$(splash)" ]; }
splash_gone() { [ -z "$(splash)" ]; }
past_splash() {  # past_splash WHAT: the splash has shown and hidden again
    wait_until 300 splash_shown || fail "$1: no splash"
    wait_until 300 splash_gone || fail "$1: the splash did not hide"
}

running() { [ -n "$qpid" ] && kill -0 "$qpid" 2>/dev/null; }
ended() { ! running; }
ends_in_order() {  # ends_in_order TENTHS WHAT: the program ends by itself and leaves Loaded=0
    wait_until "$1" ended || fail "$2: the program did not end"
    qpid=""
    ini_has 'Loaded=0' || fail "$2 left: $(ini)"
}
stays_running() {  # stays_running WHAT: a start that sets the flag and still runs after the splash
    wait_until 300 ini_has 'Loaded=1' || fail "$1 did not set the flag: $(ini)"
    past_splash "$1"
    sleep 1
    running || fail "$1 ended by itself"
}

tray_window() { xdotool search --name "Wine System Tray" 2>/dev/null | head -n 1; }
has_tray() { [ -n "$(tray_window)" ]; }

colour_pixels() {  # colour_pixels PNG RRGGBB: pixels of about that colour in the picture
    convert "$1" -fuzz 3% -fill black +opaque "#$2" -fill white -opaque "#$2" "$work/mask.png"
    convert "$work/mask.png" -format '%[fx:round(mean*w*h)]' info:
}

shot() {  # shot NAME: the whole screen into $work/NAME.png
    import -window root "$work/$1.png"
}

# ---- Real X input; without a window manager only the menus take the keyboard ----
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.4; done; }
open_menu() { xdotool mousemove "$icon_x" "$icon_y" click 3; sleep 1; }  # after find_tray_icon
find_tray_icon() {  # sets icon_x, icon_y: the first icon of Wine's tray window
    wait_until 300 has_tray || fail "no tray window"
    eval "$(xdotool getwindowgeometry --shell "$(tray_window)")"
    icon_x=$((X + 9)); icon_y=$((Y + 10))
}
click_at() {  # click_at WINDOW DX DY from the window's top-left; negative counts from the right or bottom
    eval "$(xdotool getwindowgeometry --shell "$1")"
    dx=$2; dy=$3
    [ "$dx" -lt 0 ] && dx=$((WIDTH + dx))
    [ "$dy" -lt 0 ] && dy=$((HEIGHT + dy))
    xdotool mousemove $((X + dx)) $((Y + dy)) click 1
    sleep 0.4
}
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
find_shown() { [ -n "$(window_named '^Find Bookmark$')" ]; }
find_gone() { ! find_shown; }
wait_window() {  # wait_window TITLE-REGEX: prints the window id
    i=0
    until w=$(window_named "$1") && [ -n "$w" ]; do
        i=$((i + 1)); [ $i -gt 100 ] && fail "no window $1"; sleep 0.1
    done
    echo "$w"
}

# ---- Links opened, as the capture program registered for http and https writes them ----
capture_links() {
    : > "$work/opened.txt"
    sh "$src/tests/support/register_capture.sh" "$WINEPREFIX" "$exe_dir/tests/capture.exe" "$work/opened.txt"
}
opened() { grep -qx "$1" "$work/opened.txt"; }
wait_opened() { wait_until 100 opened "$1" || fail "not opened: $1 (got: $(tr '\n' ' ' < "$work/opened.txt"))"; }

# A length of the 96-DPI layouts at the DPI the program started with ($dpi, 96 unless set).
open_find() {  # open_find QUERY: the menu entry opens the Find window ($find), focused, QUERY typed
    open_menu
    keys f
    # A menu that opens late on a busy machine can miss the key: once more, from a closed menu.
    if ! wait_until 50 find_shown; then
        shot find-not-opened
        xdotool key Escape
        open_menu
        keys f
    fi
    find=$(wait_window '^Find Bookmark$')
    xdotool windowfocus --sync "$find" 2>/dev/null || xdotool windowfocus "$find"
    sleep 0.3
    xdotool type --delay 120 "$1"
    sleep 1
}
favicons_tables() {  # the tables of a Chromium "Favicons" store (version 8), as SQL, for a test to fill
    cat <<'SQL'
CREATE TABLE meta (key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);
INSERT INTO meta VALUES ('version', '8');
CREATE TABLE favicons (id INTEGER PRIMARY KEY, url LONGVARCHAR NOT NULL, icon_type INTEGER DEFAULT 1);
CREATE TABLE favicon_bitmaps (id INTEGER PRIMARY KEY, icon_id INTEGER NOT NULL, last_updated INTEGER DEFAULT 0,
  image_data BLOB, width INTEGER DEFAULT 0, height INTEGER DEFAULT 0, last_requested INTEGER DEFAULT 0);
CREATE TABLE icon_mapping (id INTEGER PRIMARY KEY, page_url LONGVARCHAR NOT NULL, icon_id INTEGER);
SQL
}
at_dpi() { echo $(( ($1 * ${dpi:-96} + 48) / 96 )); }
clear_from_tray() {  # Close, "Clear from System Tray", OK; returns once the program has ended
    open_menu; keys c
    dlg=$(wait_window '^Close Quorvel$')
    # The client area is 207 x 92 (at 96 DPI) at the bottom of the window, inside equal side borders.
    eval "$(xdotool getwindowgeometry --shell "$dlg")"
    b=$(( (WIDTH - $(at_dpi 207)) / 2 )); t=$(( HEIGHT - $(at_dpi 92) - b ))
    click_at "$dlg" $((b + $(at_dpi 41))) $((t + $(at_dpi 46)))   # Clear from System Tray
    click_at "$dlg" $((b + $(at_dpi 103))) $((t + $(at_dpi 78)))  # OK
    wait_until 100 ended || fail "program did not end"
    qpid=""
}

#!/bin/sh
# A bookmarks file exported by a browser, named in the settings file's Stores section with its
# path in quotes as Explorer copies it: it ends the tray menu, its titles show the characters
# the export wrote as references, its link opens in the default browser, and a link added to
# the file shows without Refresh.
# Usage: exported_store.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" exported_store
e2e_display
e2e_prefix
c="$WINEPREFIX/drive_c"
capture_links

mkdir -p "$c/e2e/fav" "$c/e2e/Backup Folder"
printf '[InternetShortcut]\r\nURL=http://explorer.example/one\r\n' > "$c/e2e/fav/Explorer One.url"
export_file() {  # export_file FILE [TITLE URL]...: an export as today's browsers write it, LF line ends
    file=$1; shift
    {
        printf '<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">\n'
        printf '<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n'
        printf '    <DT><H3 ADD_DATE="1700000000" PERSONAL_TOOLBAR_FOLDER="true">Bar &amp; more</H3>\n    <DL><p>\n'
        while [ $# -ge 2 ]; do
            printf '        <DT><A HREF="%s" ADD_DATE="1700000001" ICON="data:image/png;base64,QUJD">%s</A>\n' "$2" "$1"
            shift 2
        done
        printf '    </DL><p>\n</DL><p>\n'
    } > "$file"
}
export_file "$c/e2e/Backup Folder/bookmarks.html" 'Tom &amp; Jerry' 'http://export.example/?a=1&amp;b=2'
e2e_shell_folders
printf '[Options]\r\nOwnBrowser=0\r\n[Stores]\r\nMy Export=html,"C:\\e2e\\Backup Folder\\bookmarks.html"\r\n' \
    > "$c/windows/quorvel.ini"

start_quorvel
find_tray_icon
stays_running "the start"

# ---- 1. The export's entry follows the Favorites; its link opens in the default browser ----
open_menu; keys b Down Right
shot export-menu
keys Right Return  # its folder, the link
wait_opened "http://export.example/?a=1&b=2"

# ---- 2. A link added to the file shows without Refresh ----
export_file "$work/bookmarks.html" 'Tom &amp; Jerry' 'http://export.example/?a=1&amp;b=2' 'Second' 'http://export.example/second'
mv "$work/bookmarks.html" "$c/e2e/Backup Folder/bookmarks.html"
tries=0
while :; do
    sleep 3
    : > "$work/opened.txt"
    open_menu; keys b Down Right Right Down Return
    wait_until 100 test -s "$work/opened.txt" || fail "nothing opened for the added link"
    opened http://export.example/second && break
    tries=$((tries + 1))
    [ $tries -lt 6 ] || fail "the added link never showed (got: $(tr '\n' ' ' < "$work/opened.txt"))"
done
clear_from_tray
echo "exported_store: ok (screenshots in $work)"

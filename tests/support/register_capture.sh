#!/bin/sh
# Registers the capture program as the http and https handler of a Wine prefix, so that every
# link the shell opens there is appended to OUTFILE instead of reaching a browser.
# Usage: register_capture.sh PREFIX CAPTURE_EXE OUTFILE
# Use a private prefix: this changes HKCR\http and HKCR\https for every program run in it.
set -eu
[ $# -eq 3 ] || { echo "usage: $0 PREFIX CAPTURE_EXE OUTFILE" >&2; exit 2; }
WINEPREFIX=$(cd "$1" && pwd)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exe_dir=$(cd "$(dirname "$2")" && pwd)
out_dir=$(cd "$(dirname "$3")" && pwd)
wexe=$(winepath -w "$exe_dir/$(basename "$2")")
wout=$(winepath -w "$out_dir/$(basename "$3")")
for scheme in http https; do
    wine reg add "HKCR\\$scheme\\shell\\open\\command" /ve /t REG_SZ \
        /d "\"$wexe\" \"$wout\" \"%1\"" /f >/dev/null
done

#!/bin/sh
# Runs a command with DISPLAY set: the caller's display if there is one, else a private Xvfb.
set -eu
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then exec "$@"; fi
# The server takes the first free display number itself and writes it once it accepts
# connections, so servers started at the same moment never race for one.
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
xpid=$!
trap 'kill $xpid 2>/dev/null || true; rm -rf "$dir"' EXIT INT TERM
i=0
until [ -s "$dir/display" ]; do
    i=$((i + 1))
    if [ $i -gt 100 ] || ! kill -0 $xpid 2>/dev/null; then echo "Xvfb did not start" >&2; exit 1; fi
    sleep 0.1
done
export DISPLAY=":$(cat "$dir/display")"
"$@"

#!/bin/sh
# Log-off and shut-down are an orderly end: the running program hears the end of the session
# from Wine (wineboot --end-session --shutdown in its prefix), clears the flag and removes its
# icon before it goes, so that the first start of the next session stays running.
# Usage: session_end.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" session
e2e_display
e2e_prefix

start_quorvel
find_tray_icon
wait_until 300 ini_has 'Loaded=1' || fail "Loaded not set: $(ini)"
past_splash "the start"

wineboot --end-session --shutdown >/dev/null 2>&1 || true
ends_in_order 200 "the end of the session"

# The next session: a start stays running.
start_quorvel
stays_running "the first start after the end of the session"
echo "session_end: ok"

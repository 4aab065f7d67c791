#!/bin/sh
# Two starts of the real program in a prepared prefix: a normal start stays running in the tray
# and leaves Loaded = "1"; a start that finds Loaded = "1" (left by a crash or by a copy that
# is running) loads, ends by itself and leaves "0".
# Usage: startup.sh QUORVEL_EXE
set -eu
. "$(dirname "$0")/../support/e2e_env.sh"
e2e_init "$1" startup
e2e_display
e2e_prefix
cp "$src"/resources/samples/*.jpg "$work/run/"

# 1. Normal start: the icon reaches the tray, the flag is set, and the program stays.
start_quorvel
wait_until 300 has_tray || fail "no tray icon"
wait_until 300 ini_has 'Loaded=1' || fail "Loaded not set: $(ini)"
past_splash "a normal start"
sleep 1
running || fail "a normal start ended by itself"
ini_has 'Loaded=1' || fail "Loaded changed while running: $(ini)"

# An abnormal end leaves the flag as it was.
kill "$qpid"
wait_until 100 ended || fail "program did not die"
wineserver -k 2>/dev/null || true
ini_has 'Loaded=1' || fail "flag lost by the abnormal end: $(ini)"

# 2. The flag preset to "1": the start is refused after its load and clears the flag.
printf '[Application]\r\nLoaded=1\r\n' > "$WINEPREFIX/drive_c/windows/quorvel.ini"
start_quorvel
ends_in_order 600 "a refused start"

# 3. And the start after it runs normally again.
start_quorvel
stays_running "the start after a refused one"
echo "startup: ok"

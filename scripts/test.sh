#!/bin/sh
# Runs every test: set-up, the layering check, the native preset, the win32 preset under Wine,
# end-to-end, and the threaded tests under ThreadSanitizer.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
./scripts/setup.sh
./scripts/check_layers.sh
export WINEPREFIX="$ROOT/build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# A step run beside the Wine tests, which spend most of their time waiting for windows, menus
# and timers (each has a prefix copy and X display of its own); its output is shown at the end.
# It yields the processor to them, so that their windows come up as soon as on an idle machine.
mkdir -p build/logs
besides=""
beside() {  # beside NAME COMMAND...
    name=$1; shift
    (nice -n 10 "$@") > "build/logs/$name.log" 2>&1 &
    besides="$besides $name:$!"
}

cmake --preset win32 -Wno-dev >/dev/null
cmake --build --preset win32
cmake --preset native -Wno-dev >/dev/null
beside native sh -c 'cmake --build --preset native && ctest --preset native'
beside fuzz_replay ./scripts/fuzz_replay.sh
# ThreadSanitizer over the tests whose reads run on threads of their own; it cannot share the
# native build's AddressSanitizer.
beside tsan sh -c 'cmake --preset tsan -Wno-dev >/dev/null && cmake --build --preset tsan && ctest --preset tsan'
failed=""
ctest --preset win32 || failed="$failed win32"
for step in $besides; do
    wait "${step#*:}" || failed="$failed ${step%%:*}"
    echo "---- ${step%%:*}"
    cat "build/logs/${step%%:*}.log"
done
[ -z "$failed" ] || { echo "tests failed:$failed" >&2; exit 1; }
echo "all tests passed"

#!/bin/sh
# Runs every test: set-up, the layering check, the native preset, the win32 preset under Wine,
# end-to-end.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
./scripts/setup.sh
./scripts/check_layers.sh
./scripts/fuzz_replay.sh
export WINEPREFIX="$ROOT/build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The Windows build comes first: its tests under Wine spend most of their time waiting for
# windows, menus and timers, so the native build and its tests run beside them (each Wine test
# has a prefix copy and X display of its own). The native output is shown once both are done.
cmake --preset win32 -Wno-dev >/dev/null
cmake --build --preset win32
cmake --preset native -Wno-dev >/dev/null
mkdir -p build/logs
(cmake --build --preset native && ctest --preset native) > build/logs/native.log 2>&1 &
native=$!
failed=""
ctest --preset win32 || failed="$failed win32"
wait "$native" || failed="$failed native"
echo "---- native build and tests"
cat build/logs/native.log
[ -z "$failed" ] || { echo "tests failed:$failed" >&2; exit 1; }
echo "all tests passed"

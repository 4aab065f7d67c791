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
cmake --preset native -Wno-dev >/dev/null
cmake --build --preset native
ctest --preset native
cmake --preset win32 -Wno-dev >/dev/null
cmake --build --preset win32
./scripts/xvfb.sh ctest --preset win32
echo "all tests passed"

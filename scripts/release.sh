#!/bin/sh
# Builds the Windows release: build/release/quorvel-<version>-win32.zip with quorvel.exe,
# quorvel-dump.exe, the sample splash pictures and a read-me for Windows users. Prints the
# archive's path.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
version=$(sed -n 's/^project(quorvel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
cmake --preset win32 -Wno-dev >/dev/null
cmake --build --preset win32 --target quorvel quorvel-dump >/dev/null
name="quorvel-$version-win32"
stage="$ROOT/build/release/$name"
rm -rf "$stage" "$stage.zip"
mkdir -p "$stage"
cp build/win32/quorvel.exe build/win32/tools/quorvel-dump/quorvel-dump.exe resources/samples/oxalogo.jpg \
    resources/samples/quorvel12.jpg "$stage/"
i686-w64-mingw32-strip "$stage/quorvel.exe" "$stage/quorvel-dump.exe"  # the debug information stays in the build tree
sed 's/$/\r/' resources/readme-windows.txt > "$stage/README.txt"
(cd "$ROOT/build/release" && zip -q -r -X "$name.zip" "$name")
rm -rf "$stage"
echo "$ROOT/build/release/$name.zip"

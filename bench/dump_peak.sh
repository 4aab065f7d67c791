#!/bin/sh
# The peak resident memory of the whole Release quorvel-dump process on the 50 MB Netscape
# benchmark file (written by reader_bench), against the file's size.
# Usage: dump_peak.sh [BUILD_DIR]   (default: build/bench, after cmake --build --preset bench)
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build/bench}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
"$build/bench/reader_bench" --write-netscape-file="$work/bookmark.htm"
# A 702-pixel screen of 18-pixel rows: 35 items a level, as the reader benchmark has.
/usr/bin/time -f %M -o "$work/peak" "$build/tools/quorvel-dump/quorvel-dump" \
    --navigator "$work/bookmark.htm" --exclude "$work/exclude.txt" --menu-row 18 --screen-height 702 \
    > "$work/out"
size=$(wc -c < "$work/bookmark.htm")
kib=$(cat "$work/peak")
items=$(wc -l < "$work/out")
awk -v kib="$kib" -v size="$size" -v items="$items" 'BEGIN {
    printf "file %.1f MiB, %d menu items; quorvel-dump peak %.1f MiB = %.2fx the file, %.0f bytes per item\n",
        size / 1048576, items, kib / 1024, kib * 1024 / size, kib * 1024 / items }'

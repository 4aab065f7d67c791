#!/bin/sh
# Installs everything the native and win32 builds and all tests need on Debian 12 (run as root).
# Idempotent: a second run only checks.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
DEPS="$ROOT/build/deps"
PREFIX_DIR="$ROOT/build/wineprefix"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# fonts-wqy-microhei: Wine draws Chinese captions with it.
need_pkgs=""
for p in g++ cmake ninja-build clang libclang-rt-14-dev libgtest-dev googletest libbenchmark-dev \
         libjpeg62-turbo-dev g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-i686-dev \
         wine wine32:i386 xvfb xdotool imagemagick x11-utils dpkg-dev nasm zip file python3 \
         icoutils fonts-wine libsqlite3-dev sqlite3 tcl rapidjson-dev libspng-dev \
         fonts-wqy-microhei; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || need_pkgs="$need_pkgs $p"
done
if [ -n "$need_pkgs" ]; then
    if ! dpkg --print-foreign-architectures | grep -qx i386; then as_root dpkg --add-architecture i386; fi
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends $need_pkgs
fi

mkdir -p "$DEPS"

# GoogleTest for mingw, built from the sources Debian ships.
GTEST_W32="$DEPS/gtest-win32"
build_gtest() {
    rm -rf "$DEPS/gtest-win32-build"
    cmake -S /usr/src/googletest -B "$DEPS/gtest-win32-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$GTEST_W32" \
        -Dgtest_disable_pthreads=OFF -DBUILD_GMOCK=ON >/dev/null
    cmake --build "$DEPS/gtest-win32-build" >/dev/null
    cmake --install "$DEPS/gtest-win32-build" >/dev/null
}

# Debian source packages are fetched through a private deb-src list derived from the machine's
# own apt sources, so that no mirror is written down here. The index is read once, before the
# builds that fetch from it start side by side.
SRCLIST="$DEPS/apt-src"
APTOPT="-o Dir::Etc::SourceList=$SRCLIST/sources.list -o Dir::Etc::SourceParts=$SRCLIST/sources.list.d -o Dir::State::Lists=$SRCLIST/lists"
source_index() {
    [ -f "$SRCLIST/updated" ] && return 0
    mkdir -p "$SRCLIST/lists/partial" "$SRCLIST/sources.list.d"
    : > "$SRCLIST/sources.list"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "$SRCLIST/sources.list.d/$(basename "$f")"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > "$SRCLIST/sources.list"
    fi
    apt-get $APTOPT update -qq
    touch "$SRCLIST/updated"
}
# Unpacks PACKAGE into DIR/src.
fetch_source() {
    rm -rf "$2"; mkdir -p "$2"
    # A security update's source can be gone from its mirror while the index still lists it:
    # then the newest other version the index knows is taken.
    if ! (cd "$2" && apt-get $APTOPT source --download-only -qq "$1" 2>/dev/null); then
        for v in $(apt-cache $APTOPT showsrc "$1" | sed -n 's/^Version: //p' | sort -u -r -V); do
            rm -f "$2"/*
            (cd "$2" && apt-get $APTOPT source --download-only -qq "$1=$v" 2>/dev/null) && break
        done
    fi
    (cd "$2" && dpkg-source -x --no-check ./*.dsc src >/dev/null)
}

# libjpeg-turbo for mingw, from Debian's source package.
JPEG_W32="$DEPS/jpeg-win32"
build_jpeg() {
    fetch_source libjpeg-turbo "$DEPS/jpeg-src"
    cmake -S "$DEPS/jpeg-src/src" -B "$DEPS/jpeg-win32-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$JPEG_W32" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF >/dev/null
    cmake --build "$DEPS/jpeg-win32-build" >/dev/null
    cmake --install "$DEPS/jpeg-win32-build" >/dev/null
}

# SQLite for mingw, from Debian's source package: its full source tree makes the single-file
# amalgamation natively (tclsh), which the cross compiler then builds as a static library.
SQLITE_W32="$DEPS/sqlite-win32"
build_sqlite() {
    fetch_source sqlite3 "$DEPS/sqlite-src"
    mkdir -p "$DEPS/sqlite-src/amal" "$SQLITE_W32/lib" "$SQLITE_W32/include"
    (cd "$DEPS/sqlite-src/amal" && ../src/configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
    i686-w64-mingw32-gcc-posix -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION \
        -c "$DEPS/sqlite-src/amal/sqlite3.c" -o "$DEPS/sqlite-src/amal/sqlite3.o"
    i686-w64-mingw32-ar rcs "$SQLITE_W32/lib/libsqlite3.a" "$DEPS/sqlite-src/amal/sqlite3.o"
    cp "$DEPS/sqlite-src/amal/sqlite3.h" "$SQLITE_W32/include/"
}

# libspng and its zlib for mingw, from Debian's source packages: both are plain C files, built
# as static libraries by the cross compiler alone. libspng's SIMD paths are left out, since
# icons are tiny and the program also runs on processors without SSE2.
PNG_W32="$DEPS/png-win32"
build_png() {
    fetch_source zlib "$DEPS/zlib-src"
    fetch_source libspng "$DEPS/spng-src"
    rm -rf "$PNG_W32" "$DEPS/png-win32-build"
    mkdir -p "$PNG_W32/lib" "$PNG_W32/include" "$DEPS/png-win32-build"
    for f in adler32 crc32 inflate inffast inftrees zutil deflate trees compress uncompr; do
        i686-w64-mingw32-gcc-posix -O2 -c "$DEPS/zlib-src/src/$f.c" -o "$DEPS/png-win32-build/z_$f.o"
    done
    i686-w64-mingw32-ar rcs "$PNG_W32/lib/libz.a" "$DEPS/png-win32-build"/z_*.o
    i686-w64-mingw32-gcc-posix -O2 -DSPNG_STATIC -DSPNG_DISABLE_OPT -I"$DEPS/zlib-src/src" \
        -c "$DEPS/spng-src/src/spng/spng.c" -o "$DEPS/png-win32-build/spng.o"
    i686-w64-mingw32-ar rcs "$PNG_W32/lib/libspng.a" "$DEPS/png-win32-build/spng.o"
    cp "$DEPS/spng-src/src/spng/spng.h" "$DEPS/zlib-src/src/zlib.h" "$DEPS/zlib-src/src/zconf.h" \
        "$PNG_W32/include/"
}

# A private Wine prefix, so tests never touch the user's own.
make_prefix() {
    if [ ! -f "$PREFIX_DIR/system.reg" ]; then
        mkdir -p "$PREFIX_DIR"
        WINEPREFIX="$PREFIX_DIR" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
        WINEPREFIX="$PREFIX_DIR" wineserver -w
    fi
    # Windows' "MS Sans Serif" bitmap fonts: Debian's Wine reads them only from the prefix's own
    # Fonts folder; without them text is measured and drawn in a wider substitute.
    for f in /usr/share/wine/fonts/sserif*.fon; do
        [ -f "$PREFIX_DIR/drive_c/windows/Fonts/$(basename "$f")" ] || cp "$f" "$PREFIX_DIR/drive_c/windows/Fonts/"
    done
    # Chinese glyphs: the menu and dialog fonts link to SimSun for what they lack; Debian's
    # WenQuanYi Micro Hei stands in for it.
    if ! WINEPREFIX="$PREFIX_DIR" WINEDEBUG=-all wine reg query 'HKCU\Software\Wine\Fonts\Replacements' /v SimSun >/dev/null 2>&1; then
        WINEPREFIX="$PREFIX_DIR" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine reg add \
            'HKCU\Software\Wine\Fonts\Replacements' /v SimSun /t REG_SZ /d 'WenQuanYi Micro Hei' /f >/dev/null
        WINEPREFIX="$PREFIX_DIR" wineserver -w
    fi
}

# What is missing is made side by side: the builds and the prefix need nothing of each other.
steps=make_prefix
[ -f "$GTEST_W32/lib/libgtest.a" ] || steps="$steps build_gtest"
[ -f "$JPEG_W32/lib/libjpeg.a" ] || steps="$steps build_jpeg"
[ -f "$SQLITE_W32/lib/libsqlite3.a" ] || steps="$steps build_sqlite"
[ -f "$PNG_W32/lib/libspng.a" ] || steps="$steps build_png"
case "$steps" in *build_jpeg*|*build_sqlite*|*build_png*) source_index ;; esac
pids=""
for step in $steps; do
    $step &
    pids="$pids $!"
done
failed=0
for pid in $pids; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || { echo "setup: a step failed" >&2; exit 1; }
echo "setup: ready"

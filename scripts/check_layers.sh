#!/bin/sh
# Keeps the layering: Windows headers only in the Win32 folders, and no layer of src/ including
# one above it (platform < framework < bookmarks, controls < app < the entry point).
# Exits 1 and names every offending line.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

WINDOWS_HEADERS='windows|windowsx|winbase|windef|winuser|wingdi|winreg|winnls|winnt|winerror|shellapi|shlobj|shlwapi|shobjidl|commctrl|commdlg|objbase|objidl|ole2|oleauto|mmsystem|wtypes|tchar|intshcut|richedit|uxtheme|dwmapi|psapi|tlhelp32'

# Where a Windows header may stand: the Win32 folders of the code, and the tests, benchmarks
# and helpers that run only as Windows programs.
win32_place() {
    case "$1" in
        src/*/win32/*|tests/win32/*|tests/support/win32_env.cpp|tests/support/capture/*|tests/support/bystander/*|bench/wine/*) return 0 ;;
    esac
    return 1
}

# The layer a file of src/ belongs to, as a rank; bookmarks and controls stand side by side.
rank() {
    case "$1" in
        platform) echo 0 ;;
        framework) echo 1 ;;
        bookmarks|controls) echo 2 ;;
        app) echo 3 ;;
        *) echo 4 ;;
    esac
}

layer_of() {
    case "$1" in
        src/*/*) echo "$1" | cut -d/ -f2 ;;
        *) echo program ;;
    esac
}

failed=0
for file in $(git ls-files src tools tests bench fuzz | grep -E '\.(h|hpp|c|cpp)$'); do
    if ! win32_place "$file"; then
        grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($WINDOWS_HEADERS)\.h>" "$file" |
            while IFS= read -r line; do
                echo "$file:$line: a Windows header outside the Win32 folders"
            done | grep . && failed=1
    fi
    case "$file" in src/*) ;; *) continue ;; esac
    own=$(layer_of "$file")
    own_rank=$(rank "$own")
    for included in $(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z]+)\/.*/\1/p' "$file" | sort -u); do
        [ "$included" = "$own" ] && continue
        included_rank=$(rank "$included")
        if [ "$included_rank" -ge "$own_rank" ]; then
            echo "$file: $own includes $included, which is not below it"
            failed=1
        fi
    done
done
[ "$failed" -eq 0 ] && echo "layers: every include goes downward"
exit "$failed"

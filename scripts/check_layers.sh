#!/bin/sh
# Keeps the Windows headers in the Win32 folders: no tracked source file elsewhere includes one,
# in any case, with <> or "". Which layer may include which is the build's to enforce (each
# target has an include root of its own, tests/layers proves it); the one road around it, a
# relative include out of a file's own folder, is closed here.
# Exits 1 and names every offending line.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

# The Windows SDK's headers: those the code uses and the others that code for Windows commonly
# reaches for (matched without regard to case, so <Windows.h> and "WINUSER.H" count too).
WINDOWS_HEADERS='windows|windowsx|winbase|windef|winuser|wingdi|winreg|winnls|winnt|winerror|winver|winresrc|winres|afxres|winsock|winsock2|ws2tcpip|wininet|winhttp|winioctl|winsvc|winspool|wincrypt|wintrust|wincon|winnetwk|wtsapi32|winternl|ntstatus|ntdef|sdkddkver|basetsd|guiddef|initguid|unknwn|unknwnbase|combaseapi|objbase|objidl|objidlbase|ole|ole2|oleauto|olectl|oleidl|ocidl|oaidl|oleacc|propidl|propkey|propsys|propvarutil|servprov|rpc|rpcdce|rpcndr|wtypes|wtypesbase|tchar|strsafe|shellapi|shlobj|shlobj_core|shlwapi|shobjidl|shobjidl_core|shtypes|shldisp|shlguid|knownfolders|exdisp|mshtml|urlmon|intshcut|commctrl|commdlg|cderr|dlgs|prsht|richedit|uxtheme|vssym32|vsstyle|dwmapi|mmsystem|mmreg|imm|msctf|htmlhelp|psapi|tlhelp32|dbghelp|imagehlp|processthreadsapi|synchapi|fileapi|handleapi|memoryapi|errhandlingapi|libloaderapi|sysinfoapi|versionhelpers|dbt|setupapi|cfgmgr32|iphlpapi|lmcons|lm|userenv|sddl|aclapi|accctrl|security|sspi|ntsecapi|powrprof|gdiplus|wincodec|d2d1|dwrite|windns|shellscalingapi|winevt|evntprov|netfw|comdef|comutil|atlbase'
INCLUDE="^[[:space:]]*#[[:space:]]*include(_next)?[[:space:]]*[<\"][[:space:]]*([^<>\"]*/)?($WINDOWS_HEADERS)\.h[[:space:]]*[>\"]"

# Where a Windows header may stand: the Win32 folders of the code, the resource scripts, and the
# tests, benchmarks and helpers that run only as Windows programs.
win32_place() {
    case "$1" in
        src/*/win32/*|resources/*.rc|tests/win32/*|tests/support/win32_env.cpp|tests/support/capture/*|tests/support/bystander/*|tests/support/announce/*|tests/support/dpi_changed/*|bench/wine/*) return 0 ;;
    esac
    return 1
}

failed=0
for file in $(git ls-files | grep -iE '\.(h|hh|hpp|hxx|c|cc|cpp|cxx|inc|ipp|def|rc)$'); do
    if ! win32_place "$file"; then
        grep -niE "$INCLUDE" "$file" |
            while IFS= read -r line; do
                echo "$file:$line: a Windows header outside the Win32 folders"
            done | grep . && failed=1
    fi
    # A quoted include in src/ names a layer's header, or a file beside the includer: a path
    # with '..' or into a subfolder would reach headers the include roots keep out of sight.
    case "$file" in src/*) ;; *) continue ;; esac
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
        grep -vE '"(platform|framework|bookmarks|controls|app)/' |
        grep -E '"[^"]*/' | grep -v '\.\.' |
        while IFS= read -r line; do
            echo "$file:$line: a relative include out of its folder; spell it from the layer"
        done | grep . && failed=1
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*\.\.' "$file" |
        while IFS= read -r line; do
            echo "$file:$line: an include through '..'; spell it from the layer"
        done | grep . && failed=1
done
[ "$failed" -eq 0 ] && echo "layers: Windows headers only in the Win32 folders"
exit "$failed"

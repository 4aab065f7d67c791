// Drawing at a DPI on Win32: the per-DPI window calls the build's headers (for Windows XP) do
// not declare, looked up at run time (each falls back to the plain call, right where there is
// only the system's DPI), and the font faces that cannot scale.
#pragma once
#include <windows.h>

#include <string>

#include "platform/dpi.h"

namespace platform::win32 {

// Sent to a top-level window moved to a monitor of another scale (Windows 8.1 on): the new DPI
// in both words of wParam, lParam the window rectangle the system suggests for it.
inline constexpr UINT kWmDpiChanged = 0x02E0;

// The window size for a client area of 'clientWidth' x 'clientHeight' pixels with that frame,
// the frame being measured at 'dpi' (Windows 10 1607 on; before, at the system's DPI).
inline SIZE WindowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) {
    using ForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto forDpi = reinterpret_cast<ForDpi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "AdjustWindowRectExForDpi")));
    RECT r{0, 0, clientWidth, clientHeight};
    if (!forDpi || !forDpi(&r, style, FALSE, exStyle, static_cast<UINT>(dpi))) AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return {r.right - r.left, r.bottom - r.top};
}

// The face to ask for 'face' at 'dpi'. "MS Sans Serif" is a bitmap font with a few sizes made
// for 96 DPI: at another DPI the dialog font stands in for it ("MS Shell Dlg", on Windows its
// TrueType twin "Microsoft Sans Serif"), which takes any size.
inline const char* ScalableFace(const std::string& face, int dpi) {
    return dpi != kBaseDpi && face == "MS Sans Serif" ? "MS Shell Dlg" : face.c_str();
}

}  // namespace platform::win32

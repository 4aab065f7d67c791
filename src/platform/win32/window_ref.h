// The portable core's window references as the window system's handles, and back.
#pragma once
#include <windows.h>

#include "platform/handles.h"

namespace platform::win32 {
inline HWND AsHwnd(WindowRef w) { return reinterpret_cast<HWND>(w); }
inline WindowRef AsRef(HWND h) { return reinterpret_cast<WindowRef>(h); }
}  // namespace platform::win32

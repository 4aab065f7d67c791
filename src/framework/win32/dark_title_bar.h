// A window's title bar in the system's dark colours, where the system can draw one.
#pragma once
#include <windows.h>

namespace framework::win32 {
// Asks the desktop window manager for a dark (true) or the normal title bar through the
// documented attribute DWMWA_USE_IMMERSIVE_DARK_MODE (Windows 11; Windows 10 from 20H1 takes it
// too). False where it was not taken: no dwmapi.dll (the program still starts there), a system
// that does not know the attribute, or one that ignores it.
bool SetDarkTitleBar(HWND window, bool dark);
}  // namespace framework::win32

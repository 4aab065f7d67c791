// Foreground requests on Win32.
#include <windows.h>

#include "platform/foreground.h"
#include "platform/win32/window_ref.h"

namespace platform {
bool SetForeground(WindowRef window) { return SetForegroundWindow(win32::AsHwnd(window)) != FALSE; }
}  // namespace platform

// Cursor position and key state on Win32.
#include <windows.h>

#include "platform/input.h"

namespace platform {
ScreenPoint CursorPos() {
    POINT p{0, 0};
    GetCursorPos(&p);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

short KeyState(int virtualKey) { return GetKeyState(virtualKey); }
}  // namespace platform

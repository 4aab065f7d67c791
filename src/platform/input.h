// Input state of the platform boundary: where the cursor is and which keys are down.
#pragma once
#include "platform/windows_constants.h"

namespace platform {

struct ScreenPoint { int x = 0, y = 0; };
ScreenPoint CursorPos();                      // GetCursorPos, screen coordinates
short KeyState(int virtualKey);               // GetKeyState (Vk...): negative while the key is down

}  // namespace platform

// Simulated input state: the cursor and the keys a test holds down.
#include <set>

#include "platform/input.h"
#include "platform/portable/reset_parts.h"
#include "platform/portable/tray_substitute.h"

namespace platform {
namespace {
struct Input {
    ScreenPoint cursor;
    std::set<int> keysDown;
};
Input& State() {
    static Input input;
    return input;
}
}  // namespace

namespace portable {
void ResetInput() { State() = Input{}; }
void SetCursorPos(int x, int y) { State().cursor = {x, y}; }
void SetKeyDown(int virtualKey, bool down) {
    if (down) State().keysDown.insert(virtualKey); else State().keysDown.erase(virtualKey);
}
}  // namespace portable

ScreenPoint CursorPos() {
    ++portable::Tray().cursorReads;
    return State().cursor;
}

short KeyState(int virtualKey) {
    return State().keysDown.count(virtualKey) ? static_cast<short>(0x8000) : short{0};
}
}  // namespace platform

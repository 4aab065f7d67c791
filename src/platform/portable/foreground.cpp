// Foreground requests recorded for tests.
#include "platform/foreground.h"
#include "platform/portable/tray_substitute.h"

namespace platform {
bool SetForeground(WindowRef window) {
    portable::Tray().foreground.push_back(window);
    return window != 0;
}
}  // namespace platform

// One reset over every part of the portable backend.
#include "platform/portable/dialogs_substitute.h"
#include "platform/portable/portable.h"
#include "platform/portable/reset_parts.h"
#include "platform/portable/shell_substitute.h"
#include "platform/portable/tray_substitute.h"

namespace platform::portable {
void Reset() {
    ClearRegistry();
    ResetDirectories();
    ResetShortcuts();
    ResetSystem();
    ResetDpi();
    ResetGui();
    ResetResources();
    ResetRcData();
    ResetHotKeys();
    ResetDialogs();
    ResetShell();
    ResetTray();
}
}  // namespace platform::portable

// The reset of each part of the portable backend that keeps settings, gathered by Reset().
#pragma once

namespace platform::portable {
void ResetDirectories();
void ResetShortcuts();
void ResetSystem();
void ResetDpi();
void ResetGui();
void ResetResources();
void ResetRcData();
void ResetHotKeys();
void ResetDialogs();
// Parts of ResetTray.
void ResetMessageWindows();
void ResetInput();
void ResetIconResources();
}  // namespace platform::portable

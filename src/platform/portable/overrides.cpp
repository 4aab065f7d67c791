// Overrides on the portable backend: written straight into its registry and settings.
#include "platform/overrides.h"

#include "platform/portable/portable.h"

namespace platform::overrides {
namespace {
struct Saved {
    bool taken = false;
    std::string windowsDir;
    int menuRow = 0, screenHeight = 0;
};
Saved& Before() {
    static Saved saved;
    return saved;
}
void SaveOnce() {
    Saved& s = Before();
    if (s.taken) return;
    s = {true, WindowsDirectory(), MenuRowHeight(), FullScreenClientHeight()};
}
}  // namespace

void SetRegistryString(RootKey root, const std::string& key, const std::string& name,
                       const std::string& value) {
    portable::SetString(root, key, name, value);
}
void CreateRegistryKey(RootKey root, const std::string& key) { portable::CreateKey(root, key); }

void SetWindowsDirectory(const std::string& dir) {
    SaveOnce();
    portable::SetWindowsDirectory(dir);
}
void SetMenuRowHeight(int height) {
    SaveOnce();
    portable::SetMetrics(height, FullScreenClientHeight());
}
void SetFullScreenClientHeight(int height) {
    SaveOnce();
    portable::SetMetrics(MenuRowHeight(), height);
}

void Clear() {
    portable::ClearRegistry();
    Saved& s = Before();
    if (!s.taken) return;
    portable::SetWindowsDirectory(s.windowsDir);
    portable::SetMetrics(s.menuRow, s.screenHeight);
    s.taken = false;
}
}  // namespace platform::overrides

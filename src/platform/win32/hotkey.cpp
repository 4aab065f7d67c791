// Global hot keys on Win32: RegisterHotKey for a hidden window, WM_HOTKEY to the callback.
#include <windows.h>

#include <memory>

#include "platform/hotkey.h"
#include "platform/message_window.h"
#include "platform/win32/window_ref.h"

namespace platform {
namespace {
constexpr int kHotKeyId = 1;  // one key per window
// Without it a held key repeats and would open and close the window in turn; systems before
// Windows 7 refuse the flag, so the key is registered again without it there.
constexpr UINT kNoRepeat = 0x4000;
}  // namespace

WindowRef RegisterGlobalHotKey(HotKey key, std::function<void()> onPress) {
    auto self = std::make_shared<WindowRef>(0);
    WindowRef window = AllocateMessageWindow([self, onPress](WindowMessage& m) {
        if (m.Msg == WM_HOTKEY && m.WParam == kHotKeyId) {
            onPress();
            m.Result = 0;
            return;
        }
        m.Result = DefaultWindowProc(*self, m.Msg, m.WParam, m.LParam);
    });
    if (!window) return 0;
    *self = window;
    HWND hwnd = win32::AsHwnd(window);
    if (!::RegisterHotKey(hwnd, kHotKeyId, key.modifiers | kNoRepeat, key.key) &&
        !::RegisterHotKey(hwnd, kHotKeyId, key.modifiers, key.key)) {
        DestroyMessageWindow(window);
        return 0;
    }
    return window;
}

void UnregisterGlobalHotKey(WindowRef registration) {
    if (!registration) return;
    ::UnregisterHotKey(win32::AsHwnd(registration), kHotKeyId);
    DestroyMessageWindow(registration);
}
}  // namespace platform

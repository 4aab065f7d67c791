// Hidden windows that only receive messages: one class per purpose, registered on first use.
#pragma once
#include <windows.h>

namespace platform::win32 {
// A never-shown tool window (it can take the foreground, which a message-only window cannot),
// or, with HWND_MESSAGE as parent, a message-only window. Null on failure.
inline HWND CreateHiddenWindow(const char* className, WNDPROC proc, HWND parent = nullptr) {
    WNDCLASSA wc{};
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!GetClassInfoA(instance, className, &wc)) {
        wc.lpfnWndProc = proc;
        wc.hInstance = instance;
        wc.lpszClassName = className;
        if (!RegisterClassA(&wc)) return nullptr;
    }
    const bool messageOnly = parent == HWND_MESSAGE;
    return CreateWindowExA(messageOnly ? 0 : WS_EX_TOOLWINDOW, className, "", messageOnly ? 0 : WS_POPUP,
                           0, 0, 0, 0, parent, nullptr, instance, nullptr);
}
}  // namespace platform::win32

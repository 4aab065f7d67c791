// Hidden message windows on Win32: windows of their own class bound to a handler, and the
// application object's window.
#include <windows.h>

#include <utility>

#include "platform/message_window.h"
#include "platform/win32/hidden_window.h"
#include "platform/win32/window_ref.h"

namespace platform {
namespace {
constexpr const char* kMessageWindowClass = "QuorvelMessageWindow";
constexpr const char* kApplicationWindowClass = "QuorvelApplication";

LRESULT CALLBACK MessageWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Creation messages arrive before the handler is attached: they get the default handling.
    auto* handler = reinterpret_cast<WindowMessageHandler*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!handler) return DefWindowProcA(hwnd, msg, wp, lp);
    WindowMessage m{msg, static_cast<std::uintptr_t>(wp), static_cast<std::intptr_t>(lp), 0};
    (*handler)(m);
    return static_cast<LRESULT>(m.Result);
}
}  // namespace

WindowRef AllocateMessageWindow(WindowMessageHandler handler) {
    // Never shown, but a real top-level window: a message-only one could not take the foreground.
    HWND hwnd = win32::CreateHiddenWindow(kMessageWindowClass, MessageWindowProc);
    if (!hwnd) return 0;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(new WindowMessageHandler(std::move(handler))));
    return win32::AsRef(hwnd);
}

void DestroyMessageWindow(WindowRef window) {
    if (!window) return;
    HWND hwnd = win32::AsHwnd(window);
    auto* handler = reinterpret_cast<WindowMessageHandler*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);  // messages of the destruction get the default
    DestroyWindow(hwnd);
    delete handler;
}

std::intptr_t DefaultWindowProc(WindowRef window, unsigned msg, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    return static_cast<std::intptr_t>(DefWindowProcA(win32::AsHwnd(window), msg, static_cast<WPARAM>(wParam),
                                                     static_cast<LPARAM>(lParam)));
}

WindowRef ApplicationWindow() {
    static HWND hwnd = win32::CreateHiddenWindow(kApplicationWindowClass, DefWindowProcA);
    return win32::AsRef(hwnd);
}
}  // namespace platform

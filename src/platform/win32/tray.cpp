// Notification-area service on Win32: hidden windows bound to a handler, Shell_NotifyIconA with
// the first-form record, input state, foreground requests and icon handles.
#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <cstring>

#include "platform/tray.h"
#include "platform/win32/hidden_window.h"

namespace platform {
namespace {
static_assert(sizeof(void*) != 4 || offsetof(NOTIFYICONDATAA, szTip) + 64 == kNotifyIconDataV1Size,
              "the first form of NOTIFYICONDATAA ends with a 64-byte tip");

constexpr const char* kMessageWindowClass = "QuorvelMessageWindow";
constexpr const char* kApplicationWindowClass = "QuorvelApplication";

HWND AsHwnd(WindowRef w) { return reinterpret_cast<HWND>(w); }
WindowRef AsRef(HWND h) { return reinterpret_cast<WindowRef>(h); }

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
    return AsRef(hwnd);
}

void DestroyMessageWindow(WindowRef window) {
    if (!window) return;
    HWND hwnd = AsHwnd(window);
    auto* handler = reinterpret_cast<WindowMessageHandler*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);  // messages of the destruction get the default
    DestroyWindow(hwnd);
    delete handler;
}

std::intptr_t DefaultWindowProc(WindowRef window, unsigned msg, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    return static_cast<std::intptr_t>(
        DefWindowProcA(AsHwnd(window), msg, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam)));
}

bool NotifyIcon(unsigned message, const NotifyIconData& data) {
    NOTIFYICONDATAA nid;
    std::memset(&nid, 0, sizeof nid);
    nid.cbSize = data.cbSize;
    nid.hWnd = AsHwnd(data.hWnd);
    nid.uID = data.uID;
    nid.uFlags = data.uFlags;
    nid.uCallbackMessage = data.uCallbackMessage;
    nid.hIcon = reinterpret_cast<HICON>(data.hIcon);
    std::memcpy(nid.szTip, data.szTip, sizeof data.szTip);
    return Shell_NotifyIconA(message, &nid) != FALSE;
}

ScreenPoint CursorPos() {
    POINT p{0, 0};
    GetCursorPos(&p);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

short KeyState(int virtualKey) { return GetKeyState(virtualKey); }

bool SetForeground(WindowRef window) { return SetForegroundWindow(AsHwnd(window)) != FALSE; }

WindowRef ApplicationWindow() {
    static HWND hwnd = win32::CreateHiddenWindow(kApplicationWindowClass, DefWindowProcA);
    return AsRef(hwnd);
}

IconRef LoadIconResource(const std::string& name) {
    HANDLE h = LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR);
    return reinterpret_cast<IconRef>(h);
}

IconRef CopyIconHandle(IconRef icon) {
    return icon ? reinterpret_cast<IconRef>(CopyIcon(reinterpret_cast<HICON>(icon))) : 0;
}

void DestroyIconHandle(IconRef icon) {
    if (icon) DestroyIcon(reinterpret_cast<HICON>(icon));
}
}  // namespace platform

// Notification-area service on Win32: hidden windows bound to a handler, Shell_NotifyIconA with
// the first-form record, input state, foreground requests and icon handles.
#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <cstring>

#include "platform/tray.h"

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

bool RegisterWindowClass(const char* name, WNDPROC proc) {
    WNDCLASSA wc{};
    if (GetClassInfoA(GetModuleHandleA(nullptr), name, &wc)) return true;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

// Hidden (never shown) top-level window; a message-only window could not take the foreground.
HWND CreateHiddenWindow(const char* className) {
    return CreateWindowExA(WS_EX_TOOLWINDOW, className, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}
}  // namespace

WindowRef AllocateMessageWindow(WindowMessageHandler handler) {
    if (!RegisterWindowClass(kMessageWindowClass, MessageWindowProc)) return 0;
    HWND hwnd = CreateHiddenWindow(kMessageWindowClass);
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
    static HWND hwnd = [] {
        RegisterWindowClass(kApplicationWindowClass, DefWindowProcA);
        return CreateHiddenWindow(kApplicationWindowClass);
    }();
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

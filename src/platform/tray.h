// Notification-area icon service of the platform boundary: the hidden message window the shell
// reports to, the icon requests, cursor position, key state, foreground requests and icon handles.
// win32/tray.cpp is the real service; portable/tray.cpp records every request for tests
// (portable/tray_substitute.h).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/handles.h"
#include "platform/windows_constants.h"

namespace platform {

// ---- Hidden message window ----
struct WindowMessage {
    unsigned Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;  // set by the handler
};
// The end of the session, sent by the system to every top-level window: first the question,
// WmQueryEndSession (a non-zero Result agrees), then the outcome, WmEndSession, WParam non-zero
// when the session does end.

// Receives every message of the window and sets its Result. It must not raise: nothing may
// unwind through the window system.
using WindowMessageHandler = std::function<void(WindowMessage&)>;

// Creates a hidden top-level window (never shown) bound to handler; 0 when it cannot be made.
// The caller owns it and destroys it with DestroyMessageWindow.
WindowRef AllocateMessageWindow(WindowMessageHandler handler);
// Destroys a window made by AllocateMessageWindow; 0 is ignored. No message reaches the
// handler after the return.
void DestroyMessageWindow(WindowRef window);
// The system's default handling of a message for that window (DefWindowProcA).
std::intptr_t DefaultWindowProc(WindowRef window, unsigned msg, std::uintptr_t wParam,
                                std::intptr_t lParam);

// ---- Notification area ----
// The notification record in its first form (NOTIFYICONDATAA up to szTip[64], 88 bytes on
// 32-bit Windows), member by member.
struct NotifyIconData {
    std::uint32_t cbSize = 0;
    WindowRef hWnd = 0;
    std::uint32_t uID = 0;
    std::uint32_t uFlags = 0;
    std::uint32_t uCallbackMessage = 0;
    IconRef hIcon = 0;
    char szTip[64] = {};
};
inline constexpr std::uint32_t kNotifyIconDataV1Size = 88;
// Shell_NotifyIconA (requests Nim..., record parts Nif...): the shell's Boolean answer. Raises only when the request cannot be made.
bool NotifyIcon(unsigned message, const NotifyIconData& data);

// ---- Input state and foreground ----
struct ScreenPoint { int x = 0, y = 0; };
ScreenPoint CursorPos();                      // GetCursorPos, screen coordinates
short KeyState(int virtualKey);               // GetKeyState (Vk...): negative while the key is down
bool SetForeground(WindowRef window);         // SetForegroundWindow
// The application object's own hidden top-level window (not the main form); made on first use.
WindowRef ApplicationWindow();

// ---- Icon handles ----
// An icon resource of the program (32x32 where the resource offers it); 0 when missing.
IconRef LoadIconResource(const std::string& name);
IconRef CopyIconHandle(IconRef icon);         // a new handle the caller owns; 0 on failure
void DestroyIconHandle(IconRef icon);         // 0 is ignored

}  // namespace platform

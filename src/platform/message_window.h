// Hidden message windows of the platform boundary: top-level windows that are never shown,
// bound to a handler; the system's default handling; the application object's own window.
// win32/message_window.cpp is the real service; portable/message_window.cpp lets tests deliver
// messages (portable/tray_substitute.h).
#pragma once
#include <cstdint>
#include <functional>

#include "platform/handles.h"
#include "platform/windows_constants.h"

namespace platform {

struct WindowMessage {
    unsigned Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;  // set by the handler
};
// Of note among the messages: the end of the session, sent by the system to every top-level
// window: first the question,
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
// The application object's own hidden top-level window (not the main form); made on first use.
WindowRef ApplicationWindow();

}  // namespace platform

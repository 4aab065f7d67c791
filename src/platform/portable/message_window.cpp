// Simulated message windows: handlers by window reference, delivered to by tests, and the
// default handling recorded.
#include <map>
#include <utility>
#include <vector>

#include "platform/message_window.h"
#include "platform/portable/reset_parts.h"
#include "platform/portable/tray_substitute.h"

namespace platform {
namespace {
struct Windows {
    std::map<WindowRef, WindowMessageHandler> handlers;
    WindowRef next = 0x2000;
    std::intptr_t defaultResult = 0;
};
Windows& State() {
    static Windows windows;
    return windows;
}
constexpr WindowRef kApplicationWindow = 0x1001;
}  // namespace

namespace portable {
void ResetMessageWindows() { State().defaultResult = 0; }  // live windows stay with their owners
void SetDefaultProcResult(std::intptr_t result) { State().defaultResult = result; }

std::intptr_t SendWindowMessage(WindowRef window, unsigned msg, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    auto it = State().handlers.find(window);
    if (it == State().handlers.end()) return 0;
    WindowMessageHandler handler = it->second;  // the handler may destroy its own window
    WindowMessage m{msg, wParam, lParam, 0};
    handler(m);
    return m.Result;
}
int LiveMessageWindows() { return static_cast<int>(State().handlers.size()); }

void EndSession(bool ending) {
    std::vector<WindowRef> windows;
    for (const auto& w : State().handlers) windows.push_back(w.first);
    for (WindowRef w : windows) SendWindowMessage(w, WmQueryEndSession, 0, 0);
    for (WindowRef w : windows) SendWindowMessage(w, WmEndSession, ending ? 1 : 0, 0);
}
}  // namespace portable

WindowRef AllocateMessageWindow(WindowMessageHandler handler) {
    Windows& s = State();
    WindowRef w = s.next;
    s.next += 2;
    s.handlers[w] = std::move(handler);
    return w;
}

void DestroyMessageWindow(WindowRef window) { State().handlers.erase(window); }

std::intptr_t DefaultWindowProc(WindowRef, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    portable::Tray().defaultProcCalls.push_back({msg, wParam, lParam, 0});
    return State().defaultResult;
}

WindowRef ApplicationWindow() { return kApplicationWindow; }
}  // namespace platform

// Recording notification-area service: a simulated shell that holds icons by window and
// identifier, message windows a test delivers messages to, and counted icon handles.
#include <map>
#include <set>
#include <utility>

#include "platform/Exception.h"
#include "platform/portable/tray_substitute.h"
#include "platform/tray.h"

namespace platform {
namespace {
struct TrayState {
    std::map<WindowRef, WindowMessageHandler> windows;
    WindowRef nextWindow = 0x2000;
    std::set<std::pair<WindowRef, std::uint32_t>> held;
    std::string failure;
    ScreenPoint cursor;
    std::set<int> keysDown;
    std::intptr_t defaultResult = 0;
    std::set<std::string> resources;
    std::set<IconRef> icons;
    IconRef nextIcon = 0x7000;
};
TrayState& State() {
    static TrayState state;
    return state;
}
constexpr WindowRef kApplicationWindow = 0x1001;
}  // namespace

namespace portable {
TrayLog& Tray() {
    static TrayLog log;
    return log;
}

void ResetTray() {
    Tray() = TrayLog{};
    TrayState& s = State();
    s.held.clear();
    s.failure.clear();
    s.cursor = {};
    s.keysDown.clear();
    s.defaultResult = 0;
    s.resources.clear();
}

bool ShellHolds(WindowRef window, std::uint32_t id) { return State().held.count({window, id}) != 0; }
void SetNotifyFailure(const std::string& text) { State().failure = text; }
void SetCursorPos(int x, int y) { State().cursor = {x, y}; }
void SetKeyDown(int virtualKey, bool down) {
    if (down) State().keysDown.insert(virtualKey); else State().keysDown.erase(virtualKey);
}
void SetDefaultProcResult(std::intptr_t result) { State().defaultResult = result; }

std::intptr_t SendWindowMessage(WindowRef window, unsigned msg, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    auto it = State().windows.find(window);
    if (it == State().windows.end()) return 0;
    WindowMessageHandler handler = it->second;  // the handler may destroy its own window
    WindowMessage m{msg, wParam, lParam, 0};
    handler(m);
    return m.Result;
}
int LiveMessageWindows() { return static_cast<int>(State().windows.size()); }

void EndSession(bool ending) {
    std::vector<WindowRef> windows;
    for (const auto& w : State().windows) windows.push_back(w.first);
    for (WindowRef w : windows) SendWindowMessage(w, WmQueryEndSession, 0, 0);
    for (WindowRef w : windows) SendWindowMessage(w, WmEndSession, ending ? 1 : 0, 0);
}

void AddIconResource(const std::string& name) { State().resources.insert(name); }
int LiveIconHandles() { return static_cast<int>(State().icons.size()); }
}  // namespace portable

WindowRef AllocateMessageWindow(WindowMessageHandler handler) {
    TrayState& s = State();
    WindowRef w = s.nextWindow;
    s.nextWindow += 2;
    s.windows[w] = std::move(handler);
    return w;
}

void DestroyMessageWindow(WindowRef window) { State().windows.erase(window); }

std::intptr_t DefaultWindowProc(WindowRef window, unsigned msg, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    (void)window;
    portable::Tray().defaultProcCalls.push_back({msg, wParam, lParam, 0});
    return State().defaultResult;
}

bool NotifyIcon(unsigned message, const NotifyIconData& data) {
    TrayState& s = State();
    if (!s.failure.empty()) throw Exception(s.failure);
    const std::pair<WindowRef, std::uint32_t> key{data.hWnd, data.uID};
    const bool held = s.held.count(key) != 0;
    bool accepted = false;
    if (message == NimAdd && !held) {
        s.held.insert(key);
        accepted = true;
    } else if (message == NimModify && held) {
        accepted = true;
    } else if (message == NimDelete && held) {
        s.held.erase(key);
        accepted = true;
    }
    portable::Tray().requests.push_back({message, data, accepted});
    return accepted;
}

ScreenPoint CursorPos() {
    ++portable::Tray().cursorReads;
    return State().cursor;
}

short KeyState(int virtualKey) {
    return State().keysDown.count(virtualKey) ? static_cast<short>(0x8000) : short{0};
}

bool SetForeground(WindowRef window) {
    portable::Tray().foreground.push_back(window);
    return window != 0;
}

WindowRef ApplicationWindow() { return kApplicationWindow; }

IconRef LoadIconResource(const std::string& name) {
    TrayState& s = State();
    if (!s.resources.count(name)) return 0;
    IconRef h = s.nextIcon++;
    s.icons.insert(h);
    return h;
}

IconRef CopyIconHandle(IconRef icon) {
    TrayState& s = State();
    if (!s.icons.count(icon)) return 0;
    IconRef h = s.nextIcon++;
    s.icons.insert(h);
    return h;
}

void DestroyIconHandle(IconRef icon) { State().icons.erase(icon); }
}  // namespace platform

// Simulated shell of the notification area: it holds icons by window and identifier and
// records every request.
#include <set>
#include <utility>

#include "platform/Exception.h"
#include "platform/portable/reset_parts.h"
#include "platform/portable/tray_substitute.h"
#include "platform/tray.h"

namespace platform {
namespace {
struct Shell {
    std::set<std::pair<WindowRef, std::uint32_t>> held;
    std::string failure;
};
Shell& State() {
    static Shell shell;
    return shell;
}
}  // namespace

namespace portable {
TrayLog& Tray() {
    static TrayLog log;
    return log;
}

void ResetTray() {
    Tray() = TrayLog{};
    State() = Shell{};
    ResetMessageWindows();
    ResetInput();
    ResetIconResources();
}

bool ShellHolds(WindowRef window, std::uint32_t id) { return State().held.count({window, id}) != 0; }
void SetNotifyFailure(const std::string& text) { State().failure = text; }
}  // namespace portable

bool NotifyIcon(unsigned message, const NotifyIconData& data) {
    Shell& s = State();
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
}  // namespace platform

// Shell restart announcement of the headless backend: delivered to the watch windows of this
// process through the simulated window system.
#include <memory>
#include <vector>

#include "platform/portable/tray_substitute.h"
#include "platform/shell_restart.h"

namespace platform {
namespace {
// A number from the range of registered messages, as the real one is.
constexpr unsigned kTaskbarCreated = 0xC0F1;

std::vector<WindowRef>& Watchers() {
    static std::vector<WindowRef> watchers;
    return watchers;
}
}  // namespace

WindowRef WatchShellRestart(std::function<void()> onRestart) {
    auto self = std::make_shared<WindowRef>(0);
    WindowRef window = AllocateMessageWindow([self, onRestart](WindowMessage& m) {
        if (m.Msg == kTaskbarCreated) {
            onRestart();
            m.Result = 0;
            return;
        }
        m.Result = DefaultWindowProc(*self, m.Msg, m.WParam, m.LParam);
    });
    *self = window;
    if (window) Watchers().push_back(window);
    return window;
}

void AnnounceShellRestart() {
    // Destroyed windows are skipped by the simulated window system.
    for (WindowRef w : std::vector<WindowRef>(Watchers()))
        portable::SendWindowMessage(w, kTaskbarCreated, 0, 0);
}
}  // namespace platform

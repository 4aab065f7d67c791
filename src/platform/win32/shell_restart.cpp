// Shell restart announcement through the registered "TaskbarCreated" message.
#include <windows.h>

#include <memory>

#include "platform/shell_restart.h"

namespace platform {
namespace {
UINT TaskbarCreated() {
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}
}  // namespace

WindowRef WatchShellRestart(std::function<void()> onRestart) {
    auto self = std::make_shared<WindowRef>(0);
    const UINT message = TaskbarCreated();
    WindowRef window = AllocateMessageWindow([self, message, onRestart](WindowMessage& m) {
        if (message != 0 && m.Msg == message) {
            onRestart();
            m.Result = 0;
            return;
        }
        m.Result = DefaultWindowProc(*self, m.Msg, m.WParam, m.LParam);
    });
    *self = window;
    return window;
}

void AnnounceShellRestart() {
    DWORD_PTR result = 0;
    // A hung window of another program must not hold the announcement up.
    SendMessageTimeoutA(HWND_BROADCAST, TaskbarCreated(), 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
}
}  // namespace platform

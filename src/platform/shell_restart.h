// The shell's announcement that it has started again. Every notification-area icon went with
// the old shell, and nothing puts one back unless its program does.
#pragma once
#include <functional>

#include "platform/message_window.h"

namespace platform {

// Creates a hidden top-level window that calls onRestart each time the shell announces its
// start (the registered "TaskbarCreated" message, broadcast to every top-level window).
// onRestart must not raise. The caller destroys the window with DestroyMessageWindow; 0 when
// it cannot be made.
WindowRef WatchShellRestart(std::function<void()> onRestart);

// Announces a shell start to every top-level window, as a starting shell does, and returns
// once they have handled it.
void AnnounceShellRestart();

}  // namespace platform

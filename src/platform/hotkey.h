// Global hot keys: a key combination that reaches the program whichever program has the focus.
// win32/hotkey.cpp registers it for a hidden window of the user-interface thread;
// portable/hotkey.cpp is a stand-in that tests press and can make "taken by another program"
// (portable/hotkey_substitute.h).
#pragma once
#include <functional>

#include "platform/handles.h"
#include "platform/windows_constants.h"

namespace platform {

struct HotKey {
    unsigned modifiers = 0;  // ModAlt | ModControl | ModShift | ModWin
    unsigned key = 0;        // virtual key: 'A'-'Z', '0'-'9', VkF1 + n, VkSpace
    bool operator==(const HotKey&) const = default;
};

// Registers the key for the calling (user-interface) thread; onPress runs on that thread at each
// press and must not raise. 0 when the key is taken by another program or cannot be registered.
// The caller owns the registration and ends it with UnregisterGlobalHotKey.
WindowRef RegisterGlobalHotKey(HotKey key, std::function<void()> onPress);
// Ends a registration made by RegisterGlobalHotKey; 0 is ignored. The key is free again on return.
void UnregisterGlobalHotKey(WindowRef registration);

}  // namespace platform

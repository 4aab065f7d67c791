// Control of the portable hot keys: a test presses a key as the user would, or makes one taken
// by another program before the program asks for it. Reset() forgets the keys other programs hold;
// registrations of this process stay with their owners.
#pragma once
#include "platform/hotkey.h"

namespace platform::portable {
// Runs the callback of the registration holding the key; false when none holds it.
bool PressHotKey(HotKey key);
// Another program holds the key: registering it fails until ResetHotKeys.
void TakeHotKey(HotKey key);
bool HotKeyRegistered(HotKey key);
}  // namespace platform::portable

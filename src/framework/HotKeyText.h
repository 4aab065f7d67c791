// The written form of a hot key ("Ctrl+Alt+B"): read from the settings file, shown in the menu.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/hotkey.h"

// Modifiers Ctrl, Alt, Shift and Win, each at most once and in any order, joined by "+" before
// one key: a letter, a digit, F1 to F24 or Space. Case and blanks around the parts do not
// matter. A letter, a digit or Space needs Ctrl, Alt or Win: on its own or with Shift alone it
// is typing, which a global key would take from every program. Anything else: none.
std::optional<platform::HotKey> ParseHotKey(std::string_view text);
// The key as the menu shows it: modifiers in the order Ctrl, Alt, Shift, Win, then the key
// ("Ctrl+Alt+B", "Shift+F5", "Win+Space").
std::string HotKeyText(platform::HotKey key);

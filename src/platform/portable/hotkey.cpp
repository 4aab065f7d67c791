// Portable hot keys: registrations kept by key, pressed by tests through the simulated windows.
#include <map>
#include <set>
#include <utility>

#include "platform/portable/hotkey_substitute.h"
#include "platform/portable/reset_parts.h"
#include "platform/portable/tray_substitute.h"

namespace platform {
namespace {
constexpr unsigned kWmHotKey = 0x312;

struct Keys {
    std::map<std::pair<unsigned, unsigned>, WindowRef> held;  // by this process
    std::set<std::pair<unsigned, unsigned>> taken;            // by other programs
};
Keys& State() {
    static Keys keys;
    return keys;
}
std::pair<unsigned, unsigned> Id(HotKey key) { return {key.modifiers, key.key}; }
}  // namespace

namespace portable {
bool PressHotKey(HotKey key) {
    auto it = State().held.find(Id(key));
    if (it == State().held.end()) return false;
    SendWindowMessage(it->second, kWmHotKey, 1, 0);
    return true;
}
void TakeHotKey(HotKey key) { State().taken.insert(Id(key)); }
bool HotKeyRegistered(HotKey key) { return State().held.count(Id(key)) > 0; }
void ResetHotKeys() { State().taken.clear(); }
}  // namespace portable

WindowRef RegisterGlobalHotKey(HotKey key, std::function<void()> onPress) {
    Keys& s = State();
    if (s.taken.count(Id(key)) || s.held.count(Id(key))) return 0;
    WindowRef window = AllocateMessageWindow([onPress](WindowMessage& m) {
        if (m.Msg == kWmHotKey) onPress();
        m.Result = 0;
    });
    if (window) s.held[Id(key)] = window;
    return window;
}

void UnregisterGlobalHotKey(WindowRef registration) {
    if (!registration) return;
    for (auto it = State().held.begin(); it != State().held.end(); ++it)
        if (it->second == registration) {
            State().held.erase(it);
            break;
        }
    DestroyMessageWindow(registration);
}
}  // namespace platform

// The count of menu uses and the actions waiting for none; user-interface thread only.
#include "framework/MenuUse.h"

#include <deque>
#include <utility>

namespace {
int gUses = 0;
std::deque<std::function<void()>> gWaiting;
}  // namespace

TMenuUse::TMenuUse() { ++gUses; }

TMenuUse::~TMenuUse() {
    if (--gUses > 0) return;
    // An action may open a menu of its own; then the rest waits for that one.
    while (gUses == 0 && !gWaiting.empty()) {
        auto action = std::move(gWaiting.front());
        gWaiting.pop_front();
        // A destructor may not throw; an action must catch its own errors, and one that did
        // not is dropped rather than end the program.
        try {
            action();
        } catch (...) {
        }
    }
}

bool MenuInUse() { return gUses > 0; }

void WhenMenuFree(std::function<void()> action) {
    if (gUses == 0) action();
    else gWaiting.push_back(std::move(action));
}

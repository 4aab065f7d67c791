// While a popup menu is open, and until the command chosen in it has run, the items it shows
// must stay: a tree replaced in that time waits until the use ends.
#pragma once
#include <functional>

class TMenuUse {
public:
    TMenuUse();
    // The last use to end runs the actions that waited for it, in order.
    ~TMenuUse();
    TMenuUse(const TMenuUse&) = delete;
    TMenuUse& operator=(const TMenuUse&) = delete;
};

bool MenuInUse();
// Runs 'action' now when no menu is in use, else when the last use ends.
void WhenMenuFree(std::function<void()> action);

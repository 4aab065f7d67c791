// What the headless popup menus and cursor were asked, for tests and quorvel-dump.
#pragma once
#include <functional>

#include "framework/Controls.h"

class TPopupMenu;

namespace framework::portable {

struct GuiLog {
    int popups = 0;
    TCursor cursor = TCursor::crDefault;
};
GuiLog& Gui();
// Handler run by TrackPopupMenu (a test chooses an item there).
void SetPopupHandler(std::function<void(TPopupMenu&, int, int)> handler);

}  // namespace framework::portable

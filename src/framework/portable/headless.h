// What the headless popup menus and cursor were asked, for tests and quorvel-dump.
#pragma once
#include <functional>

#include "framework/Controls.h"

class TMenuItem;
class TPopupMenu;

namespace framework::portable {

struct GuiLog {
    int popups = 0;
    TCursor cursor = TCursor::crDefault;
};
GuiLog& Gui();
// Handler run by TrackPopupMenu while the menu is "open": it returns the item chosen, or nullptr.
void SetPopupHandler(std::function<TMenuItem*(TPopupMenu&, int, int)> handler);

}  // namespace framework::portable

// Popup menus on screen: the window system's menu realised from a TPopupMenu model.
#pragma once

class TMenuItem;
class TPopupMenu;

namespace framework {

// Shows the menu at screen coordinates and returns after it has closed: the chosen item, or
// nullptr when the menu was closed without a choice. Nothing of the choice has run yet. A
// second call while a menu is open returns nullptr at once.
TMenuItem* TrackPopupMenu(TPopupMenu& menu, int x, int y);

}  // namespace framework

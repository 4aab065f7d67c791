// Popup menus on screen: the window system's menu realised from a TPopupMenu model.
#pragma once

class TPopupMenu;

namespace framework {

// Shows the menu at screen coordinates; returns after it has closed and the chosen item's
// Click has run (under Application->Guard). A second call while a menu is open does nothing.
void TrackPopupMenu(TPopupMenu& menu, int x, int y);

}  // namespace framework

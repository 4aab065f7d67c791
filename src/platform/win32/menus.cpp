// Placeholder until menus are realised from the item tree.
#include "framework/Menus.h"
#include "platform/gui.h"

namespace platform {
void TrackPopupMenu(TPopupMenu&, int, int) {}
}  // namespace platform

// Headless popup menus: nothing is shown; a test's handler may choose an item.
#include "framework/popup.h"

#include "framework/portable/headless.h"

namespace framework {
namespace {
std::function<TMenuItem*(TPopupMenu&, int, int)> gPopup;
}  // namespace

namespace portable {
void SetPopupHandler(std::function<TMenuItem*(TPopupMenu&, int, int)> handler) { gPopup = std::move(handler); }
GuiLog& Gui() {
    static GuiLog log;
    return log;
}
}  // namespace portable

TMenuItem* TrackPopupMenu(TPopupMenu& menu, int x, int y) {
    ++portable::Gui().popups;
    return gPopup ? gPopup(menu, x, y) : nullptr;
}
}  // namespace framework

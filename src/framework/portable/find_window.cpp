// Headless: the find window's model runs alone.
#include "framework/find_window.h"

namespace framework {
void AttachFindPeer(TFindWindow&) {}
TFindBounds FindWindowPlace() { return FindWindowBounds(96, {0, 0, 1024, 768}); }
}  // namespace framework

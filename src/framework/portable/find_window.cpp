// Headless: the find window's model runs alone.
#include "framework/find_window.h"

namespace framework {
void AttachFindPeer(TFindWindow&) {}
TFindPlace FindWindowPlace() { return {FindWindowBounds(96, {0, 0, 1024, 768}), 96}; }
}  // namespace framework

// Headless: the find window's model runs alone.
#include "framework/find_window.h"

namespace framework {
void AttachFindPeer(TFindWindow&) {}
}  // namespace framework

// Headless forms: no window system, the models run alone.
#include "framework/window.h"

namespace framework {
void InitGui() {}
void AttachPeers(TForm&) {}
}  // namespace framework

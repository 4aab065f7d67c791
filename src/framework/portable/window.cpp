// Headless forms: no window system, the models run alone.
#include "platform/window.h"

namespace platform {
void InitGui() {}
void AttachPeers(TForm&) {}
}  // namespace platform

// Headless screen cursor: only remembered, for tests.
#include "framework/cursor.h"

#include "framework/portable/headless.h"

namespace framework {
void SetScreenCursor(TCursor cursor) { portable::Gui().cursor = cursor; }
}  // namespace framework

// Dots per inch of the portable backend: one screen, at the DPI a test sets.
#include "platform/dpi.h"
#include "platform/portable/portable.h"
#include "platform/portable/reset_parts.h"

namespace platform {
namespace {
int gDpi = kBaseDpi;
}  // namespace

namespace portable {
void ResetDpi() { gDpi = kBaseDpi; }
void SetDpi(int dpi) { gDpi = dpi; }
}  // namespace portable

int SystemDpi() { return gDpi; }
int DpiAt(int, int) { return gDpi; }
int WindowDpi(WindowRef) { return gDpi; }
int SmallIconSize(int dpi) { return ScaleForDpi(16, dpi); }
}  // namespace platform

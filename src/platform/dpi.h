// Dots per inch of the screens, for drawing every picture and font at its size.
#pragma once
#include "platform/handles.h"

namespace platform {

inline constexpr int kBaseDpi = 96;  // 100 %: the sizes the pictures and layouts are made for

// A length given at 96 dots per inch, at 'dpi' (rounded to the nearest pixel).
inline int ScaleForDpi(int value, int dpi) {
    const long long scaled = static_cast<long long>(value) * dpi;
    return static_cast<int>(scaled >= 0 ? (scaled + kBaseDpi / 2) / kBaseDpi : -((-scaled + kBaseDpi / 2) / kBaseDpi));
}

int SystemDpi();               // the primary monitor's, as the process started
int DpiAt(int x, int y);       // the monitor's under that screen point (the nearest one)
int WindowDpi(WindowRef window);  // the monitor's the window is on; SystemDpi() for 0
int SmallIconSize(int dpi);    // the system's small-icon side at that DPI (SM_CXSMICON)

}  // namespace platform

// Opaque handles of the window system as the portable core holds them: a window (HWND) and an
// icon (HICON). 0 is "none".
#pragma once
#include <cstdint>

namespace platform {
using WindowRef = std::uintptr_t;
using IconRef = std::uintptr_t;
}  // namespace platform

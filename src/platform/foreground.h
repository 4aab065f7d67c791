// Foreground requests of the platform boundary.
#pragma once
#include "platform/handles.h"

namespace platform {

bool SetForeground(WindowRef window);         // SetForegroundWindow

}  // namespace platform

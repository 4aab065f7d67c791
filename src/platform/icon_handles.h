// Icon handles of the platform boundary: the program's icon resources as handles, copied and
// destroyed by their owners.
#pragma once
#include <string>

#include "platform/handles.h"

namespace platform {

// An icon resource of the program at size x size: its image of that side, else one the system
// scales; 0 when missing.
IconRef LoadIconResource(const std::string& name, int size);
IconRef CopyIconHandle(IconRef icon);         // a new handle the caller owns; 0 on failure
void DestroyIconHandle(IconRef icon);         // 0 is ignored

}  // namespace platform

// Icon handles of the platform boundary: the program's icon resources as handles, copied and
// destroyed by their owners.
#pragma once
#include <string>

#include "platform/handles.h"

namespace platform {

// An icon resource of the program (32x32 where the resource offers it); 0 when missing.
IconRef LoadIconResource(const std::string& name);
IconRef CopyIconHandle(IconRef icon);         // a new handle the caller owns; 0 on failure
void DestroyIconHandle(IconRef icon);         // 0 is ignored

}  // namespace platform

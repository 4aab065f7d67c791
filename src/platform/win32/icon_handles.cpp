// Icon handles on Win32: the program's icon resources loaded, copied and destroyed.
#include <windows.h>

#include "platform/icon_handles.h"

namespace platform {
IconRef LoadIconResource(const std::string& name, int size) {
    HANDLE h = LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR);
    return reinterpret_cast<IconRef>(h);
}

IconRef CopyIconHandle(IconRef icon) {
    return icon ? reinterpret_cast<IconRef>(CopyIcon(reinterpret_cast<HICON>(icon))) : 0;
}

void DestroyIconHandle(IconRef icon) {
    if (icon) DestroyIcon(reinterpret_cast<HICON>(icon));
}
}  // namespace platform

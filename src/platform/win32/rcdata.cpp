// RCDATA resources of the program file.
#include <windows.h>

#include "platform/rcdata.h"

namespace platform {
bool LoadRcData(const std::string& name, std::string& data) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC res = FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
    if (!res) return false;
    HGLOBAL handle = LoadResource(module, res);
    const void* bytes = handle ? LockResource(handle) : nullptr;
    if (!bytes) return false;
    data.assign(static_cast<const char*>(bytes), SizeofResource(module, res));
    return true;
}
}  // namespace platform

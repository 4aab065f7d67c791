// Profile (INI) files through the system's own private-profile functions.
#include <windows.h>

#include "platform/profile.h"

namespace platform {
std::string ReadProfileValue(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& def) {
    char buf[2048];
    DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buf, sizeof buf,
                                       file.c_str());
    return std::string(buf, n);
}

bool WriteProfileValue(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) != 0;
}
}  // namespace platform

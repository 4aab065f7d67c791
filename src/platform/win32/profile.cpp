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

std::vector<std::string> ReadProfileKeys(const std::string& file, const std::string& section) {
    // The list comes as NUL-ended names with a second NUL; a full buffer ends it two short.
    std::vector<char> buf(4096);
    for (;;) {
        const DWORD n = GetPrivateProfileStringA(section.c_str(), nullptr, "", buf.data(),
                                                 static_cast<DWORD>(buf.size()), file.c_str());
        if (n + 2 < buf.size() || buf.size() >= (1u << 24)) {
            std::vector<std::string> keys;
            for (DWORD i = 0; i < n;) {
                const std::string key(buf.data() + i);
                i += static_cast<DWORD>(key.size()) + 1;
                if (!key.empty()) keys.push_back(key);
            }
            return keys;
        }
        buf.resize(buf.size() * 2);
    }
}

bool WriteProfileValue(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) != 0;
}
}  // namespace platform

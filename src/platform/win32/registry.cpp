// Read-only registry access through the ANSI registry functions.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/registry.h"
#include "platform/win32/scoped_handle.h"

namespace platform {
struct RegistryKey::Impl {
    win32::ScopedKey key;
};

RegistryKey::RegistryKey() = default;
RegistryKey::~RegistryKey() = default;
RegistryKey::RegistryKey(RegistryKey&&) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&&) noexcept = default;
bool RegistryKey::IsOpen() const { return impl != nullptr; }
void RegistryKey::Close() { impl.reset(); }

namespace {
std::string Expanded(const std::string& text) {
    DWORD room = MAX_PATH;
    for (int attempt = 0; attempt < 3; ++attempt) {  // the environment may grow between two calls
        // One byte more than the call is told of: the ANSI call may write one more than it counts.
        std::string out(room + 1, '\0');
        const DWORD need = ExpandEnvironmentStringsA(text.c_str(), &out[0], room);
        if (need == 0) return text;
        if (need <= room) {
            out.resize(std::strlen(out.c_str()));
            return out;
        }
        room = need;
    }
    return text;
}
}  // namespace

bool OpenKey(RootKey root, const std::string& path, RegistryKey& key, RegistryView view) {
    key.Close();
    HKEY h = nullptr;
    HKEY base = root == RootKey::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    // A 32-bit system ignores the view flag.
    const REGSAM access = KEY_READ | (view == RegistryView::Bits64 ? KEY_WOW64_64KEY : 0);
    if (RegOpenKeyExA(base, path.c_str(), 0, access, &h) != ERROR_SUCCESS) return false;
    key.impl.reset(new RegistryKey::Impl{win32::ScopedKey(h)});
    return true;
}

std::string ReadStringValue(const RegistryKey& key, const std::string& name) {
    if (!key.IsOpen()) return "";
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(key.impl->key.Get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return "";
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw ERegistryException("Invalid data type for '" + name + "'");
    std::string data(size, '\0');
    if (size > 0 && RegQueryValueExA(key.impl->key.Get(), name.c_str(), nullptr, &type,
                                     reinterpret_cast<BYTE*>(&data[0]), &size) != ERROR_SUCCESS)
        return "";
    data.resize(size);
    data.resize(std::min(data.size(), data.find('\0')));
    return type == REG_EXPAND_SZ ? Expanded(data) : data;
}

bool ReadDwordValue(const RegistryKey& key, const std::string& name, std::uint32_t& value) {
    if (!key.IsOpen()) return false;
    DWORD type = 0, data = 0, size = sizeof data;
    if (RegQueryValueExA(key.impl->key.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data),
                         &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof data)
        return false;
    value = data;
    return true;
}

std::vector<std::string> SubkeyNames(const RegistryKey& key) {
    std::vector<std::string> names;
    if (!key.IsOpen()) return names;
    char buf[256];
    for (DWORD i = 0;; ++i) {
        DWORD len = sizeof buf;
        LONG r = RegEnumKeyExA(key.impl->key.Get(), i, buf, &len, nullptr, nullptr, nullptr, nullptr);
        if (r != ERROR_SUCCESS) break;
        names.emplace_back(buf, len);
    }
    return names;
}
}  // namespace platform

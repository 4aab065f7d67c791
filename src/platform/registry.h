// Read-only registry access of the platform boundary.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Exception.h"

namespace platform {

enum class RootKey { CurrentUser, LocalMachine };

// The registry a 64-bit system shows a program in two views, which differ in HKLM\Software:
// Default is this program's own (for a 32-bit program the 32-bit view, where the 32-bit programs
// register), Bits64 the view of the 64-bit programs. A 32-bit system has one registry, which
// both name.
enum class RegistryView { Default, Bits64 };

// Raised when a value exists but is not of a string type.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// An open registry key; closes itself. Move-only.
class RegistryKey {
public:
    RegistryKey();
    ~RegistryKey();
    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    bool IsOpen() const;
    void Close();

private:
    struct Impl;  // each backend's own
    std::unique_ptr<Impl> impl;
    friend bool OpenKey(RootKey root, const std::string& path, RegistryKey& key, RegistryView view);
    friend std::string ReadStringValue(const RegistryKey& key, const std::string& name);
    friend std::vector<std::string> SubkeyNames(const RegistryKey& key);
    friend bool ReadDwordValue(const RegistryKey& key, const std::string& name, std::uint32_t& value);
};

// Opens an existing key for reading in the view given, never creates one. False when missing or
// not openable.
bool OpenKey(RootKey root, const std::string& path, RegistryKey& key, RegistryView view = RegistryView::Default);
// A missing value gives "". REG_SZ and REG_EXPAND_SZ are taken up to the first NUL; a REG_EXPAND_SZ
// then has each %NAME% replaced by that variable of this process's environment (names in any
// letter case; one that is not set stays as written). Any other type raises ERegistryException.
std::string ReadStringValue(const RegistryKey& key, const std::string& name);
// A REG_DWORD value into 'value'. False, raising nothing and leaving 'value' as it was, when the
// value is missing or of any other type (a number written as a string is not one).
bool ReadDwordValue(const RegistryKey& key, const std::string& name, std::uint32_t& value);
// Subkey names in the order the registry gives them; empty on failure.
std::vector<std::string> SubkeyNames(const RegistryKey& key);

// One string value of an existing key, in the registry view given; "" when the key or the value
// is missing or the value is not a string.
inline std::string ReadRegistryString(RootKey root, const std::string& key, const std::string& name,
                                      RegistryView view = RegistryView::Default) {
    RegistryKey k;
    if (!OpenKey(root, key, k, view)) return std::string();
    try {
        return ReadStringValue(k, name);
    } catch (const ERegistryException&) {
        return std::string();
    }
}

}  // namespace platform

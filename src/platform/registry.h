// Read-only registry access of the platform boundary.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Exception.h"

namespace platform {

enum class RootKey { CurrentUser, LocalMachine };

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
    friend bool OpenKey(RootKey root, const std::string& path, RegistryKey& key);
    friend std::string ReadStringValue(const RegistryKey& key, const std::string& name);
    friend std::vector<std::string> SubkeyNames(const RegistryKey& key);
};

// Opens an existing key for reading, never creates one. False when missing or not openable.
bool OpenKey(RootKey root, const std::string& path, RegistryKey& key);
// A missing value gives "". REG_SZ and REG_EXPAND_SZ are taken up to the first NUL, as stored
// (nothing expanded). Any other type raises ERegistryException.
std::string ReadStringValue(const RegistryKey& key, const std::string& name);
// Subkey names in the order the registry gives them; empty on failure.
std::vector<std::string> SubkeyNames(const RegistryKey& key);

}  // namespace platform

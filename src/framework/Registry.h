// Read-only registry object in the manner of the component framework's registry class.
#pragma once
#include <string>
#include <vector>

#include "platform/platform.h"

class TRegistry {
public:
    platform::RootKey RootKey = platform::RootKey::CurrentUser;
    // Opens an existing key; never creates one. False when it does not open.
    bool OpenKeyReadOnly(const std::string& key) { return platform::OpenKey(RootKey, key, FKey); }
    // "" when missing; raises platform::ERegistryException for a value of another type.
    std::string ReadString(const std::string& name) const { return platform::ReadStringValue(FKey, name); }
    std::vector<std::string> GetKeyNames() const { return platform::SubkeyNames(FKey); }
    void CloseKey() { FKey.Close(); }

private:
    platform::RegistryKey FKey;
};

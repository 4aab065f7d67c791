// What the Win32 backend asks of the override layer (platform/overrides.h) before it asks the
// system. Internal to win32/.
#pragma once
#include <string>
#include <vector>

#include "platform/registry.h"

namespace platform::overlay {
// True when the key is overridden; 'id' then names it for the two reads below.
bool FindKey(RootKey root, const std::string& path, std::string& id);
std::string ReadString(const std::string& id, const std::string& name);  // "" when missing
std::vector<std::string> Subkeys(const std::string& id);
// True when overridden, with the value.
bool WindowsDirectory(std::string& dir);
bool MenuRowHeight(int& height);
bool FullScreenClientHeight(int& height);
}  // namespace platform::overlay

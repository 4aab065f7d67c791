// Test bed shared by unit and Win32 tests: temporary folders, files and registry values on
// whichever backend the tests were built for (the real registry under Wine).
#pragma once
#include <string>

#include "platform/platform.h"

namespace testenv {
// A new empty directory in the temporary folder (TMPDIR natively, when set). All of them go at
// process exit with everything they hold, read-only entries included.
std::string TempDir();
std::string Join(const std::string& dir, const std::string& name);
void WriteFile(const std::string& path, const std::string& data);
std::string ReadFile(const std::string& path);  // "" when missing
void MakeDir(const std::string& path);
void RemoveFile(const std::string& path);
// Makes a file or directory read-only (true) or writable again.
void SetReadOnly(const std::string& path, bool readOnly);
void SetHidden(const std::string& path);

// Registry: values with the Windows type numbers (1 REG_SZ, 2 REG_EXPAND_SZ, 3 REG_BINARY, 4 REG_DWORD).
void SetRegValue(platform::RootKey root, const std::string& key, const std::string& name,
                 unsigned type, const std::string& data);
inline void SetRegString(platform::RootKey root, const std::string& key, const std::string& name,
                         const std::string& value) {
    SetRegValue(root, key, name, 1, value);
}
void CreateRegKey(platform::RootKey root, const std::string& key);
// A string value as the program reads it; "" when the key or value is missing or not a string.
inline std::string ReadRegString(platform::RootKey root, const std::string& key, const std::string& name) {
    platform::RegistryKey k;
    if (!platform::OpenKey(root, key, k)) return "";
    try {
        return platform::ReadStringValue(k, name);
    } catch (const platform::ERegistryException&) {
        return "";
    }
}
void DeleteRegTree(platform::RootKey root, const std::string& key);

// The Windows directory the backend resolves bare profile names to. On the portable backend
// it is a fresh temporary folder per call of UseFreshWindowsDir; under Wine it is the prefix's.
std::string UseFreshWindowsDir();
bool IsWine();
}  // namespace testenv

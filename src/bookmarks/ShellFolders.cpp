// Reads one value of the current user's "Shell Folders" key.
#include "bookmarks/ShellFolders.h"

#include "platform/platform.h"

std::string ShellFolder(const std::string& name) {
    platform::RegistryKey key;
    if (!platform::OpenKey(platform::RootKey::CurrentUser,
                           "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", key))
        return std::string();
    try {
        return platform::ReadStringValue(key, name);
    } catch (const platform::ERegistryException&) {
        return std::string();
    }
}

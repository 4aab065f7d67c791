// The current user's "Shell Folders" values and paths below them.
#include "bookmarks/ShellFolders.h"

#include "platform/platform.h"

std::string ShellFolder(const std::string& name) {
    return platform::ReadRegistryString(platform::RootKey::CurrentUser,
                              "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", name);
}

std::string JoinPath(std::string base, std::string_view elements) {
    base += platform::kPathDelim;
    for (char c : elements) base += c == '|' ? platform::kPathDelim : c;
    return base;
}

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

std::string ParentFolder(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) return std::string();
    const bool root = cut == 2 && path[1] == ':';
    return path.substr(0, root ? cut + 1 : cut);
}

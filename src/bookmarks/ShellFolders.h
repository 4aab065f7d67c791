// The user's folders as the shell names them in the registry (current user, "Shell Folders"),
// and paths below them.
#pragma once
#include <string>
#include <string_view>

// The value 'name' ("Local AppData", "AppData") as stored; "" when the key or value is
// missing or not a string.
std::string ShellFolder(const std::string& name);

// base, then each of 'elements' (separated by '|') after the platform's path delimiter.
std::string JoinPath(std::string base, std::string_view elements);

// The folder that holds 'path' (its text before the last separator); a drive's root keeps its
// separator ("D:\\", never "D:", the drive's current folder). "" without a separator.
std::string ParentFolder(const std::string& path);

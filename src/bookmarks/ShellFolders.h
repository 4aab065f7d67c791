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

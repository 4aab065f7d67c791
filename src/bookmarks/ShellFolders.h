// The user's folders as the shell names them in the registry (current user, "Shell Folders").
#pragma once
#include <string>

// The value 'name' ("Local AppData", "AppData") as stored; "" when the key or value is
// missing or not a string.
std::string ShellFolder(const std::string& name);

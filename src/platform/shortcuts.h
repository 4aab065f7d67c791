// Shortcut files and the user's Startup folder, the one way the program starts at log-on: it
// never writes the registry's Run keys. win32/shortcuts.cpp reads and writes real .lnk files
// through the shell; portable/shortcuts.cpp keeps each shortcut as a small text file.
#pragma once
#include <string>

namespace platform {

struct Shortcut {
    std::string target;         // the program file's full path
    std::string workingFolder;  // where it starts; "" for none
    std::string arguments;      // "" for none
};

// The user's Startup folder (CSIDL_STARTUP), without a trailing separator; "" when the system
// names none or it does not exist. Never creates it.
std::string StartupFolder();

// The shortcut file 'path': false when it is missing or cannot be read as a shortcut.
bool ReadShortcut(const std::string& path, Shortcut& out);

// Writes 'link' to 'path', replacing a file there. False when it cannot be written; a file this
// call began is gone again then.
bool WriteShortcut(const std::string& path, const Shortcut& link);

}  // namespace platform

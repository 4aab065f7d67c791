// "Start with &Windows": the program's shortcut in the user's Startup folder, the only way it
// starts at log-on.
#pragma once
#include <string>

#include "platform/Exception.h"

// The shortcut's file name in the Startup folder.
inline constexpr const char* kStartupShortcutName = "Quorvel.lnk";

// The command's failure, with the text the user is shown.
class EStartupShortcut : public Exception {
public:
    using Exception::Exception;
};

// A shortcut in the Startup folder counts as the program's when its target has the program
// file's name, in any letter case and any folder: an older copy's shortcut is the program's too.
// 'folder' is the Startup folder ("" when there is none), 'program' the program file's full path.

// True when one of the program's shortcuts in 'folder' starts 'program' itself (the command's
// check mark); one to another copy does not count.
bool StartsWithWindows(const std::string& folder, const std::string& program);

// The command. When StartsWithWindows, it removes every shortcut of the program from 'folder'.
// Otherwise it writes kStartupShortcutName there, starting 'program' in its own folder with no
// arguments, over any file of that name, and then removes the program's other shortcuts (an
// older copy's). Raises EStartupShortcut when 'folder' is none or cannot be written, or a
// shortcut cannot be removed; a shortcut it wrote is taken back then (the one it replaced written
// again).
void SwitchStartWithWindows(const std::string& folder, const std::string& program);

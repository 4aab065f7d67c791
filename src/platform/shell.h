// Shell services of the platform boundary: the shell's "open" of a target and the start of the
// user's registered web browser. win32/shell.cpp is the real one; portable/shell.cpp records the
// calls for tests (portable/shell_substitute.h). Neither checks nor encodes the target: callers
// pass it through TWebAddress::Check (bookmarks/WebAddress.h) first.
#pragma once
#include <cstdint>
#include <string>

#include "platform/handles.h"
#include "platform/windows_constants.h"

namespace platform {

// The arguments of ShellExecuteA; empty strings are passed as no string (NULL).
struct ShellExecuteRequest {
    WindowRef owner = 0;
    std::string operation;   // "open"
    std::string file;
    std::string parameters;
    std::string directory;
    int showCommand = SwShowNormal;
};
// ShellExecuteA; the shell's result as a number (above 32: accepted).
std::intptr_t ExecuteShell(const ShellExecuteRequest& request);
WindowRef DesktopWindow();  // GetDesktopWindow

// Starts the browser registered for the http protocol on url, in the given show state, with the
// url as one properly quoted argument, never through a command interpreter. True when a process
// was started (informative only).
bool LaunchBrowser(const std::string& url, int showCommand);

// Starts the program file 'program' with the whole command line 'commandLine' (which names it
// first, quoted), in the given show state, directly: no command interpreter, no search for the
// program. True when a process was started.
bool StartProgram(const std::string& program, const std::string& commandLine, int showCommand);

}  // namespace platform

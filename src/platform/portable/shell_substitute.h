// Controls of the portable shell service: it records shell opens and browser launches and
// answers with a result the test chooses.
#pragma once
#include <string>
#include <vector>

#include "platform/shell.h"

namespace platform::portable {

struct BrowserLaunch {
    std::string url;
    int showCommand;
};
struct ProgramStart {
    std::string program, commandLine;
    int showCommand;
};
struct ShellLog {
    std::vector<ShellExecuteRequest> executes;
    std::vector<BrowserLaunch> launches;
    std::vector<ProgramStart> programs;
};
ShellLog& Shell();

// Forgets the log; ExecuteShell answers 42, LaunchBrowser and StartProgram true.
void ResetShell();
void SetShellResult(std::intptr_t result);
void SetBrowserResult(bool started);
void SetProgramResult(bool started);
inline constexpr WindowRef kDesktopWindow = 0x10010;  // what DesktopWindow gives

}  // namespace platform::portable

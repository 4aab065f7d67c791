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
struct ShellLog {
    std::vector<ShellExecuteRequest> executes;
    std::vector<BrowserLaunch> launches;
};
ShellLog& Shell();

// Forgets the log; ExecuteShell answers 42, LaunchBrowser true.
void ResetShell();
void SetShellResult(std::intptr_t result);
void SetBrowserResult(bool started);
inline constexpr WindowRef kDesktopWindow = 0x10010;  // what DesktopWindow gives

}  // namespace platform::portable

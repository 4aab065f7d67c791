// Recording shell service: shell opens and browser launches are logged and answered as set.
#include "platform/portable/shell_substitute.h"
#include "platform/shell.h"

namespace platform {
namespace {
std::intptr_t gShellResult = 42;
bool gBrowserResult = true;
}  // namespace

namespace portable {
ShellLog& Shell() {
    static ShellLog log;
    return log;
}
void ResetShell() {
    Shell() = ShellLog{};
    gShellResult = 42;
    gBrowserResult = true;
}
void SetShellResult(std::intptr_t result) { gShellResult = result; }
void SetBrowserResult(bool started) { gBrowserResult = started; }
}  // namespace portable

std::intptr_t ExecuteShell(const ShellExecuteRequest& request) {
    portable::Shell().executes.push_back(request);
    return gShellResult;
}

WindowRef DesktopWindow() { return portable::kDesktopWindow; }

bool LaunchBrowser(const std::string& url, int showCommand) {
    portable::Shell().launches.push_back({url, showCommand});
    return gBrowserResult;
}
}  // namespace platform

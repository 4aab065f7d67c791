// Recording shell service: shell opens, browser launches and program starts are logged and answered as set.
#include "platform/portable/shell_substitute.h"
#include "platform/shell.h"

namespace platform {
namespace {
std::intptr_t gShellResult = 42;
bool gBrowserResult = true;
bool gProgramResult = true;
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
    gProgramResult = true;
}
void SetShellResult(std::intptr_t result) { gShellResult = result; }
void SetBrowserResult(bool started) { gBrowserResult = started; }
void SetProgramResult(bool started) { gProgramResult = started; }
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
bool StartProgram(const std::string& program, const std::string& commandLine, int showCommand) {
    portable::Shell().programs.push_back({program, commandLine, showCommand});
    return gProgramResult;
}
}  // namespace platform

// Shell open and browser launch on Win32: ShellExecuteA, and the http association's command
// started with CreateProcessA (no command interpreter).
#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include "platform/browser_command.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/win32/scoped_handle.h"

namespace platform {
namespace {
const char* OrNull(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

// The http association as a query string (ASSOCSTR_COMMAND or ASSOCSTR_EXECUTABLE); "" if none.
std::string QueryHttpAssociation(ASSOCSTR what) {
    char buf[MAX_PATH * 4];
    DWORD size = sizeof buf;
    if (FAILED(AssocQueryStringA(ASSOCF_NOTRUNCATE, what, "http", "open", buf, &size))) return "";
    return buf;
}
}  // namespace

std::intptr_t ExecuteShell(const ShellExecuteRequest& request) {
    HINSTANCE result = ShellExecuteA(reinterpret_cast<HWND>(request.owner), OrNull(request.operation),
                                     OrNull(request.file), OrNull(request.parameters),
                                     OrNull(request.directory), request.showCommand);
    return reinterpret_cast<std::intptr_t>(result);
}

WindowRef DesktopWindow() { return reinterpret_cast<WindowRef>(GetDesktopWindow()); }

bool LaunchBrowser(const std::string& url, int showCommand) {
    std::string registered = QueryHttpAssociation(ASSOCSTR_COMMAND);
    if (registered.empty()) {
        std::string exe = QueryHttpAssociation(ASSOCSTR_EXECUTABLE);
        if (!exe.empty()) registered = "\"" + exe + "\"";
    }
    std::string line = BrowserCommandLine(registered, url, FileExists);
    if (line.empty()) return false;
    // The registered program may be one the system searches for ("rundll32.exe"), so it is
    // left to the command line.
    return StartProgram("", line, showCommand);
}

bool StartProgram(const std::string& program, const std::string& commandLine, int showCommand) {
    std::string line = commandLine;  // CreateProcessA may write into it
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(showCommand);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(OrNull(program), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    // The browser runs on its own: its handles are closed here.
    win32::ScopedKernelObject thread(pi.hThread), process(pi.hProcess);
    return true;
}
}  // namespace platform

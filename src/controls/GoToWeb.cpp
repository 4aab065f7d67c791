// Browser launcher: the registered web browser, or a bookmark's own, started on one checked
// address.
#include "controls/GoToWeb.h"

#include "controls/OwnBrowser.h"
#include "framework/WebAddress.h"
#include "platform/shell.h"

int TGoToWeb::ShowCommand() const {
    if (BrowserState == gwMinimized) return platform::SwShowMinimized;
    if (BrowserState == gwMaximized) return platform::SwShowMaximized;
    return platform::SwShowNormal;
}

bool TGoToWeb::Execute() {
    return platform::LaunchBrowser(CheckedWebAddress(Url), ShowCommand());
}

bool TGoToWeb::ExecuteIn(const TBrowserOrigin& origin) {
    const std::string address = CheckedWebAddress(Url);
    const std::string exe = FindBrowserExecutable(origin);
    const std::string line = OwnBrowserCommandLine(origin, exe, address);
    return !line.empty() && platform::StartProgram(exe, line, ShowCommand());
}

// Browser launcher: the registered web browser, or a bookmark's own, started on one checked
// address.
#include "controls/GoToWeb.h"

#include "bookmarks/OwnBrowser.h"
#include "bookmarks/WebAddress.h"
#include "platform/shell.h"

int TGoToWeb::ShowCommand() const {
    if (BrowserState == gwMinimized) return platform::SwShowMinimized;
    if (BrowserState == gwMaximized) return platform::SwShowMaximized;
    return platform::SwShowNormal;
}

namespace {
TWebAddress CheckedOrRaise(const std::string& url) {
    if (std::optional<TWebAddress> address = TWebAddress::Check(url)) return *address;
    throw ENotWebAddress(url);
}
}  // namespace

bool TGoToWeb::Execute() { return Launch(CheckedOrRaise(Url)); }

bool TGoToWeb::ExecuteIn(const TBrowserOrigin& origin) { return LaunchIn(origin, CheckedOrRaise(Url)); }

bool TGoToWeb::Launch(const TWebAddress& address) const {
    return platform::LaunchBrowser(address.Text(), ShowCommand());
}

bool TGoToWeb::LaunchIn(const TBrowserOrigin& origin, const TWebAddress& address) const {
    const std::string exe = FindBrowserExecutable(origin);
    const std::string line = OwnBrowserCommandLine(origin, exe, address.Text());
    return !line.empty() && platform::StartProgram(exe, line, ShowCommand());
}

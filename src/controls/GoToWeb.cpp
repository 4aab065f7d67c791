// Browser launcher: the registered web browser started on one checked address.
#include "controls/GoToWeb.h"

#include "framework/WebAddress.h"
#include "platform/shell.h"

bool TGoToWeb::Execute() {
    const std::string address = CheckedWebAddress(Url);
    int show = platform::SwShowNormal;
    if (BrowserState == gwMinimized) show = platform::SwShowMinimized;
    if (BrowserState == gwMaximized) show = platform::SwShowMaximized;
    return platform::LaunchBrowser(address, show);
}

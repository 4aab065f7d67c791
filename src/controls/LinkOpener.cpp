// One link, from its address check through its own browser, the shell and the launcher.
#include "controls/LinkOpener.h"

#include <optional>

#include "controls/GoToWeb.h"
#include "controls/RUrllabel.h"
#include "bookmarks/WebAddress.h"

TLinkRoad TLinkOpener::Open(const std::string& address, const TBrowserOrigin* origin) const {
    // Bookmark files are outside input, and the shell's "open" would start a local program.
    const std::optional<TWebAddress> checked = TWebAddress::Check(address);
    if (!checked) return TLinkRoad::Refused;
    if (origin && FLauncher.LaunchIn(*origin, *checked)) return TLinkRoad::OwnBrowser;
    if (OpenInShell(*checked)) return TLinkRoad::Shell;
    FLauncher.Launch(*checked);
    return TLinkRoad::Launcher;
}

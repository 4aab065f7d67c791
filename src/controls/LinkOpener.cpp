// One link, from its address check through its own browser, the shell and the launcher.
#include "controls/LinkOpener.h"

#include <optional>

#include "controls/GoToWeb.h"
#include "controls/RUrllabel.h"
#include "bookmarks/WebAddress.h"

TLinkRoad TLinkOpener::Open(const TLink& link) const {
    // Bookmark files are outside input, and the shell's "open" would start a local program.
    const std::optional<TWebAddress> checked = TWebAddress::Check(link.Address);
    if (!checked) return TLinkRoad::Refused;
    if (link.Origin && FLauncher.LaunchIn(*link.Origin, *checked)) return TLinkRoad::OwnBrowser;
    if (OpenInShell(*checked)) return TLinkRoad::Shell;
    FLauncher.Launch(*checked);
    return TLinkRoad::Launcher;
}

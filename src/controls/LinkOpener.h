// TLinkOpener: the road every link chosen in the menus and the Find window takes to a browser,
// its address checked once. (The splash's product label, a component of its own, opens its page
// through the shell by itself.)
#pragma once
#include <cstdint>
#include <string>

#include "bookmarks/BrowserOrigin.h"

class TGoToWeb;

// What took the link. Refused: the address is not a web address and nothing was started.
enum class TLinkRoad : std::uint8_t { Refused, OwnBrowser, Shell, Launcher };

class TLinkOpener {
public:
    // The launcher's BrowserState is the window state of every road that starts a program.
    explicit TLinkOpener(const TGoToWeb& launcher) : FLauncher(launcher) {}

    // Checks 'address' once, then tries each road once, in this order, until one takes it:
    // 'origin''s own browser in its profile (when there is an origin), the shell's "open", and
    // the launcher, whose result is not examined. Nothing is shown.
    TLinkRoad Open(const std::string& address, const TBrowserOrigin* origin) const;

private:
    const TGoToWeb& FLauncher;
};

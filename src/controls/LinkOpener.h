// TLinkOpener: the one road every link takes to a browser (chosen in a menu, picked in the Find
// window, or clicked on the splash), its address checked once.
#pragma once
#include <cstdint>
#include <string>

#include "bookmarks/Link.h"

class TGoToWeb;

// What took the link. Refused: the address is not a web address and nothing was started.
enum class TLinkRoad : std::uint8_t { Refused, OwnBrowser, Shell, Launcher };

class TLinkOpener {
public:
    // The launcher's BrowserState is the window state of every road that starts a program.
    explicit TLinkOpener(const TGoToWeb& launcher) : FLauncher(launcher) {}

    // Checks the link's address once, then tries each road once, in this order, until one takes
    // it: the origin's own browser in its profile (when it has one), the shell's "open", and the
    // launcher, whose result is not examined. Nothing is shown and nothing is raised.
    TLinkRoad Open(const TLink& link) const;

private:
    const TGoToWeb& FLauncher;
};

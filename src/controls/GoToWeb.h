// TGoToWeb: starts the user's registered web browser, or a bookmark's own one, on a URL.
#pragma once
#include <string>

#include "bookmarks/BrowserOrigin.h"
#include "framework/Component.h"
#include "bookmarks/WebAddress.h"

enum TBrowserState { gwNormal, gwMinimized, gwMaximized };

class TGoToWeb : public TComponent {
public:
    explicit TGoToWeb(TComponent* AOwner) : TComponent(AOwner) {}

    std::string Url;
    TBrowserState BrowserState = gwNormal;

    // Starts the browser registered for http on CheckedWebAddress(Url), in the window state
    // BrowserState, as one quoted argument (no command interpreter). Raises ENotWebAddress
    // (nothing started) when Url is not a web address. The result (a process was started) is
    // informative only.
    bool Execute();
    // Starts the browser 'origin' names in its profile on CheckedWebAddress(Url), in the window
    // state BrowserState, directly (no command interpreter). False, with nothing started, when
    // the executable is not found, the profile may not go on a command line or the start fails;
    // raises ENotWebAddress as Execute does.
    bool ExecuteIn(const TBrowserOrigin& origin);

    // Execute and ExecuteIn on an address checked already; Url is neither read nor set.
    bool Launch(const TWebAddress& address) const;
    bool LaunchIn(const TBrowserOrigin& origin, const TWebAddress& address) const;

private:
    int ShowCommand() const;
};

// TGoToWeb: starts the user's registered web browser on a URL.
#pragma once
#include <string>

#include "framework/Component.h"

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
};

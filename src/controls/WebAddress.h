// The one rule deciding whether a target may be handed to the system (shell open, browser
// launch). Targets come from bookmark files, which are outside input, and the shell's "open"
// would start a program named by a local path.
#pragma once
#include <string>

#include "platform/Exception.h"

// True only for an absolute URL whose scheme is http, https, ftp, mailto, news or nntp (any
// letter case): the scheme starts the text and ends at the first ":". A single letter before ":"
// is a drive, not a scheme. Anything else ("C:\x.exe", "\\server\share", "N/A", "file:///c:/x",
// "javascript:...") is false.
bool IsWebAddress(const std::string& address);

// Raised for a target that is not a web address; nothing has been started.
class ENotWebAddress : public Exception {
public:
    explicit ENotWebAddress(const std::string& address);
    std::string Address;
};

// The error's text: the address in double quotes, then " is not a web address."
std::string NotWebAddressMessage(const std::string& address);

// Raises ENotWebAddress unless IsWebAddress(address).
void CheckWebAddress(const std::string& address);

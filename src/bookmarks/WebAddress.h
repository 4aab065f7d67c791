// The one rule deciding whether a target may be handed to the system (shell open, browser
// launch). Targets come from bookmark files, which are outside input, and the shell's "open"
// would start a program named by a local path.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Exception.h"

// True only for an absolute URL whose scheme is http, https, ftp, mailto, news or nntp (any
// letter case): the scheme starts the text and ends at the first ":". A single letter before ":"
// is a drive, not a scheme. Anything else ("C:\x.exe", "\\server\share", "N/A", "file:///c:/x",
// "javascript:...") is false.
bool IsWebAddress(std::string_view address);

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

// True when 'text' holds a control character (0x00-0x1F, 0x7F): no address the system is
// handed, nor one kept, holds one.
bool HasControlCharacter(std::string_view text);

// The address without the blanks and control characters (bytes 0x00-0x20) at either end, as
// browsers read a typed address; a hotlist keeps the blanks after its "=".
std::string TrimAddress(const std::string& address);

// The bytes that could end or split a command-line argument, the double quote, the blank and
// the control characters (0x00-0x1F, 0x7F), percent-encoded with upper-case hex. Every other
// byte stays: a "%" already there, and bytes of 0x80 and above, which the browser encodes.
std::string EncodeArgumentBytes(const std::string& address);

// An address that has passed the rule: trimmed, checked and encoded, as the shell and a
// browser's command line take it. Only Check makes one, so whatever is handed one has no reason
// to check again.
class TWebAddress {
public:
    // None when the trimmed address is not a web address.
    static std::optional<TWebAddress> Check(const std::string& address);
    const std::string& Text() const { return FText; }

private:
    explicit TWebAddress(std::string text) : FText(std::move(text)) {}
    std::string FText;
};

// What may be handed to the shell or a browser's command line: TWebAddress::Check's text.
// Raises ENotWebAddress, carrying the address as given, when the trimmed one is not a web
// address.
std::string CheckedWebAddress(const std::string& address);

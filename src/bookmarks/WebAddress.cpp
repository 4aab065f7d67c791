// The web-address rule shared by the hyperlink label, the browser launcher and the readers.
#include "bookmarks/WebAddress.h"

#include <array>
#include <cctype>

#include "platform/ascii.h"

namespace {
constexpr std::array<const char*, 6> kWebSchemes = {"http", "https", "ftp", "mailto", "news", "nntp"};

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

bool IsWebAddress(std::string_view address) {
    // scheme = letter *(letter / digit / "+" / "-" / "."), ended by the first ":".
    if (address.empty() || !IsAsciiLetter(static_cast<unsigned char>(address[0]))) return false;
    std::size_t colon = 1;
    while (colon < address.size()) {
        unsigned char c = static_cast<unsigned char>(address[colon]);
        if (c == ':') break;
        if (!IsAsciiLetter(c) && !std::isdigit(c) && c != '+' && c != '-' && c != '.') return false;
        ++colon;
    }
    if (colon == address.size()) return false;  // no scheme at all: a relative name
    const std::string_view scheme = address.substr(0, colon);
    for (const char* web : kWebSchemes)
        if (ascii::EqualNoCase(scheme, web)) return true;
    return false;  // a drive letter ("C:") or another scheme
}

std::string NotWebAddressMessage(const std::string& address) {
    return "\"" + address + "\" is not a web address.";
}

ENotWebAddress::ENotWebAddress(const std::string& address)
    : Exception(NotWebAddressMessage(address)), Address(address) {}

void CheckWebAddress(const std::string& address) {
    if (!IsWebAddress(address)) throw ENotWebAddress(address);
}

bool HasControlCharacter(std::string_view text) {
    // Without an early end the loop is vectorised: a million addresses are tested at a read.
    bool found = false;
    for (const char c : text) found |= static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    return found;
}

std::string TrimAddress(const std::string& address) { return std::string(ascii::TrimBlanks(address)); }

std::string EncodeArgumentBytes(const std::string& address) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(address.size());
    for (char ch : address) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c == '"' || c == 0x7F) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else {
            out += ch;
        }
    }
    return out;
}

std::optional<TWebAddress> TWebAddress::Check(const std::string& address) {
    const std::string trimmed = TrimAddress(address);
    if (!IsWebAddress(trimmed)) return std::nullopt;
    return TWebAddress(EncodeArgumentBytes(trimmed));
}

std::string CheckedWebAddress(const std::string& address) {
    if (std::optional<TWebAddress> checked = TWebAddress::Check(address)) return checked->Text();
    throw ENotWebAddress(address);
}

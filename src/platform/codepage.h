// Code pages: the machine's legacy one, the one this process's -A calls speak, and conversion
// between them.
#pragma once
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/windows_constants.h"

namespace platform {

// The code page of non-Unicode programs on this machine: the registry's "ACP" value under
// HKLM\SYSTEM\CurrentControlSet\Control\Nls\CodePage; 1252 when it is missing, not a string
// or not a number.
inline unsigned LegacyCodePage() {
    RegistryKey key;
    if (!OpenKey(RootKey::LocalMachine, "SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage", key))
        return kWesternCodePage;
    std::string value;
    try {
        value = ReadStringValue(key, "ACP");
    } catch (const ERegistryException&) {
        return kWesternCodePage;
    }
    unsigned page = 0;
    for (char c : value) {
        if (c < '0' || c > '9' || page > 100000) return kWesternCodePage;
        page = page * 10 + static_cast<unsigned>(c - '0');
    }
    return page == 0 ? kWesternCodePage : page;
}

// The code page of this process's 8-bit strings: UTF-8 where the manifest's setting is
// honoured (always on the portable backend), else the legacy one.
unsigned ProcessCodePage();

// 'text' of code page 'from' in code page 'to'. Characters that 'to' lacks become "?"; bytes
// that are no character of 'from' become U+FFFD (in UTF-8) or "?". The same code page on both
// sides gives the text unchanged. The portable backend knows UTF-8 and Windows-1252; it takes
// any other code page for Windows-1252.
std::string ConvertCodePage(std::string_view text, unsigned from, unsigned to);
// The same appended to 'out', for a caller that converts string after string into storage it
// reuses.
void AppendConverted(std::string& out, std::string_view text, unsigned from, unsigned to);

}  // namespace platform

// Code pages from Win32: the process's answer of GetACP and conversion through UTF-16.
#include <windows.h>

#include "platform/codepage.h"

namespace platform {
unsigned ProcessCodePage() { return GetACP(); }

std::string ConvertCodePage(std::string_view text, unsigned from, unsigned to) {
    if (from == to || text.empty()) return std::string(text);
    const int inLen = static_cast<int>(text.size());
    const int wideLen = MultiByteToWideChar(from, 0, text.data(), inLen, nullptr, 0);
    if (wideLen <= 0) return std::string(text.size(), '?');
    std::wstring wide(static_cast<size_t>(wideLen), L'\0');
    MultiByteToWideChar(from, 0, text.data(), inLen, &wide[0], wideLen);
    // UTF-8 has every character and takes no replacement. Elsewhere a missing character is
    // "?", not a look-alike ("a" for an a with macron) that would pass for the real one; a
    // code page that refuses that flag converts without it.
    const char* fallback = to == kUtf8CodePage ? nullptr : "?";
    DWORD flags = to == kUtf8CodePage ? 0 : WC_NO_BEST_FIT_CHARS;
    int outLen = WideCharToMultiByte(to, flags, wide.data(), wideLen, nullptr, 0, fallback, nullptr);
    if (outLen <= 0 && flags != 0) {
        flags = 0;
        outLen = WideCharToMultiByte(to, flags, wide.data(), wideLen, nullptr, 0, fallback, nullptr);
    }
    if (outLen <= 0) return std::string(text.size(), '?');
    std::string out(static_cast<size_t>(outLen), '\0');
    WideCharToMultiByte(to, flags, wide.data(), wideLen, &out[0], outLen, fallback, nullptr);
    return out;
}

void AppendConverted(std::string& out, std::string_view text, unsigned from, unsigned to) {
    out += ConvertCodePage(text, from, to);
}
}  // namespace platform

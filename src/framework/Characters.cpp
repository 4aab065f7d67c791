// Character boundaries of the process's code page.
#include "framework/Characters.h"

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace characters {
namespace {
bool ProcessTextIsUtf8() {
    static const bool utf8 = platform::ProcessCodePage() == platform::kUtf8CodePage;
    return utf8;
}
// True when a character starts at text[i] (i < size).
bool StartsCharacter(std::string_view text, std::size_t i) {
    return !ProcessTextIsUtf8() || !platform::utf8::IsContinuation(static_cast<unsigned char>(text[i]));
}
}  // namespace

std::size_t HeadBytes(std::string_view text, std::size_t n) {
    std::size_t i = 0, seen = 0;
    for (; i < text.size(); ++i) {
        if (StartsCharacter(text, i) && seen++ == n) break;
    }
    return i;
}

std::size_t TailBytes(std::string_view text, std::size_t n) {
    if (n == 0) return 0;
    std::size_t i = text.size(), seen = 0;
    while (i > 0) {
        --i;
        if (StartsCharacter(text, i) && ++seen == n) break;
    }
    return text.size() - i;
}

std::string_view CutToBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    while (end > 0 && !StartsCharacter(text, end)) --end;
    return text.substr(0, end);
}
}  // namespace characters

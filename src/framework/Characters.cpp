// Character boundaries of the process's code page.
#include "framework/Characters.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace characters {
namespace {
bool ProcessTextIsUtf8() {
    static const bool utf8 = platform::ProcessCodePage() == platform::kUtf8CodePage;
    return utf8;
}
bool StartsCharacter(std::string_view text, std::size_t i) {  // in UTF-8
    return !platform::utf8::IsContinuation(static_cast<unsigned char>(text[i]));
}
}  // namespace

// A character has at least one byte: a text of no more than n bytes is all within n characters,
// which answers at once for most captions.
std::size_t HeadBytes(std::string_view text, std::size_t n) {
    if (text.size() <= n || !ProcessTextIsUtf8()) return std::min(text.size(), n);
    std::size_t i = 0, seen = 0;
    for (; i < text.size(); ++i) {
        if (StartsCharacter(text, i) && seen++ == n) break;
    }
    return i;
}

std::size_t TailBytes(std::string_view text, std::size_t n) {
    if (text.size() <= n || !ProcessTextIsUtf8()) return std::min(text.size(), n);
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
    return text.substr(0, ProcessTextIsUtf8() ? platform::utf8::Boundary(text, maxBytes) : maxBytes);
}
}  // namespace characters

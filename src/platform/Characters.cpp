// Character boundaries of the process's code page.
#include "platform/Characters.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace characters {
namespace {
bool ProcessTextIsUtf8() {
    static const bool utf8 = platform::ProcessCodePage() == platform::kUtf8CodePage;
    return utf8;
}
// In UTF-8. A continuation byte belongs to the character of the lead byte before it only
// within that lead's length; a stray one (text that is not UTF-8) counts as a character of its
// own, as it shows, so that such a text is shortened like any other.
bool StartsCharacter(std::string_view text, std::size_t i) {
    using platform::utf8::IsContinuation;
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) return true;
    for (std::size_t back = 1; back <= 3 && back <= i; ++back) {
        const auto c = static_cast<unsigned char>(text[i - back]);
        if (IsContinuation(c)) continue;
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return back >= length;
    }
    return true;
}
}  // namespace

// A character has at least one byte: a text of no more than n bytes is all within n characters,
// which answers at once for most captions.
std::size_t HeadBytes(std::string_view text, std::size_t n) {
    if (text.size() <= n || !ProcessTextIsUtf8()) return std::min(text.size(), n);
    // Forward, counting down the continuation bytes the last lead byte still claims: the answer
    // of StartsCharacter at every byte, without looking back from each.
    std::size_t seen = 0, claimed = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        bool starts = true;
        if (platform::utf8::IsContinuation(c)) {
            starts = claimed == 0;
            if (!starts) --claimed;
        } else {
            claimed = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        }
        if (starts && seen++ == n) return i;
    }
    return text.size();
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

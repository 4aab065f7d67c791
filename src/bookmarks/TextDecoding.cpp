// Deciding a file's encoding from all its bytes, and converting its text.
#include "bookmarks/TextDecoding.h"

#include <cstdint>
#include <cstring>

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::string_view SkipByteOrderMark(std::string_view text) {
    return text.substr(0, 3) == kByteOrderMark ? text.substr(3) : text;
}

TextEncoding DetectTextEncoding(std::string_view fileBytes) {
    const std::string_view text = SkipByteOrderMark(fileBytes);
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // Most bookmark text is ASCII: eight bytes at a time while no high bit is set.
        if (size - i >= 8) {
            std::uint64_t block;
            std::memcpy(&block, text.data() + i, 8);
            if ((block & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const std::size_t len = platform::utf8::SequenceLength(text, i);
        if (len == 0) return TextEncoding::Legacy;
        i += len;
    }
    return TextEncoding::Utf8;
}

TTextConversion::TTextConversion(TextEncoding encoding)
    : FFrom(encoding == TextEncoding::Utf8 ? platform::kUtf8CodePage : platform::LegacyCodePage()),
      FTo(platform::ProcessCodePage()) {}

std::string TTextConversion::operator()(std::string_view text) const {
    return Needed() ? platform::ConvertCodePage(text, FFrom, FTo) : std::string(text);
}

std::string ToProcessText(std::string_view text, TextEncoding encoding) {
    return TTextConversion(encoding)(SkipByteOrderMark(text));
}

// Deciding a file's encoding from all its bytes, and converting its text.
#include "bookmarks/TextDecoding.h"

#include <algorithm>
#include <bit>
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

namespace {
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// The place of the first byte above 127 in the bytes of 'w', in memory order; 8 when none is.
std::size_t FirstHighByte(std::uint64_t w) {
    const std::uint64_t high = w & kHighBits;
    const int bits = std::endian::native == std::endian::little ? std::countr_zero(high) : std::countl_zero(high);
    return static_cast<std::size_t>(bits) / 8;
}

// The length of the run of ASCII at the start of 'text', found 32 bytes at a time, then 8 (a
// line is often shorter than 32), and the last few as one word too, so that a file of ASCII
// costs little more than reading it and no byte is tested alone.
std::size_t AsciiRun(std::string_view text) {
    const char* p = text.data();
    std::size_t i = 0;
    for (; text.size() - i >= 32; i += 32) {
        std::uint64_t w[4];
        std::memcpy(w, p + i, 32);
        if (((w[0] | w[1] | w[2] | w[3]) & kHighBits) != 0) break;
    }
    for (; text.size() - i >= 8; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        if ((w & kHighBits) != 0) return i + FirstHighByte(w);
    }
    if (i == text.size()) return i;
    std::uint64_t w = 0;  // the bytes past the end are zeros: ASCII
    std::memcpy(&w, p + i, text.size() - i);
    return std::min(i + FirstHighByte(w), text.size());
}
}  // namespace

bool IsAscii(std::string_view text) { return AsciiRun(text) == text.size(); }

TextEncoding DetectTextEncoding(std::string_view fileBytes) {
    const std::string_view text = SkipByteOrderMark(fileBytes);
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        i += AsciiRun(text.substr(i));
        if (i == size) break;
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

void TTextConversion::AppendTo(std::string& out, std::string_view text) const {
    if (Needed()) platform::AppendConverted(out, text, FFrom, FTo);
    else out.append(text);
}

std::string ToProcessText(std::string_view text, TextEncoding encoding) {
    return TTextConversion(encoding)(SkipByteOrderMark(text));
}

std::string_view ToProcessText(std::string_view text, TextEncoding encoding, std::string& storage) {
    text = SkipByteOrderMark(text);
    const TTextConversion conversion(encoding);
    if (!conversion.Needed() || IsAscii(text)) return text;
    storage = conversion(text);
    return storage;
}

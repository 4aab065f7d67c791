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

namespace {
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// The length of the run of ASCII at the start of 'text', found 32 bytes at a time, then 8 (a
// line is often shorter than 32), so that a file of ASCII costs little more than reading it.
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
        if ((w & kHighBits) != 0) break;
    }
    while (i < text.size() && static_cast<unsigned char>(p[i]) < 0x80) ++i;
    return i;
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

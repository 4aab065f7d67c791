// Code pages of the portable backend: its process speaks UTF-8, and it converts between
// UTF-8 and Windows-1252 with the tables Windows uses.
#include <cstdint>

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace platform {
namespace {
// Windows-1252 bytes 0x80 to 0x9F; the five that Windows leaves undefined map to the C1
// controls of the same number, as Windows maps them. The rest of the page is Latin-1.
constexpr std::uint16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::uint32_t From1252(unsigned char c) {
    return (c >= 0x80 && c <= 0x9F) ? kHigh1252[c - 0x80] : c;
}

char To1252(std::uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (unsigned i = 0; i < 32; ++i)
        if (kHigh1252[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

constexpr std::uint32_t kReplacement = 0xFFFD;
}  // namespace

unsigned ProcessCodePage() { return kUtf8CodePage; }

std::string ConvertCodePage(std::string_view text, unsigned from, unsigned to) {
    std::string out;
    AppendConverted(out, text, from, to);
    return out;
}

void AppendConverted(std::string& out, std::string_view text, unsigned from, unsigned to) {
    const bool fromUtf8 = from == kUtf8CodePage, toUtf8 = to == kUtf8CodePage;
    // Every code page but UTF-8 is Windows-1252 here: then both sides share one table.
    if (from == to || (!fromUtf8 && !toUtf8)) {
        out.append(text);
        return;
    }
    // Room for the usual growth at once; a string that already has it is not grown again.
    const std::size_t room = out.size() + text.size() + text.size() / 2;
    if (out.capacity() < room) out.reserve(room);
    for (std::size_t i = 0; i < text.size();) {
        // ASCII is itself on both sides: a run of it is copied at once.
        std::size_t ascii = i;
        while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
        if (ascii > i) {
            out.append(text, i, ascii - i);
            i = ascii;
            continue;
        }
        std::uint32_t cp;
        if (fromUtf8) {
            const std::size_t len = utf8::SequenceLength(text, i);
            cp = len ? utf8::Decode(text, i, len) : kReplacement;
            i += len ? len : 1;
        } else {
            cp = From1252(static_cast<unsigned char>(text[i++]));
        }
        if (toUtf8) {
            utf8::Append(out, cp);
        } else {
            // Windows converts through UTF-16: a character beyond it is two "?", one per half.
            if (cp > 0xFFFF) out += '?';
            out += To1252(cp);
        }
    }
}
}  // namespace platform

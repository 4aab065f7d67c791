// Character references of exported bookmark files.
#include "bookmarks/HtmlText.h"

#include <cstdint>

#include "platform/utf8.h"

namespace htmltext {
namespace {
// The character of the numeric reference 'digits' ("39", "x263A"); 0 when it names none that
// may stand in text (NUL, a surrogate, past the last plane, or not a number at all).
std::uint32_t NumberedCharacter(std::string_view digits) {
    const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
    if (hex) digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 8) return 0;
    std::uint32_t c = 0;
    for (char d : digits) {
        int v = -1;
        if (d >= '0' && d <= '9') v = d - '0';
        else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
        if (v < 0) return 0;
        c = c * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
        if (c > 0x10FFFF) return 0;
    }
    if (c >= 0xD800 && c <= 0xDFFF) return 0;
    return c;
}
}  // namespace

std::string DecodeReferences(std::string_view text) {
    static constexpr struct { std::string_view name; char c; } kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t amp = text.find('&', i);
        out.append(text.substr(i, amp == std::string_view::npos ? std::string_view::npos : amp - i));
        if (amp == std::string_view::npos) break;
        i = amp + 1;
        const size_t semi = text.substr(i, 10).find(';');
        if (semi == std::string_view::npos) {
            out += '&';
            continue;
        }
        const std::string_view name = text.substr(i, semi);
        bool known = false;
        if (name.size() > 1 && name[0] == '#') {
            if (const std::uint32_t c = NumberedCharacter(name.substr(1))) {
                platform::utf8::Append(out, c);
                known = true;
            }
        } else {
            for (const auto& entry : kNamed)
                if (name == entry.name) {
                    out += entry.c;
                    known = true;
                }
        }
        if (known) i += semi + 1;
        else out += '&';
    }
    return out;
}

}  // namespace htmltext

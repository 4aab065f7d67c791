// Search folding from the project's own table of the basic plane (make_fold_table.py).
#include "platform/unicode.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/ascii.h"
#include "platform/utf8.h"

namespace platform {
namespace {
struct TFold {
    std::uint16_t from, to;  // to = 0: the character is dropped
};
constexpr TFold kFolds[] = {
#include "fold_table.inc"
};

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

std::string FoldForSearch(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += ascii::Lower(static_cast<char>(c));
            ++i;
            continue;
        }
        const std::size_t len = utf8::SequenceLength(utf8, i);
        if (len == 0) {  // not UTF-8: the byte stays
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::uint32_t cp = utf8::Decode(utf8, i, len);
        const TFold* f = std::lower_bound(std::begin(kFolds), std::end(kFolds), cp,
                                          [](const TFold& e, std::uint32_t v) { return e.from < v; });
        if (f != std::end(kFolds) && f->from == cp) {
            if (f->to != 0) AppendUtf8(out, f->to);
        } else {
            out.append(utf8.substr(i, len));
        }
        i += len;
    }
    return out;
}

}  // namespace platform

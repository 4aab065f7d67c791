// The form in which searches compare text: folded once per key, so that a match needs no more
// than a byte comparison.
#pragma once
#include <string>
#include <string_view>

#include "platform/ascii.h"
#include "platform/utf8.h"

namespace platform {

namespace detail {
// Each backend's own: appends the folded form of 'run', well-formed UTF-8 without an ASCII byte.
void AppendFoldedRun(std::string& out, std::string_view run);
}  // namespace detail

// Appends 'utf8' to 'out' in lower case in every script of the basic plane, with the diacritics
// of the Latin, Greek and Cyrillic letters removed ("Café Crème" -> "cafe creme", "Αθήνα" ->
// "αθηνα", "Ёлка" -> "елка") and the final sigma folded to σ. A combining mark of U+0300 to
// U+036F is dropped wherever it stands; every other character (CJK, emoji, characters outside
// the basic plane) stays as it is, and so does every byte that is not part of well-formed UTF-8.
// ASCII bytes are only lowered, and no other character folds to a blank, a control character
// or "&".
inline void AppendFoldedForSearch(std::string& out, std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t j = i;
        while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) < 0x80) ++j;
        if (j > i) {  // the common case, a run of ASCII, lowered in place
            const std::size_t at = out.size();
            out.append(utf8, i, j - i);
            for (std::size_t k = at; k < out.size(); ++k) out[k] = ascii::Lower(out[k]);
            i = j;
            continue;
        }
        while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) >= 0x80) {
            const std::size_t len = utf8::SequenceLength(utf8, j);
            if (len == 0) break;
            j += len;
        }
        if (j == i) {  // not UTF-8: the byte stays
            out += utf8[i++];
        } else {
            detail::AppendFoldedRun(out, utf8.substr(i, j - i));
            i = j;
        }
    }
}

inline std::string FoldForSearch(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    AppendFoldedForSearch(out, utf8);
    return out;
}

}  // namespace platform

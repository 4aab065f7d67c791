// Byte-string helpers shared by the Netscape and Opera readers. None of them copies a long
// line whole: a hostile file may hold a line of hundreds of megabytes.
#pragma once
#include <string>
#include <string_view>

#include "platform/ascii.h"

namespace readertext {

// True when the first lowerPrefix.size() characters of s, lower-cased (A-Z only), equal
// lowerPrefix; false when s is shorter.
inline bool StartsWithLower(std::string_view s, std::string_view lowerPrefix) {
    if (s.size() < lowerPrefix.size()) return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i)
        if (ascii::Lower(s[i]) != lowerPrefix[i]) return false;
    return true;
}

// A text of at most 46 characters whose TBookmarks::ShortenCaption equals that of 'title'
// (the caption keeps only the first and last 21 characters of a longer title), so a title
// is never copied whole just to be shortened.
inline void CaptionSource(std::string_view title, std::string& out) {
    if (title.size() <= 46) {
        out.assign(title);
        return;
    }
    out.assign(title.substr(0, 23));
    out.append(title.substr(title.size() - 23));
}
inline std::string CaptionSource(std::string_view title) {
    std::string s;
    CaptionSource(title, s);
    return s;
}

}  // namespace readertext

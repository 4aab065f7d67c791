// Byte-string helpers shared by the Netscape and Opera readers. None of them copies a long
// line whole: a hostile file may hold a line of hundreds of megabytes.
#pragma once
#include <string>
#include <string_view>

#include "platform/Characters.h"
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

// A text of at most 46 characters (never half of one) whose TBookmarks::ShortenCaption equals that of 'title'
// (the caption keeps only the first and last 21 characters of a longer title), so a title
// is never copied whole just to be shortened.
inline void CaptionSource(std::string_view title, std::string& out) {
    // 46 bytes are at most 46 characters: most titles need no count.
    const size_t head = title.size() <= 46 ? title.size() : characters::HeadBytes(title, 23);
    const size_t tail = title.size() <= 46 ? 0 : characters::TailBytes(title, 23);
    if (head + tail >= title.size()) {  // at most 46 characters
        out.assign(title);
        return;
    }
    out.assign(title.substr(0, head));
    out.append(title.substr(title.size() - tail));
}
inline std::string CaptionSource(std::string_view title) {
    std::string s;
    CaptionSource(title, s);
    return s;
}

}  // namespace readertext

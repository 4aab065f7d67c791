// Stand-in text conversion: the process speaks UTF-8, so UTF-8 text passes unchanged.
#include "bookmarks/TextDecoding.h"

TextEncoding DetectTextEncoding(std::string_view) { return TextEncoding::Utf8; }

std::string ToProcessText(std::string_view text, TextEncoding) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return std::string(text);
}

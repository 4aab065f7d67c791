// The text rules the searches share, in one place so that the bookmarks and the visited pages
// are matched and shown alike.
#include "bookmarks/SearchText.h"

#include <algorithm>

#include "platform/Characters.h"

namespace searchtext {

// Captions are short: a byte-by-byte look costs less than calls.
bool StartsAWord(const char* text, std::size_t from, std::size_t length, std::string_view word) {
    if (length < word.size()) return false;
    for (std::size_t at = from; at <= length - word.size(); ++at) {
        if (text[at] != word[0] || (at > 0 && InWord(text[at - 1]))) continue;
        std::size_t k = 1;
        while (k < word.size() && text[at + k] == word[k]) ++k;
        if (k == word.size()) return true;
    }
    return false;
}

std::vector<std::string_view> QueryWords(std::string_view whole) {
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < whole.size();) {
        const std::size_t blank = std::min(whole.find(' ', i), whole.size());
        const std::string_view word = whole.substr(i, blank - i);
        if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end())
            words.push_back(word);  // the same word again asks nothing new
        i = blank + 1;
    }
    return words;
}

std::string CutForRow(std::string text) {
    text.resize(characters::HeadBytes(text, kRowCharacters));
    return text;
}

std::string_view HostOf(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#\\"));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    if (!rest.empty() && rest.front() == '[') return rest.substr(0, rest.find(']') + 1);  // IPv6
    return rest.substr(0, rest.find(':'));
}

}  // namespace searchtext

// The text rules the searches of the Find window share: what a word is, where one starts, the
// words of a query, and how a row's texts are cut.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace searchtext {

// The characters a row's text shows at most, cut at a character boundary.
constexpr std::size_t kRowCharacters = 260;
// Between the names of a row's path: " › ".
inline constexpr char kPathSeparator[] = " \xE2\x80\xBA ";

// A byte of a word: an ASCII letter or digit, or any byte of a non-ASCII character.
inline bool InWord(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}

// Whether 'word' starts a word of text[from, length), a word starting after anything but a
// byte of a word.
bool StartsAWord(const char* text, std::size_t from, std::size_t length, std::string_view word);

// The words of a query as NormalizedQuery gives it, each once, in their order.
std::vector<std::string_view> QueryWords(std::string_view whole);

// 'text' cut for a row.
std::string CutForRow(std::string text);

// The host of "scheme://user@host:port/path"; empty for an address without "//".
std::string_view HostOf(std::string_view url);

}  // namespace searchtext

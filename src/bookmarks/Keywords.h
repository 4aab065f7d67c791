// The browsers' keywords: a word typed first in the find window that names a site search (the
// Chromium family's "Web Data"), a keyword bookmark (Firefox) or a bookmark's nickname (Vivaldi),
// and the address it makes of the words typed after it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TKeywordKind : std::uint8_t {
    Firefox,   // the words go in place of "%s" (a Vivaldi nickname's too)
    Chromium,  // in place of "{searchTerms}", the other "{...}" parameters as the browser fills them
};

struct TKeyword {
    std::string keyword;  // one word; Add folds it as queries are (NormalizedQuery)
    std::string name;     // the site search's name, or the keyword bookmark's own title
    std::string address;  // as the browser keeps it, with the place of the words
    int origin = 0;       // the browser profile, numbered as its links' Origin
    TKeywordKind kind = TKeywordKind::Firefox;
    bool operator==(const TKeyword&) const = default;
};

// The words percent-encoded for an address: every byte but an ASCII letter, digit, "-", ".",
// "_" and "~" as "%XX" (a blank "%20", "&" "%26", "#" "%23", "%" "%25", each byte of a
// non-ASCII character on its own).
std::string PercentEncoded(std::string_view words);
// Whether 'address' has a place for words ("%s", or "{searchTerms}").
bool TakesWords(std::string_view address, TKeywordKind kind);
// The address with the encoded words in each place for them. Chromium's other parameters:
// "{google:baseURL}" is "https://www.google.com/", "{inputEncoding}" "UTF-8", every other
// "{...}" (an optional parameter the browser alone knows) nothing.
std::string KeywordAddress(std::string_view address, std::string_view words, TKeywordKind kind);

// Every keyword read, in reading order.
class TKeywords {
public:
    static constexpr std::size_t kMaxPerProfile = 1000;
    // Adds 'keyword', its word folded, unless its profile has kMaxPerProfile already, its word
    // is empty or holds a blank, or its address could never be a web address (a bookmarklet, a browser page, a
    // bare "%s"): false then.
    bool Add(TKeyword keyword);
    const std::vector<TKeyword>& All() const { return FAll; }
    const TKeyword& operator[](std::size_t i) const { return FAll[i]; }
    std::size_t Size() const { return FAll.size(); }
    bool operator==(const TKeywords&) const = default;

    // The keywords 'query' (UTF-8) calls for: its first word, folded, is the keyword, and words
    // follow it for an address that takes words, or none for one that does not (a keyword
    // alone opens its bookmark). At most kMaxMatches, in reading order.
    static constexpr std::size_t kMaxMatches = 8;
    void Match(std::string_view query, std::vector<std::uint32_t>& keywords) const;
    // The words of 'query' after its keyword, blanks at either end dropped, each run of blanks
    // between them one blank.
    static std::string Words(std::string_view query);
    // What the row of keyword 'i' shows for 'query': "Search <name> for <words>", or for an
    // address without words the name alone.
    std::string Caption(std::size_t i, std::string_view query) const;
    // The address that opening keyword 'i' for 'query' goes to, not yet checked.
    std::string Address(std::size_t i, std::string_view query) const;

private:
    std::vector<TKeyword> FAll;
    int FLastOrigin = 0;
    std::size_t FOfLastOrigin = 0;
};

// Keywords: their words' encoding, the substitution, and the match of a typed query.
#include "bookmarks/Keywords.h"

#include "bookmarks/NormalizedQuery.h"
#include "bookmarks/WebAddress.h"
#include "platform/ascii.h"

namespace {
constexpr std::string_view kFirefoxPlace = "%s";
constexpr std::string_view kChromiumPlace = "{searchTerms}";

// The first word of 'query' and where the rest begins.
std::string_view FirstWord(std::string_view query, std::size_t& rest) {
    std::size_t i = 0;
    while (i < query.size() && ascii::IsBlank(query[i])) ++i;
    std::size_t j = i;
    while (j < query.size() && !ascii::IsBlank(query[j])) ++j;
    rest = j;
    return query.substr(i, j - i);
}
}  // namespace

std::string PercentEncoded(std::string_view words) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(words.size() * 3);
    for (const char c : words) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
            b == '_' || b == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

bool TakesWords(std::string_view address, TKeywordKind kind) {
    return address.find(kind == TKeywordKind::Firefox ? kFirefoxPlace : kChromiumPlace) != std::string_view::npos;
}

std::string KeywordAddress(std::string_view address, std::string_view words, TKeywordKind kind) {
    const std::string encoded = PercentEncoded(words);
    std::string out;
    out.reserve(address.size() + encoded.size());
    if (kind == TKeywordKind::Firefox) {
        for (std::size_t i = 0; i < address.size();) {
            if (address.substr(i, kFirefoxPlace.size()) == kFirefoxPlace) {
                out += encoded;
                i += kFirefoxPlace.size();
            } else {
                out += address[i++];
            }
        }
        return out;
    }
    for (std::size_t i = 0; i < address.size();) {
        const std::size_t close = address[i] == '{' ? address.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += address[i++];
            continue;
        }
        const std::string_view parameter = address.substr(i, close + 1 - i);
        if (parameter == kChromiumPlace) out += encoded;
        else if (parameter == "{google:baseURL}") out += "https://www.google.com/";
        else if (parameter == "{inputEncoding}") out += "UTF-8";
        i = close + 1;
    }
    return out;
}

bool TKeywords::Add(TKeyword keyword) {
    if (keyword.origin != FLastOrigin) {
        FLastOrigin = keyword.origin;
        FOfLastOrigin = 0;
    }
    keyword.keyword = NormalizedQuery(keyword.keyword);
    if (FOfLastOrigin >= kMaxPerProfile || keyword.keyword.empty() ||
        keyword.keyword.find(' ') != std::string::npos)
        return false;
    // An address that no words make a web address never could be opened.
    if (!IsWebAddress(KeywordAddress(keyword.address, "x", keyword.kind))) return false;
    ++FOfLastOrigin;
    FAll.push_back(std::move(keyword));
    return true;
}

std::string TKeywords::Words(std::string_view query) {
    std::size_t rest = 0;
    FirstWord(query, rest);
    return ascii::JoinedWords(query.substr(rest));
}

void TKeywords::Match(std::string_view query, std::vector<std::uint32_t>& keywords) const {
    keywords.clear();
    if (FAll.empty()) return;
    std::size_t rest = 0;
    const std::string word = NormalizedQuery(FirstWord(query, rest));
    if (word.empty()) return;
    const bool hasWords = !Words(query).empty();
    for (std::size_t i = 0; i < FAll.size() && keywords.size() < kMaxMatches; ++i)
        if (FAll[i].keyword == word && TakesWords(FAll[i].address, FAll[i].kind) == hasWords)
            keywords.push_back(static_cast<std::uint32_t>(i));
}

std::string TKeywords::Caption(std::size_t i, std::string_view query) const {
    const TKeyword& k = FAll[i];
    if (!TakesWords(k.address, k.kind)) return k.name;
    return "Search " + k.name + " for " + Words(query);
}

std::string TKeywords::Address(std::size_t i, std::string_view query) const {
    return KeywordAddress(FAll[i].address, Words(query), FAll[i].kind);
}

// The exclude test every reader applies.
#include "bookmarks/ReadOptions.h"

#include <algorithm>
#include <cstring>

#include "platform/ascii.h"

namespace {
// True when 'term' (not empty) occurs in 'text', ASCII letters of either case alike. The places
// where it may start are found with memchr for each case of its first character, so the text,
// perhaps a huge line, is neither copied nor folded whole.
bool ContainsNoCase(std::string_view text, const std::string& term) {
    if (term.size() > text.size()) return false;
    const char* const begin = text.data();
    const size_t starts = text.size() - term.size() + 1;
    auto next = [&](char c, size_t from) {
        const void* hit = std::memchr(begin + from, c, starts - from);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - begin) : starts;
    };
    const char upper = ascii::Upper(term[0]), lower = ascii::Lower(term[0]);
    size_t atUpper = next(upper, 0);
    size_t atLower = lower == upper ? starts : next(lower, 0);
    for (;;) {
        const size_t at = std::min(atUpper, atLower);
        if (at == starts) return false;
        size_t k = 1;
        while (k < term.size() && ascii::Upper(begin[at + k]) == ascii::Upper(term[k])) ++k;
        if (k == term.size()) return true;
        if (at == atUpper) atUpper = next(upper, at + 1);
        else atLower = next(lower, at + 1);
    }
}
}  // namespace

bool PassesExcludeTerms(const std::vector<std::string>& terms, std::string_view text) {
    // Every term is tried, however long the list: a 16-bit index would stop at 65,535 terms,
    // and a term silently ignored past it would let through what the user excluded.
    for (const std::string& term : terms)
        if (!term.empty() && ContainsNoCase(text, term)) return false;
    return true;
}

bool TReadOptions::PassesExcludeList(std::string_view text) const { return PassesExcludeTerms(Exclude, text); }

// The exclude test every reader applies.
#include "bookmarks/ReadOptions.h"

#include <cstring>

#include "platform/ascii.h"

namespace {
// True when 'term' (not empty) occurs in 'folded', a text whose ASCII letters are folded already.
bool ContainsFolded(const std::string& folded, const std::string& term) {
    if (term.size() > folded.size()) return false;
    const char* const text = folded.data();
    const char* const last = text + (folded.size() - term.size());
    const char first = ascii::Upper(term[0]);
    for (const char* p = text; p <= last; ++p) {
        p = static_cast<const char*>(std::memchr(p, first, static_cast<size_t>(last - p) + 1));
        if (!p) return false;
        size_t k = 1;
        while (k < term.size() &&
               p[k] == ascii::Upper(term[k]))
            ++k;
        if (k == term.size()) return true;
    }
    return false;
}
}  // namespace

bool PassesExcludeTerms(const std::vector<std::string>& terms, const std::string& text) {
    if (terms.empty()) return true;  // the common case: no copy of a possibly huge line
    std::string folded = text;
    for (char& c : folded) c = ascii::Upper(c);
    // Every term is tried, however long the list: a 16-bit index would stop at 65,535 terms,
    // and a term silently ignored past it would let through what the user excluded.
    for (const std::string& term : terms)
        if (!term.empty() && ContainsFolded(folded, term)) return false;
    return true;
}

bool TReadOptions::PassesExcludeList(const std::string& text) const { return PassesExcludeTerms(Exclude, text); }

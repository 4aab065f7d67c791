// Small byte-string helpers of the portable backend.
#pragma once
#include <string>

namespace platform::portable {
inline std::string AsciiLower(std::string s) {
    for (char& c : s) if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}
// Wildcard match with "*" and "?", ASCII letters compared without regard to case.
bool WildcardMatch(const std::string& pattern, const std::string& name);
}  // namespace platform::portable

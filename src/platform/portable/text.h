// Small byte-string helpers of the portable backend.
#pragma once
#include <string>

namespace platform::portable {
// Wildcard match with "*" and "?", ASCII letters compared without regard to case.
bool WildcardMatch(const std::string& pattern, const std::string& name);
}  // namespace platform::portable

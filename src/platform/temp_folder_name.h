// The name of a private temporary folder, shared by both backends: who made it, so that a
// later start can tell whether its maker still runs.
#pragma once
#include <cstdint>
#include <string>

namespace platform::tempname {

inline constexpr char kPrefix[] = "quorvel-";

// "quorvel-<pid>-<start>-": the part before what tells one folder of a process from another.
inline std::string Stem(std::uint64_t pid, std::uint64_t start) {
    static const char digits[] = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, start >>= 4) hex[static_cast<std::size_t>(i)] = digits[start & 15];
    return kPrefix + std::to_string(pid) + "-" + hex + "-";
}

// The maker of a folder named 'name' by Stem plus letters and digits; false for any other name.
inline bool Parse(const std::string& name, std::uint64_t& pid, std::uint64_t& start) {
    const std::size_t prefix = sizeof kPrefix - 1;
    if (name.compare(0, prefix, kPrefix) != 0) return false;
    std::size_t at = prefix;
    pid = 0;
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9'; ++at) {
        if (at - prefix >= 10) return false;  // more than any process id
        pid = pid * 10 + static_cast<std::uint64_t>(name[at] - '0');
    }
    if (at == prefix || at >= name.size() || name[at] != '-') return false;
    start = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const char c = ++at < name.size() ? name[at] : '\0';
        const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (v < 0) return false;
        start = start << 4 | static_cast<std::uint64_t>(v);
    }
    if (++at >= name.size() || name[at] != '-' || ++at >= name.size()) return false;
    for (; at < name.size(); ++at) {
        const char c = name[at];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

}  // namespace platform::tempname

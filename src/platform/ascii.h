// ASCII letter case and blanks, the same in every locale: file formats, wildcards and the
// profile rules fold A-Z only, and a locale's own folding would change what they match.
#pragma once
#include <string>
#include <string_view>

namespace ascii {

inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
inline char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

inline std::string Lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

inline bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// A blank: a character of code 0 to 32.
inline bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// 's' without blanks at either end.
inline std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The words of 's' (the runs between blanks), each after the last joined by one blank ' '.
inline std::string JoinedWords(std::string_view s) {
    std::string words;
    for (std::size_t i = 0; i < s.size();) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        std::size_t j = i;
        while (j < s.size() && !IsBlank(s[j])) ++j;
        if (j > i) {
            if (!words.empty()) words += ' ';
            words.append(s, i, j - i);
        }
        i = j;
    }
    return words;
}

}  // namespace ascii

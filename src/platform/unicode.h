// The form in which searches compare text: folded once per key, so that a match needs no more
// than a byte comparison.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// 'utf8' in lower case in every script of the basic plane, with the diacritics of the Latin,
// Greek and Cyrillic letters removed ("Café Crème" -> "cafe creme", "Αθήνα" -> "αθηνα",
// "Ёлка" -> "елка") and the final sigma folded to σ. A combining mark of U+0300 to U+036F is
// dropped wherever it stands; every other character (CJK, emoji, characters outside the basic
// plane) stays as it is, and so does every byte that is not part of well-formed UTF-8.
// ASCII text takes a fast path: its letters are lowered and nothing else changes.
std::string FoldForSearch(std::string_view utf8);

}  // namespace platform

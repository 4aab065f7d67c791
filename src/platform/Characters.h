// Counting and cutting the process's 8-bit text by characters, so that no cut leaves half of
// one. In UTF-8 a character is a lead byte with the continuation bytes after it; in any other
// code page it is taken as one byte, as the program has always counted.
#pragma once
#include <cstddef>
#include <string_view>

namespace characters {

// The bytes of the first n characters of 'text' (all of it when it has no more than n).
std::size_t HeadBytes(std::string_view text, std::size_t n);
// The bytes of the last n characters of 'text' (all of it when it has no more than n).
std::size_t TailBytes(std::string_view text, std::size_t n);
// The longest start of 'text' that has at most 'maxBytes' bytes and ends between characters.
std::string_view CutToBytes(std::string_view text, std::size_t maxBytes);

}  // namespace characters

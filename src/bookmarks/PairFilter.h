// A text's byte pairs as a few bits: a word can only occur in a text whose bits hold all of the
// word's own, so a search passes over most texts without reading them.
#pragma once
#include <cstdint>
#include <string_view>

namespace pairfilter {

// The bits (of the low 'bits', at most 64) that stand for the pairs of adjacent bytes of
// 'text'; 0 for a text of fewer than two bytes.
std::uint64_t PairBits(std::string_view text, unsigned bits);

// Whether a text of bits 'held' may hold a word of bits 'needed'.
inline bool MayHold(std::uint64_t held, std::uint64_t needed) { return (held & needed) == needed; }

}  // namespace pairfilter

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

// The same in 128 bits, for a text whose pairs would fill 64.
struct TWideBits {
    std::uint64_t low = 0, high = 0;
    TWideBits& operator|=(const TWideBits& o) {
        low |= o.low;
        high |= o.high;
        return *this;
    }
};
TWideBits WidePairBits(std::string_view text);
inline bool MayHold(const TWideBits& held, const TWideBits& needed) {
    return MayHold(held.low, needed.low) && MayHold(held.high, needed.high);
}

}  // namespace pairfilter

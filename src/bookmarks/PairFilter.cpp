// Byte pairs hashed to bits: a multiplicative hash of the two bytes, its top bits taken modulo
// the width, so that any width spreads the pairs evenly.
#include "bookmarks/PairFilter.h"

namespace pairfilter {

namespace {
unsigned BitOf(std::string_view text, std::size_t i, unsigned bits) {
    const std::uint32_t pair = static_cast<unsigned char>(text[i - 1]) << 8 | static_cast<unsigned char>(text[i]);
    return ((pair * 0x9E3779B1u) >> 16) % bits;
}
}  // namespace

std::uint64_t PairBits(std::string_view text, unsigned bits) {
    std::uint64_t held = 0;
    for (std::size_t i = 1; i < text.size(); ++i) held |= std::uint64_t{1} << BitOf(text, i, bits);
    return held;
}

TWideBits WidePairBits(std::string_view text) {
    TWideBits held;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const unsigned bit = BitOf(text, i, 128);
        (bit < 64 ? held.low : held.high) |= std::uint64_t{1} << bit % 64;
    }
    return held;
}

}  // namespace pairfilter

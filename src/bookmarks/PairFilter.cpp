// Byte pairs hashed to bits: a multiplicative hash of the two bytes, its top bits taken modulo
// the width, so that any width spreads the pairs evenly.
#include "bookmarks/PairFilter.h"

namespace pairfilter {

std::uint64_t PairBits(std::string_view text, unsigned bits) {
    std::uint64_t held = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const std::uint32_t pair = static_cast<unsigned char>(text[i - 1]) << 8 | static_cast<unsigned char>(text[i]);
        held |= std::uint64_t{1} << ((pair * 0x9E3779B1u) >> 16) % bits;
    }
    return held;
}

}  // namespace pairfilter

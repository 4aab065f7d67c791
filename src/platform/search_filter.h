// The attribute rule of a directory search, shared by both backends.
#pragma once
#include <cstdint>

#include "platform/files.h"

namespace platform {
// An entry is left out when it carries a hidden, system, volume or directory attribute that
// the filter does not admit.
inline bool PassesAttributeFilter(std::uint32_t attributes, std::uint32_t filter) {
    const std::uint32_t excluded = ~filter & (faHidden | faSysFile | faVolumeID | faDirectory);
    return (attributes & excluded) == 0;
}
}  // namespace platform

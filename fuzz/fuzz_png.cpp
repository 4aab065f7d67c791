// libFuzzer target: site icons (PNG data as any web site served it) decoded and scaled to a
// menu picture whose size the input's length picks.
#include <string_view>

#include "common.h"
#include "platform/SiteIcon.h"

using fuzzcommon::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int sizes[] = {16, 20, 24, 32, 48, 1};
    const std::string_view png(reinterpret_cast<const char*>(data), size);
    const int side = sizes[size % 6];
    TIconPicture picture;
    if (!DecodeSiteIcon(png, side, picture)) {
        Check(picture.size == 0 && picture.bgra.empty(), "a refusal changed the picture");
        return 0;
    }
    int width = 0, height = 0;
    Check(PngSize(png, width, height), "decoded what is not a PNG");
    Check(width <= kMaxSiteIconSide && height <= kMaxSiteIconSide, "decoded a picture above 256");
    Check(picture.size == side, "wrong picture size");
    Check(picture.bgra.size() == std::size_t(side) * side * 4, "wrong picture length");
    for (std::size_t i = 0; i < picture.bgra.size(); i += 4)
        if (picture.bgra[i + 3] == 0)
            Check(!picture.bgra[i] && !picture.bgra[i + 1] && !picture.bgra[i + 2], "colour where nothing shows");
    return 0;
}

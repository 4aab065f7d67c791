#include "framework/SiteIconTable.h"

namespace {
// About a megabyte of 16-pixel pictures: more than a screen of menus and Find rows shows.
constexpr std::size_t kKeptPictures = 1024;
}  // namespace

int TSiteIconTable::Add(std::string_view png, int ownImage) {
    FEntries.push_back({static_cast<std::uint32_t>(FData.size()), static_cast<std::uint32_t>(png.size()), ownImage});
    FData.append(png);
    return kSiteIconBase + Count() - 1;
}

void TSiteIconTable::Clear() {
    FData.clear();
    FData.shrink_to_fit();
    FEntries.clear();
    FEntries.shrink_to_fit();
    FDecoded.clear();
}

std::string_view TSiteIconTable::Png(int imageIndex) const {
    const TEntry& e = Entry(imageIndex);
    return std::string_view(FData).substr(e.offset, e.length);
}

const TIconPicture* TSiteIconTable::Picture(int imageIndex, int size) const {
    auto found = FDecoded.find(imageIndex);
    // Data that does not decode stays recorded as an empty picture, and is not tried again.
    if (found != FDecoded.end() && (found->second.size == size || found->second.size == 0))
        return found->second.size ? &found->second : nullptr;
    if (found == FDecoded.end() && FDecoded.size() >= kKeptPictures) FDecoded.clear();
    TIconPicture& picture = FDecoded[imageIndex];
    picture = TIconPicture{};
    DecodeSiteIcon(Png(imageIndex), size, picture);
    return picture.size ? &picture : nullptr;
}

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
    if (found == FDecoded.end() || (found->second.size != 0 && found->second.size != size)) {
        if (found == FDecoded.end() && FDecoded.size() >= kKeptPictures) FDecoded.clear();
        TIconPicture& picture = FDecoded[imageIndex];
        picture = TIconPicture{};
        DecodeSiteIcon(Png(imageIndex), size, picture);
        found = FDecoded.find(imageIndex);
    }
    return found->second.size == size ? &found->second : nullptr;
}

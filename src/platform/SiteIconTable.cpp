/*
 * Packs the bytes of all icons end to end in one string, with an entry per icon giving its offset
 * and length, and turns them into pictures only on request. Image indexes must come from Add or
 * AddPixels since the last Clear, as lookups do no range check.
 */
#include "platform/SiteIconTable.h"

namespace {
// About a megabyte of 16-pixel pictures: more than a screen of menus and Find rows shows.
constexpr std::size_t kKeptPictures = 1024;
}  // namespace

int TSiteIconTable::Add(std::string_view png, int ownImage) {
    FEntries.push_back({static_cast<std::uint32_t>(FData.size()), static_cast<std::uint32_t>(png.size()), ownImage});
    FData.append(png);
    // The entry is already counted, so the first icon gets 1000 + 1 - 1 = 1000.
    return kSiteIconBase + Count() - 1;
}

int TSiteIconTable::AddPixels(const std::vector<std::uint8_t>& bgra, int width, int height, int ownImage) {
    if (width < 1 || height < 1 || width > kMaxSiteIconSide || height > kMaxSiteIconSide ||
        bgra.size() < std::size_t(width) * std::size_t(height) * 4)
        return ownImage;
    // A 16 x 16 picture takes 1024 bytes; surplus input is dropped.
    const std::size_t length = std::size_t(width) * std::size_t(height) * 4;
    FEntries.push_back({static_cast<std::uint32_t>(FData.size()), static_cast<std::uint32_t>(length), ownImage,
                        static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)});
    FData.append(reinterpret_cast<const char*>(bgra.data()), length);
    return kSiteIconBase + Count() - 1;
}

void TSiteIconTable::Clear() {
    FData.clear();
    FData.shrink_to_fit();
    FEntries.clear();
    FEntries.shrink_to_fit();
    // Indexes start again at kSiteIconBase, so a picture left here would show for a new icon.
    FDecoded.clear();
}

std::string_view TSiteIconTable::Png(int imageIndex) const {
    const TEntry& e = Entry(imageIndex);
    return e.width ? std::string_view() : Data(e);
}

const TIconPicture* TSiteIconTable::Picture(int imageIndex, int size) const {
    auto found = FDecoded.find(imageIndex);
    // Data that does not decode stays recorded as an empty picture, and is not tried again.
    if (found != FDecoded.end() && (found->second.size == size || found->second.size == 0))
        return found->second.size ? &found->second : nullptr;
    // Redrawing at another size replaces the icon's one entry, so only a new index can trigger the
    // emptying.
    if (found == FDecoded.end() && FDecoded.size() >= kKeptPictures) FDecoded.clear();
    TIconPicture& picture = FDecoded[imageIndex];
    // Both decoders leave the picture untouched on failure, so size 0 then marks it.
    picture = TIconPicture{};
    const TEntry& e = Entry(imageIndex);
    if (e.width)
        ScaleIconPicture(reinterpret_cast<const std::uint8_t*>(Data(e).data()), e.width, e.height, size, picture);
    else
        DecodeSiteIcon(Data(e), size, picture);
    return picture.size ? &picture : nullptr;
}

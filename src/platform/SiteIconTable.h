// The site icons of one bookmark tree: each distinct icon's PNG data kept once, however many
// links carry it, and decoded only when it is drawn; beside them the pixels of the browsers' own
// icons, which their top items show.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/SiteIcon.h"

// A link with a site icon has ImageIndex kSiteIconBase + n, n its icon's number in the table of
// its tree; every other item keeps the picture index of its source.
inline constexpr int kSiteIconBase = 1000;

class TSiteIconTable {
public:
    // Keeps a copy of 'png' and returns the picture index its links carry. 'ownImage' is the
    // picture those links show instead when the data does not decode.
    int Add(std::string_view png, int ownImage);
    // Keeps a copy of a picture given as straight BGRA pixels, width x height, top row first, and
    // returns the picture index its item carries; scaled to the size it is drawn at. A side
    // outside 1 to kMaxSiteIconSide, or too few bytes, keeps nothing and gives 'ownImage'.
    int AddPixels(const std::vector<std::uint8_t>& bgra, int width, int height, int ownImage);
    int Count() const { return static_cast<int>(FEntries.size()); }
    void Clear();
    // The PNG data and pixels kept, in bytes.
    std::size_t Bytes() const { return FData.size(); }
    // True when the picture index names an icon of this table.
    bool Holds(int imageIndex) const { return imageIndex >= kSiteIconBase && imageIndex - kSiteIconBase < Count(); }
    // The PNG data of an icon added by Add; empty for one given as pixels.
    std::string_view Png(int imageIndex) const;
    int OwnImage(int imageIndex) const { return Entry(imageIndex).ownImage; }
    // The icon at size x size, decoded at its first draw and kept for the next ones; nullptr when
    // its data does not decode. Valid until the next call. Only the pictures drawn lately are
    // kept, so that browsing a large menu does not grow the process without end.
    const TIconPicture* Picture(int imageIndex, int size) const;
    // How many decoded pictures are kept at present.
    std::size_t Decoded() const { return FDecoded.size(); }

private:
    // width and height are 0 for PNG data, else the sides of the pixels kept.
    struct TEntry { std::uint32_t offset; std::uint32_t length; int ownImage; std::uint16_t width = 0, height = 0; };
    std::string_view Data(const TEntry& e) const { return std::string_view(FData).substr(e.offset, e.length); }
    const TEntry& Entry(int imageIndex) const { return FEntries[static_cast<std::size_t>(imageIndex - kSiteIconBase)]; }
    std::string FData;
    std::vector<TEntry> FEntries;
    mutable std::unordered_map<int, TIconPicture> FDecoded;  // size 0: does not decode
};

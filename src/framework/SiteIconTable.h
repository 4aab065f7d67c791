// The site icons of one bookmark tree: each distinct icon's PNG data kept once, however many
// links carry it, and decoded only when it is drawn.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/SiteIcon.h"

// A link with a site icon has ImageIndex kSiteIconBase + n, n its icon's number in the table of
// its tree; every other item keeps the picture index of its source.
inline constexpr int kSiteIconBase = 1000;

class TSiteIconTable {
public:
    // Keeps a copy of 'png' and returns the picture index its links carry. 'ownImage' is the
    // picture those links show instead when the data does not decode.
    int Add(std::string_view png, int ownImage);
    int Count() const { return static_cast<int>(FEntries.size()); }
    void Clear();
    // The PNG data kept, in bytes.
    std::size_t Bytes() const { return FData.size(); }
    // True when the picture index names an icon of this table.
    bool Holds(int imageIndex) const { return imageIndex >= kSiteIconBase && imageIndex - kSiteIconBase < Count(); }
    std::string_view Png(int imageIndex) const;
    int OwnImage(int imageIndex) const { return Entry(imageIndex).ownImage; }
    // The icon at size x size, decoded at its first draw and kept for the next ones; nullptr when
    // its data does not decode. Valid until the next call. Only the pictures drawn lately are
    // kept, so that browsing a large menu does not grow the process without end.
    const TIconPicture* Picture(int imageIndex, int size) const;
    // How many decoded pictures are kept at present.
    std::size_t Decoded() const { return FDecoded.size(); }

private:
    struct TEntry { std::uint32_t offset; std::uint32_t length; int ownImage; };
    const TEntry& Entry(int imageIndex) const { return FEntries[static_cast<std::size_t>(imageIndex - kSiteIconBase)]; }
    std::string FData;
    std::vector<TEntry> FEntries;
    mutable std::unordered_map<int, TIconPicture> FDecoded;  // size 0: does not decode
};

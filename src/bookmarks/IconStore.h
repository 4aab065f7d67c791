// The site icons of a browser profile's links, read from the browser's own icon store (the
// Chromium family's "Favicons", Firefox's "favicons.sqlite"), each from a private copy.
#pragma once
#include "bookmarks/ReadInputs.h"
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

class TSourceReader;
class TBookmarkNode;

namespace siteicons {

// The width a candidate picture counts with for the choice: its stored width (at most
// kMaxWidth), or for a stored 0 (unknown) the PNG's own; -1 when 'data' is not a PNG or is
// larger than a site icon may be (a side over 256 pixels, more than kMaxBytes of data), which
// is never drawn.
constexpr int kMaxWidth = 65535;
constexpr std::size_t kMaxBytes = 1024 * 1024;
int CountedWidth(std::int64_t storedWidth, std::string_view data);
// True when a picture 'width' wide is a better choice than one 'than' wide for a menu picture
// of 'size': the exact size first, then the smallest larger one, then the largest smaller one.
bool Better(int width, int than, int size);

// The address of the site icon Firefox finds by address for a page: "<scheme>://<host>/favicon.ico"
// with the page's scheme and host (its port kept, any user name dropped, the host in lower
// case). Empty when 'url' has no "<scheme>://<host>".
std::string RootIconUrl(std::string_view url);

enum class TIconStore { Chromium, Firefox };

// What one profile's icon store offers its links, read on a thread of its own from the moment
// it is made, so that copying and querying the store overlap the read of the bookmarks. A
// missing, locked, corrupt or foreign store offers nothing, and so does one whose read fails
// part-way or is stopped by *stop (not owned; it must outlive the object).
class TIconReading {
public:
    // The store is read as 'inputs' reads it (not owned; it must outlive the object).
    TIconReading(TIconStore store, const std::string& profileFolder, int size,
                 const std::atomic<bool>* stop = nullptr, const TReadInputs& inputs = SystemInputs());
    // Waits for the thread: the copy of the store is gone when it returns.
    ~TIconReading();
    TIconReading(const TIconReading&) = delete;
    TIconReading& operator=(const TIconReading&) = delete;

    // Waits for the store's read, then gives the links under 'item' tagged 'origin' the icons of
    // their exact addresses: Picture becomes the icon's picture index in the owner's table.
    // A link without a PNG candidate keeps its picture.
    void GiveTo(TSourceReader& owner, TBookmarkNode* item, int origin);

    struct TOffer;

private:
    std::unique_ptr<TOffer> FOffer;
    std::thread FThread;
};

}  // namespace siteicons

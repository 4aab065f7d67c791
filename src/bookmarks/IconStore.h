// The site icons of a browser profile's links, read from the browser's own icon store (the
// Chromium family's "Favicons", Firefox's "favicons.sqlite"), each from a private copy.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class TBookmarks;
class TMenuItem;

namespace siteicons {

// The width a candidate picture counts with for the choice: its stored width (at most
// kMaxWidth), or for a stored 0 (unknown) the PNG's own; -1 when 'data' is not a PNG, which is
// never drawn.
constexpr int kMaxWidth = 65535;
int CountedWidth(std::int64_t storedWidth, std::string_view data);
// True when a picture 'width' wide is a better choice than one 'than' wide for a menu picture
// of 'size': the exact size first, then the smallest larger one, then the largest smaller one.
bool Better(int width, int than, int size);

// The address of the site icon Firefox finds by address for a page: "<scheme>://<host>/favicon.ico"
// with the page's scheme and host (its port kept, any user name dropped, the host in lower
// case). Empty when 'url' has no "<scheme>://<host>".
std::string RootIconUrl(std::string_view url);

// Each gives the links under 'item' tagged 'origin' their icon from the profile folder's store:
// ImageIndex becomes kSiteIconBase plus the icon's number in the owner's icon table. A missing,
// locked, corrupt or foreign store, and a link without a PNG candidate, change nothing.
void ReadChromiumIcons(TBookmarks& owner, const std::string& profileFolder, TMenuItem* item, int origin);
void ReadFirefoxIcons(TBookmarks& owner, const std::string& profileFolder, TMenuItem* item, int origin);

}  // namespace siteicons

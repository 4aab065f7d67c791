// Headless stand-ins for the program's picture resources: blank pictures of the right sizes,
// so the menu's picture list fills the same way as on Windows.
#include <algorithm>
#include <iterator>

#include "platform/portable/portable.h"
#include "platform/portable/reset_parts.h"
#include "platform/resource_names.h"
#include "platform/resources.h"

namespace platform {
namespace {
std::string gMissingIcon;

Pixels Blank(int width, int height) {
    Pixels p;
    p.width = width;
    p.height = height;
    p.data.assign(static_cast<size_t>(width * height), 0u);
    return p;
}

bool KnownIcon(const std::string& name) {
    const auto& menu = resources::kMenuIcons;
    const bool known = name == resources::kMainIcon || std::find(menu.begin(), menu.end(), name) != menu.end();
    return known && name != gMissingIcon;
}
}  // namespace

// As the program's icon files: each icon at 16 and 32 pixels.
std::vector<int> IconResourceSides(const std::string& name) {
    return KnownIcon(name) ? std::vector<int>{16, 32} : std::vector<int>{};
}

bool LoadIconPixels(const std::string& name, int size, Pixels& out) {
    if (!KnownIcon(name)) return false;
    out = Blank(size, size);
    return true;
}

bool LoadBitmapPixels(const std::string& name, Pixels& out) {
    struct Strip {
        const char* name;
        int cell, cells;
    };
    static constexpr Strip kStrips[] = {
        {resources::kBookmarkStrip, resources::kStripCell, resources::kStripCells},
        {resources::kBrowserStrip, resources::kStripCell, resources::kBrowserStripCells},
        {resources::kFindStrip, resources::kStripCell, resources::kFindStripCells},
        {resources::kBookmarkStrip32, resources::kStripCell32, resources::kStripCells},
        {resources::kBrowserStrip32, resources::kStripCell32, resources::kBrowserStripCells},
        {resources::kFindStrip32, resources::kStripCell32, resources::kFindStripCells},
    };
    const auto strip =
        std::find_if(std::begin(kStrips), std::end(kStrips), [&](const Strip& s) { return name == s.name; });
    if (strip == std::end(kStrips)) return false;
    out = Blank(strip->cell * strip->cells, strip->cell);
    for (auto& px : out.data) px = 0xFFFF00FFu;  // all magenta: every cell see-through
    return true;
}
namespace portable {
void SetMissingIconPicture(const std::string& name) { gMissingIcon = name; }
void ResetResources() { gMissingIcon.clear(); }
}  // namespace portable

std::uintptr_t CreateIconFromPixels(const Pixels&) { return 0; }
}  // namespace platform

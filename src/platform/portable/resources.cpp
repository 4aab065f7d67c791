// Headless stand-ins for the program's picture resources: blank pictures of the right sizes,
// so the menu's picture list fills the same way as on Windows.
#include <set>

#include "platform/portable/portable.h"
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
}  // namespace

bool LoadIconPixels(const std::string& name, int size, Pixels& out) {
    static const std::set<std::string> icons{"INFO", "EXIT", "CLOCK", "HELP", "RELOAD", "MAINICON"};
    if (!icons.count(name) || name == gMissingIcon) return false;
    out = Blank(size, size);
    return true;
}

bool LoadBitmapPixels(const std::string& name, Pixels& out) {
    if (name != "BOOKMARKIMAGES" && name != "BROWSERIMAGES") return false;
    out = Blank(name == "BOOKMARKIMAGES" ? 112 : 32, 16);
    for (auto& px : out.data) px = 0xFFFF00FFu;  // all magenta: every cell see-through
    return true;
}
namespace portable {
void SetMissingIconPicture(const std::string& name) { gMissingIcon = name; }
}  // namespace portable

std::uintptr_t CreateIconFromPixels(const Pixels&) { return 0; }
}  // namespace platform

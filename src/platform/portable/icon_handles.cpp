// Counted icon handles of the icon resources a test made known.
#include <set>

#include "platform/icon_handles.h"
#include "platform/portable/reset_parts.h"
#include "platform/portable/tray_substitute.h"

namespace platform {
namespace {
struct Icons {
    std::set<std::string> resources;
    std::set<IconRef> live;
    IconRef next = 0x7000;
};
Icons& State() {
    static Icons icons;
    return icons;
}
IconRef NewHandle() {
    IconRef h = State().next++;
    State().live.insert(h);
    return h;
}
}  // namespace

namespace portable {
void ResetIconResources() { State().resources.clear(); }  // live handles stay with their owners
void AddIconResource(const std::string& name) { State().resources.insert(name); }
int LiveIconHandles() { return static_cast<int>(State().live.size()); }
}  // namespace portable

IconRef LoadIconResource(const std::string& name) { return State().resources.count(name) ? NewHandle() : 0; }
IconRef CopyIconHandle(IconRef icon) { return State().live.count(icon) ? NewHandle() : 0; }
void DestroyIconHandle(IconRef icon) { State().live.erase(icon); }
}  // namespace platform

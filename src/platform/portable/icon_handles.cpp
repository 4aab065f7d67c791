// Counted icon handles of the icon resources a test made known.
#include <map>
#include <set>

#include "platform/icon_handles.h"
#include "platform/portable/reset_parts.h"
#include "platform/portable/tray_substitute.h"

namespace platform {
namespace {
struct Icons {
    std::set<std::string> resources;
    std::map<IconRef, int> live;  // each with its side
    IconRef next = 0x7000;
};
Icons& State() {
    static Icons icons;
    return icons;
}
IconRef NewHandle(int side) {
    IconRef h = State().next++;
    State().live[h] = side;
    return h;
}
}  // namespace

namespace portable {
void ResetIconResources() { State().resources.clear(); }  // live handles stay with their owners
void AddIconResource(const std::string& name) { State().resources.insert(name); }
int LiveIconHandles() { return static_cast<int>(State().live.size()); }
int IconHandleSide(IconRef icon) {
    const auto found = State().live.find(icon);
    return found == State().live.end() ? 0 : found->second;
}
}  // namespace portable

IconRef LoadIconResource(const std::string& name, int size) {
    return State().resources.count(name) ? NewHandle(size) : 0;
}
IconRef CopyIconHandle(IconRef icon) {
    const auto found = State().live.find(icon);
    return found == State().live.end() ? 0 : NewHandle(found->second);
}
void DestroyIconHandle(IconRef icon) { State().live.erase(icon); }
}  // namespace platform

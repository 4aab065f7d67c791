// Resources of the headless backend: whatever tests stored.
#include <map>

#include "platform/rcdata.h"
#include "platform/portable/reset_parts.h"

namespace platform {
namespace {
std::map<std::string, std::string>& Resources() {
    static std::map<std::string, std::string> resources;
    return resources;
}
}  // namespace

bool LoadRcData(const std::string& name, std::string& data) {
    auto it = Resources().find(name);
    if (it == Resources().end()) return false;
    data = it->second;
    return true;
}

namespace portable {
void ResetRcData() { Resources().clear(); }
void SetRcData(const std::string& name, const std::string& data) {
    if (data.empty()) Resources().erase(name);
    else Resources()[name] = data;
}
}  // namespace portable
}  // namespace platform

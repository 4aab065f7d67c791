// In-memory registry: keys and value names match without regard to case, subkeys keep the
// order in which they were created.
#include <map>
#include <mutex>

#include "platform/ascii.h"
#include "platform/portable/portable.h"
#include "platform/registry.h"

namespace platform {
namespace {
struct Value { unsigned type; std::string data; };
struct Key {
    std::map<std::string, Value> values;         // by lower-cased name
    std::vector<std::string> subkeys;            // names as created
};
std::map<std::string, Key>& Store() {
    static std::map<std::string, Key> store;     // by root + "\" + lower-cased path
    return store;
}
// A reload's worker reads while the user-interface thread may write.
std::mutex gStoreLock;
std::string Normal(RootKey root, const std::string& path) {
    std::string p = ascii::Lowered(path);
    while (!p.empty() && p.back() == '\\') p.pop_back();
    while (!p.empty() && p.front() == '\\') p.erase(0, 1);
    return (root == RootKey::CurrentUser ? "hkcu\\" : "hklm\\") + p;
}
}  // namespace

struct RegistryKey::Impl { std::string id; };

RegistryKey::RegistryKey() = default;
RegistryKey::~RegistryKey() = default;
RegistryKey::RegistryKey(RegistryKey&&) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&&) noexcept = default;
bool RegistryKey::IsOpen() const { return impl != nullptr; }
void RegistryKey::Close() { impl.reset(); }

bool OpenKey(RootKey root, const std::string& path, RegistryKey& key) {
    key.Close();
    std::string id = Normal(root, path);
    std::lock_guard<std::mutex> guard(gStoreLock);
    if (Store().count(id) == 0) return false;
    key.impl = std::make_unique<RegistryKey::Impl>(RegistryKey::Impl{id});
    return true;
}

std::string ReadStringValue(const RegistryKey& key, const std::string& name) {
    if (!key.IsOpen()) return "";
    std::lock_guard<std::mutex> guard(gStoreLock);
    auto k = Store().find(key.impl->id);
    if (k == Store().end()) return "";
    auto v = k->second.values.find(ascii::Lowered(name));
    if (v == k->second.values.end()) return "";
    if (v->second.type != RegSz && v->second.type != RegExpandSz)
        throw ERegistryException("Invalid data type for '" + name + "'");
    const std::string& d = v->second.data;
    return d.substr(0, d.find('\0'));
}

std::vector<std::string> SubkeyNames(const RegistryKey& key) {
    if (!key.IsOpen()) return {};
    std::lock_guard<std::mutex> guard(gStoreLock);
    auto k = Store().find(key.impl->id);
    return k == Store().end() ? std::vector<std::string>{} : k->second.subkeys;
}

namespace {
void CreateKeyLocked(RootKey root, const std::string& path) {
    std::string parent = Normal(root, "");
    Store()[parent];
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (!part.empty()) {
            std::string id = parent + (parent.back() == '\\' ? "" : "\\") + ascii::Lowered(part);
            if (Store().count(id) == 0) {
                Store()[id];
                Store()[parent].subkeys.push_back(part);
            }
            parent = id;
        }
        start = end + 1;
    }
}
}  // namespace

namespace portable {
void ClearRegistry() {
    std::lock_guard<std::mutex> guard(gStoreLock);
    Store().clear();
}

void CreateKey(RootKey root, const std::string& path) {
    std::lock_guard<std::mutex> guard(gStoreLock);
    CreateKeyLocked(root, path);
}

void SetValue(RootKey root, const std::string& path, const std::string& name, unsigned type,
              const std::string& data) {
    std::lock_guard<std::mutex> guard(gStoreLock);
    CreateKeyLocked(root, path);
    Store()[Normal(root, path)].values[ascii::Lowered(name)] = Value{type, data};
}
}  // namespace portable
}  // namespace platform

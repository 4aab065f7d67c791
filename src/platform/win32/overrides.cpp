// The override layer of the Win32 backend: an in-memory set of keys, a Windows directory and
// two metrics that the backend consults before the system.
#include <map>
#include <optional>

#include "platform/ascii.h"
#include "platform/overrides.h"
#include "platform/win32/overlay.h"

namespace platform {
namespace {
struct Key {
    std::string name;                            // last element, as given
    std::map<std::string, std::string> values;   // by lower-cased name
};
struct Layer {
    std::map<std::string, Key> keys;             // by id: root + "\" + lower-cased path
    std::vector<std::string> order;              // ids in creation order
    std::optional<std::string> windowsDir;
    std::optional<int> menuRow, screenHeight;
};
Layer& State() {
    static Layer layer;
    return layer;
}

// Case and stray backslashes at either end do not make another key, as in the registry.
std::string Trimmed(const std::string& path) {
    size_t b = 0, e = path.size();
    while (b < e && path[b] == '\\') ++b;
    while (e > b && path[e - 1] == '\\') --e;
    return path.substr(b, e - b);
}
std::string Id(RootKey root, const std::string& path) {
    return (root == RootKey::CurrentUser ? "hkcu\\" : "hklm\\") + ascii::Lowered(Trimmed(path));
}
Key& Make(RootKey root, const std::string& path) {
    const std::string id = Id(root, path);
    auto it = State().keys.find(id);
    if (it != State().keys.end()) return it->second;
    const std::string trimmed = Trimmed(path);
    State().order.push_back(id);
    return State().keys[id] = Key{trimmed.substr(trimmed.find_last_of('\\') + 1), {}};
}
}  // namespace

namespace overrides {
void SetRegistryString(RootKey root, const std::string& key, const std::string& name,
                       const std::string& value) {
    Make(root, key).values[ascii::Lowered(name)] = value;
}
void CreateRegistryKey(RootKey root, const std::string& key) { Make(root, key); }
void SetWindowsDirectory(const std::string& dir) { State().windowsDir = dir; }
void SetMenuRowHeight(int height) { State().menuRow = height; }
void SetFullScreenClientHeight(int height) { State().screenHeight = height; }
void Clear() { State() = Layer{}; }
}  // namespace overrides

namespace overlay {
bool FindKey(RootKey root, const std::string& path, std::string& id) {
    id = Id(root, path);
    return State().keys.count(id) != 0;
}
std::string ReadString(const std::string& id, const std::string& name) {
    auto k = State().keys.find(id);
    if (k == State().keys.end()) return "";
    auto v = k->second.values.find(ascii::Lowered(name));
    return v == k->second.values.end() ? "" : v->second.substr(0, v->second.find('\0'));
}
std::vector<std::string> Subkeys(const std::string& id) {
    std::vector<std::string> names;
    const std::string prefix = id + "\\";
    for (const std::string& other : State().order) {
        if (other.size() <= prefix.size() || other.compare(0, prefix.size(), prefix) != 0) continue;
        if (other.find('\\', prefix.size()) != std::string::npos) continue;  // not directly below
        names.push_back(State().keys[other].name);
    }
    return names;
}
bool WindowsDirectory(std::string& dir) {
    if (!State().windowsDir) return false;
    dir = *State().windowsDir;
    return true;
}
bool MenuRowHeight(int& height) {
    if (!State().menuRow) return false;
    height = *State().menuRow;
    return true;
}
bool FullScreenClientHeight(int& height) {
    if (!State().screenHeight) return false;
    height = *State().screenHeight;
    return true;
}
}  // namespace overlay
}  // namespace platform

// In-memory registry: keys and value names match without regard to case, subkeys keep the
// order in which they were created. It stands for a 64-bit system's: HKLM\Software and the keys
// below it are kept once per view, every other key is one for both, as Windows shares them.
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/ascii.h"
#include "platform/portable/portable.h"
#include "platform/registry.h"

extern char** environ;

namespace platform {
namespace {
struct Value { unsigned type; std::string data; };
struct Key {
    std::map<std::string, Value> values;         // by lower-cased name
    std::vector<std::string> subkeys;            // names as created
};
std::map<std::string, Key>& Store() {
    static std::map<std::string, Key> store;     // by store + "\" + lower-cased path
    return store;
}
// A reload's worker reads while the user-interface thread may write.
std::mutex gStoreLock;

std::string Trimmed(const std::string& path) {
    std::string p = path;
    while (!p.empty() && p.back() == '\\') p.pop_back();
    while (!p.empty() && p.front() == '\\') p.erase(0, 1);
    return p;
}
// 'path' trimmed and lower-cased; "" for the root itself.
std::string Normal(RootKey root, const std::string& path, RegistryView view) {
    const std::string p = ascii::Lowered(Trimmed(path));
    const bool perView = root == RootKey::LocalMachine && (p == "software" || p.rfind("software\\", 0) == 0);
    const char* store = root == RootKey::CurrentUser ? "hkcu\\"
                        : perView && view == RegistryView::Bits64 ? "hklm64\\"
                                                                  : "hklm\\";
    return store + p;
}

// The variable 'name' of this process's environment, in any letter case as on Windows; false
// when it is not set.
bool FindVariable(const std::string& name, std::string& value) {
    if (const char* exact = std::getenv(name.c_str())) {
        value = exact;
        return true;
    }
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text = *entry;
        const size_t eq = text.find('=');
        if (eq != std::string::npos && ascii::EqualNoCase(text.substr(0, eq), name)) {
            value = text.substr(eq + 1);
            return true;
        }
    }
    return false;
}

// As ExpandEnvironmentStrings: %NAME% by its value; one that is not set is kept whole, both
// signs with it.
std::string Expanded(const std::string& text) {
    std::string out, value;
    size_t at = 0;
    for (;;) {
        const size_t open = text.find('%', at);
        const size_t close = open == std::string::npos ? open : text.find('%', open + 1);
        if (close == std::string::npos) return out + text.substr(at);
        out.append(text, at, open - at);
        const std::string name = text.substr(open + 1, close - open - 1);
        if (!name.empty() && FindVariable(name, value)) {
            out += value;
            at = close + 1;
        } else {
            out.append(text, open, close + 1 - open);
            at = close + 1;
        }
    }
}
}  // namespace

struct RegistryKey::Impl { std::string id; };

RegistryKey::RegistryKey() = default;
RegistryKey::~RegistryKey() = default;
RegistryKey::RegistryKey(RegistryKey&&) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&&) noexcept = default;
bool RegistryKey::IsOpen() const { return impl != nullptr; }
void RegistryKey::Close() { impl.reset(); }

bool OpenKey(RootKey root, const std::string& path, RegistryKey& key, RegistryView view) {
    key.Close();
    std::string id = Normal(root, path, view);
    std::lock_guard<std::mutex> guard(gStoreLock);
    if (Store().count(id) == 0) return false;
    key.impl = std::make_unique<RegistryKey::Impl>(RegistryKey::Impl{id});
    return true;
}

std::string ReadStringValue(const RegistryKey& key, const std::string& name) {
    if (!key.IsOpen()) return "";
    Value value;
    {
        std::lock_guard<std::mutex> guard(gStoreLock);
        auto k = Store().find(key.impl->id);
        if (k == Store().end()) return "";
        auto v = k->second.values.find(ascii::Lowered(name));
        if (v == k->second.values.end()) return "";
        value = v->second;
    }
    if (value.type != RegSz && value.type != RegExpandSz)
        throw ERegistryException("Invalid data type for '" + name + "'");
    std::string text = value.data.substr(0, value.data.find('\0'));
    return value.type == RegExpandSz ? Expanded(text) : text;
}

bool ReadDwordValue(const RegistryKey& key, const std::string& name, std::uint32_t& value) {
    if (!key.IsOpen()) return false;
    std::lock_guard<std::mutex> guard(gStoreLock);
    auto k = Store().find(key.impl->id);
    if (k == Store().end()) return false;
    auto v = k->second.values.find(ascii::Lowered(name));
    if (v == k->second.values.end() || v->second.type != RegDword || v->second.data.size() != 4) return false;
    // Stored as Windows keeps it: little-endian.
    const auto* b = reinterpret_cast<const unsigned char*>(v->second.data.data());
    value = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
}

std::vector<std::string> SubkeyNames(const RegistryKey& key) {
    if (!key.IsOpen()) return {};
    std::lock_guard<std::mutex> guard(gStoreLock);
    auto k = Store().find(key.impl->id);
    return k == Store().end() ? std::vector<std::string>{} : k->second.subkeys;
}

namespace {
// Makes the key and every parent missing; a name already listed under its parent (the one
// HKLM\Software of both views) is listed once.
void CreateKeyLocked(RootKey root, const std::string& path, RegistryView view) {
    const std::string trimmed = Trimmed(path);
    std::string parent = Normal(root, "", view), sofar;
    Store()[parent];
    size_t start = 0;
    while (start <= trimmed.size()) {
        size_t end = trimmed.find('\\', start);
        if (end == std::string::npos) end = trimmed.size();
        const std::string part = trimmed.substr(start, end - start);
        if (!part.empty()) {
            sofar += (sofar.empty() ? "" : "\\") + part;
            const std::string id = Normal(root, sofar, view);
            if (Store().count(id) == 0) {
                Store()[id];
                std::vector<std::string>& listed = Store()[parent].subkeys;
                bool known = false;
                for (const std::string& name : listed) known = known || ascii::EqualNoCase(name, part);
                if (!known) listed.push_back(part);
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

void CreateKey(RootKey root, const std::string& path, RegistryView view) {
    std::lock_guard<std::mutex> guard(gStoreLock);
    CreateKeyLocked(root, path, view);
}

void SetValue(RootKey root, const std::string& path, const std::string& name, unsigned type,
              const std::string& data, RegistryView view) {
    std::lock_guard<std::mutex> guard(gStoreLock);
    CreateKeyLocked(root, path, view);
    Store()[Normal(root, path, view)].values[ascii::Lowered(name)] = Value{type, data};
}

void DeleteValue(RootKey root, const std::string& path, const std::string& name, RegistryView view) {
    std::lock_guard<std::mutex> guard(gStoreLock);
    auto k = Store().find(Normal(root, path, view));
    if (k != Store().end()) k->second.values.erase(ascii::Lowered(name));
}
}  // namespace portable
}  // namespace platform

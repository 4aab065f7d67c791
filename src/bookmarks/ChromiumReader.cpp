// Chromium-family reader: the "Bookmarks" files of the profiles of Chrome, Edge, Brave, Vivaldi,
// Chromium and Opera, one top item per browser that has any.
#include "bookmarks/ChromiumReader.h"

#include <memory>
#include <utility>

#include <rapidjson/document.h>

#include "bookmarks/Bookmarks.h"
#include "bookmarks/IconStore.h"
#include "framework/ShellFolders.h"
#include "bookmarks/StoreMenu.h"
#include "bookmarks/TextDecoding.h"
#include "platform/platform.h"

namespace chromium {
namespace {
using rapidjson::Value;
// Iterative parsing keeps a hostile file's nesting off the call stack; the document's pool
// allocator frees the whole tree without walking it.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;

const Value* Member(const Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

std::string_view StringMember(const Value& object, const char* name) {
    const Value* v = Member(object, name);
    if (!v || !v->IsString()) return {};
    return {v->GetString(), v->GetStringLength()};
}

// The entries of one root, walked with an explicit stack of folders.
void BuildRoot(TStoreMenu& menu, const Value& children) {
    std::vector<std::pair<const Value*, rapidjson::SizeType>> stack{{&children, 0}};
    while (!stack.empty()) {
        auto& [array, next] = stack.back();
        if (next >= array->Size()) {
            stack.pop_back();
            menu.CloseFolder();  // the last one closes the root itself
            continue;
        }
        const Value& node = (*array)[next++];
        const std::string_view type = StringMember(node, "type");
        if (type == "folder") {
            menu.OpenFolder(StringMember(node, "name"));
            const Value* sub = Member(node, "children");
            if (sub && sub->IsArray())
                stack.emplace_back(sub, 0);
            else
                menu.CloseFolder();
        } else if (type == "url") {
            menu.AddLink(StringMember(node, "name"), StringMember(node, "url"));
        }
    }
}
}  // namespace

std::vector<Profile> ParseLocalState(std::string_view text) {
    std::vector<Profile> profiles;
    rapidjson::Document doc;
    doc.Parse<kParseFlags>(text.data(), text.size());
    const Value* profile = doc.HasParseError() ? nullptr : Member(doc, "profile");
    const Value* cache = profile ? Member(*profile, "info_cache") : nullptr;
    if (cache && cache->IsObject()) {
        auto add = [&](const Value& key) {
            auto entry = cache->FindMember(key);
            if (entry == cache->MemberEnd()) return;  // listed in the order, but not known
            // A profile is a folder of its own in the user-data folder: a name that climbs out
            // or goes below, or one listed twice, is no profile.
            std::string folder(key.GetString(), key.GetStringLength());
            if (folder.empty() || folder == "." || folder == ".." ||
                folder.find_first_of("\\/") != std::string::npos || folder.find('\0') != std::string::npos)
                return;
            for (const Profile& known : profiles)
                if (known.folder == folder) return;
            const std::string_view name = StringMember(entry->value, "name");
            profiles.push_back({std::move(folder), ToProcessText(name, TextEncoding::Utf8)});
        };
        const Value* order = Member(*profile, "profiles_order");
        if (order && order->IsArray()) {
            for (const Value& key : order->GetArray())
                if (key.IsString()) add(key);
        } else {
            for (const auto& member : cache->GetObject()) add(member.name);
        }
    }
    if (profiles.empty()) profiles.push_back({"Default", "Default"});
    return profiles;
}

struct TBookmarksFile::Impl {
    std::string text;  // parsed in place: the document's strings point into it
    rapidjson::Document doc;
    const Value* roots = nullptr;
};

TBookmarksFile::TBookmarksFile(std::string text) : FImpl(new Impl) {
    FImpl->text = std::move(text);
    FImpl->doc.ParseInsitu<kParseFlags>(FImpl->text.data());
    if (FImpl->doc.HasParseError()) return;
    const Value* roots = Member(FImpl->doc, "roots");
    if (roots && roots->IsObject()) FImpl->roots = roots;
}

TBookmarksFile::~TBookmarksFile() { delete FImpl; }

bool TBookmarksFile::Valid() const { return FImpl->roots != nullptr; }

void TBookmarksFile::BuildMenu(TBookmarks& owner, TMenuItem* item, int origin) const {
    if (!FImpl->roots) return;
    TStoreMenu menu(owner, item, owner.ChromiumFolderImage, owner.ChromiumLinkImage, origin);
    // The keys decide which roots are read, never their (translated) names.
    for (const char* key : {"bookmark_bar", "other", "synced"}) {
        const Value* root = Member(*FImpl->roots, key);
        const Value* children = root ? Member(*root, "children") : nullptr;
        if (!children || !children->IsArray() || children->Empty()) continue;  // an empty root leaves no item
        menu.OpenFolder(StringMember(*root, "name"));
        BuildRoot(menu, *children);
    }
}

}  // namespace chromium

namespace {
struct Browser {
    TBrowserKind kind;
    const char* caption;
    bool roaming;            // under "AppData" rather than "Local AppData"
    const char* userData;    // path elements separated by '|'
    bool hasLocalState;      // false: the folder itself is the one profile
};
constexpr Browser kBrowsers[] = {
    {TBrowserKind::Chrome, "Google Chrome", false, "Google|Chrome|User Data", true},
    {TBrowserKind::Edge, "Microsoft Edge", false, "Microsoft|Edge|User Data", true},
    {TBrowserKind::Brave, "Brave", false, "BraveSoftware|Brave-Browser|User Data", true},
    {TBrowserKind::Vivaldi, "Vivaldi", false, "Vivaldi|User Data", true},
    {TBrowserKind::Chromium, "Chromium", false, "Chromium|User Data", true},
    {TBrowserKind::Opera, "Opera", true, "Opera Software|Opera Stable", false},
};
}  // namespace

void TBookmarks::ReadChromiumBookmarks() {
    if (!ReadChromium) return;
    // The status is set once a browser's folder is found: without any, the signals stay those
    // of the original sources.
    bool started = false;
    const std::string local = ShellFolder("Local AppData"), roaming = ShellFolder("AppData");
    for (const Browser& browser : kBrowsers) {
        const std::string& base = browser.roaming ? roaming : local;
        if (base.empty()) continue;
        const std::string userData = JoinPath(base, browser.userData);
        if (!platform::DirectoryExists(userData)) continue;
        if (!started) SetStatus("Chromium Bookmarks:");
        started = true;

        // Each readable profile with its parsed "Bookmarks" and the reading of its icons.
        struct Found {
            chromium::Profile profile;
            std::unique_ptr<chromium::TBookmarksFile> file;
            std::unique_ptr<siteicons::TIconReading> icons;
        };
        std::vector<Found> found;
        std::vector<chromium::Profile> profiles;
        if (browser.hasLocalState) {
            WatchFile(userData + platform::kPathDelim + "Local State");
            std::string text;
            if (!platform::ReadWholeFile(userData + platform::kPathDelim + "Local State", text)) text.clear();
            profiles = chromium::ParseLocalState(text);
        } else {
            profiles.push_back({std::string(), browser.caption});
        }
        for (chromium::Profile& profile : profiles) {
            std::string path = userData;
            if (!profile.folder.empty()) path += platform::kPathDelim + profile.folder;
            const std::string bookmarks = path + platform::kPathDelim + "Bookmarks";
            // The icon store is read meanwhile; a change of it alone is not watched, as the
            // browsers write it at every visit. A profile without bookmarks is not worth its icons.
            auto icons = ReadFavicons && platform::FileExists(bookmarks)
                             ? std::make_unique<siteicons::TIconReading>(siteicons::TIconStore::Chromium, path,
                                                                         SiteIconSize)
                             : nullptr;
            std::string text;
            WatchFile(bookmarks);
            if (!platform::ReadWholeFile(bookmarks, text)) {
                if (platform::FileExists(bookmarks)) ReadIncomplete = true;
                continue;
            }
            auto file = std::make_unique<chromium::TBookmarksFile>(std::move(text));
            if (file->Valid()) found.push_back({std::move(profile), std::move(file), std::move(icons)});
        }
        if (found.empty()) continue;

        std::vector<std::string> names;
        for (const Found& entry : found) names.push_back(entry.profile.displayName);
        AddStoreTopItem(*this, browser.caption, ChromiumFolderImage, names,
                        [&](size_t i, TMenuItem* item) {
                            const int origin = AddOrigin({browser.kind, found[i].profile.folder});
                            found[i].file->BuildMenu(*this, item, origin);
                            if (found[i].icons) found[i].icons->GiveTo(*this, item, origin);
                        });
    }
}

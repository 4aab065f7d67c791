// Chromium-family reader: the "Bookmarks" files of the profiles of each Chromium-family row of
// the source table, one top item per browser that has any.
#include "bookmarks/ChromiumReader.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>

#include <rapidjson/document.h>

#include "bookmarks/SourceReader.h"
#include "bookmarks/FolderSet.h"
#include "bookmarks/ChromiumUsage.h"
#include "bookmarks/IconStore.h"
#include "bookmarks/BrowserOrigin.h"
#include "bookmarks/ShellFolders.h"
#include "bookmarks/StoreMenu.h"
#include "bookmarks/TextDecoding.h"
#include "platform/platform.h"

namespace chromium {
namespace {
// RapidJSON's own allocator gives back nullptr when the memory runs out, and the parser would
// then write through it; this one raises std::bad_alloc, which the readers catch.
struct TThrowingAllocator {
    static const bool kNeedFree = true;
    void* Malloc(size_t size) {
        if (size == 0) return nullptr;
        void* p = std::malloc(size);
        if (!p) throw std::bad_alloc();
        return p;
    }
    void* Realloc(void* original, size_t, size_t size) {
        if (size == 0) {
            std::free(original);
            return nullptr;
        }
        void* p = std::realloc(original, size);
        if (!p) throw std::bad_alloc();  // 'original' stays with its owner, which frees it
        return p;
    }
    static void Free(void* p) { std::free(p); }
    bool operator==(const TThrowingAllocator&) const { return true; }
    bool operator!=(const TThrowingAllocator&) const { return false; }
};
using TDocument = rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<TThrowingAllocator>,
                                             TThrowingAllocator>;
using Value = TDocument::ValueType;
// Iterative parsing keeps a hostile file's nesting off the call stack; the document's pool
// allocator frees the whole tree without walking it.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;

std::string_view View(const Value& string) { return {string.GetString(), string.GetStringLength()}; }

const Value* Member(const Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

std::string_view StringMember(const Value& object, const char* name) {
    const Value* v = Member(object, name);
    if (!v || !v->IsString()) return {};
    return View(*v);
}

// The members of a tree node that the menu is made from, each the first of its name as Member
// finds it, in one pass over the node's members instead of a search for each.
struct TNodeMembers {
    std::string_view type, name, url;
    const Value* children = nullptr;
    const Value* meta = nullptr;
    explicit TNodeMembers(const Value& node) {
        if (!node.IsObject()) return;
        bool seenType = false, seenName = false, seenUrl = false;
        auto text = [](const Value& v, bool& seen, std::string_view& to) {
            if (seen) return;
            seen = true;
            if (v.IsString()) to = View(v);
        };
        for (const auto& member : node.GetObject()) {
            const std::string_view key = View(member.name);
            if (key == "type") text(member.value, seenType, type);
            else if (key == "name") text(member.value, seenName, name);
            else if (key == "url") text(member.value, seenUrl, url);
            else if (key == "children") { if (!children) children = &member.value; }
            else if (key == "meta_info") { if (!meta) meta = &member.value; }
        }
    }
};

// Vivaldi keeps a bookmark's nickname, which its address field takes as a keyword, in the node's
// "meta_info" under "Nickname" (so Vivaldi's own files have it). A link the menu leaves out
// offers none.
void AddNickname(TKeywords& keywords, const TNodeMembers& node, const TBookmarkNode& link, int origin) {
    const std::string_view nickname = node.meta ? StringMember(*node.meta, "Nickname") : std::string_view();
    if (nickname.empty()) return;
    const std::string_view name = node.name;
    keywords.Add({ToProcessText(nickname, TextEncoding::Utf8), ToProcessText(name.empty() ? nickname : name, TextEncoding::Utf8),
                  std::string(link.Address()), origin, TKeywordKind::Firefox});
}

// The entries of one root, walked with an explicit stack of folders; the links' nicknames go to
// 'keywords' where it is given.
void BuildRoot(TStoreMenu& menu, const Value& children, TKeywords* keywords, int origin) {
    std::vector<std::pair<const Value*, rapidjson::SizeType>> stack{{&children, 0}};
    while (!stack.empty()) {
        auto& [array, next] = stack.back();
        if (next >= array->Size()) {
            stack.pop_back();
            menu.CloseFolder();  // the last one closes the root itself
            continue;
        }
        const TNodeMembers node((*array)[next++]);
        if (node.type == "folder") {
            menu.OpenFolder(node.name);
            if (node.children && node.children->IsArray())
                stack.emplace_back(node.children, 0);
            else
                menu.CloseFolder();
        } else if (node.type == "url") {
            const TBookmarkNode* link = menu.AddLink(node.name, node.url);
            if (link && keywords) AddNickname(*keywords, node, *link, origin);
        }
    }
}
}  // namespace

std::vector<Profile> ParseLocalState(std::string_view text) {
    bool parsed = false;
    return ParseLocalState(text, parsed);
}

std::vector<Profile> ParseLocalState(std::string_view text, bool& parsed) {
    std::vector<Profile> profiles;
    parsed = false;
    try {
        TDocument doc;
        doc.Parse<kParseFlags>(text.data(), text.size());
        parsed = !doc.HasParseError();
        const Value* profile = parsed ? Member(doc, "profile") : nullptr;
        const Value* cache = profile ? Member(*profile, "info_cache") : nullptr;
        if (cache && cache->IsObject()) {
            // Each name's first member, as a search of the object would find it: one search per
            // name of a long order would take time in the square of the file's size.
            std::unordered_map<std::string_view, const Value*> known;
            for (const auto& member : cache->GetObject()) known.emplace(View(member.name), &member.value);
            TFolderSet seen;
            auto add = [&](const Value& key) {
                const std::string_view folder = View(key);
                auto entry = known.find(folder);
                if (entry == known.end()) return;  // listed in the order, but not known
                if (!ProfileFolderIsUsable(folder) || !seen.Add(folder)) return;
                profiles.push_back({std::string(folder), ToProcessText(StringMember(*entry->second, "name"), TextEncoding::Utf8)});
            };
            const Value* order = Member(*profile, "profiles_order");
            if (order && order->IsArray()) {
                for (const Value& key : order->GetArray())
                    if (key.IsString()) add(key);
            } else {
                for (const auto& member : cache->GetObject()) add(member.name);
            }
        }
    } catch (const std::bad_alloc&) {
        parsed = false;
        profiles.clear();
    }
    if (profiles.empty()) profiles.push_back({"Default", "Default"});
    return profiles;
}

struct TBookmarksFile::Impl {
    std::string text;  // parsed in place: the document's strings point into it
    TDocument doc;
    bool parsed = false;
    const Value* roots = nullptr;
};

TBookmarksFile::TBookmarksFile(std::string text) {
    auto impl = std::make_unique<Impl>();
    impl->text = std::move(text);
    impl->doc.ParseInsitu<kParseFlags>(impl->text.data());
    impl->parsed = !impl->doc.HasParseError();
    const Value* roots = impl->parsed ? Member(impl->doc, "roots") : nullptr;
    if (roots && roots->IsObject()) impl->roots = roots;
    FImpl = impl.release();
}

TBookmarksFile::~TBookmarksFile() { delete FImpl; }

bool TBookmarksFile::Parsed() const { return FImpl->parsed; }

bool TBookmarksFile::Valid() const { return FImpl->roots != nullptr; }

namespace {
// The roots read, in the order they are read: the keys decide, never their (translated) names.
constexpr const char* kRootKeys[] = {"bookmark_bar", "other", "synced"};

const Value* RootChildren(const Value& roots, const char* key) {
    const Value* root = Member(roots, key);
    const Value* children = root ? Member(*root, "children") : nullptr;
    return children && children->IsArray() && !children->Empty() ? children : nullptr;
}
}  // namespace

bool TBookmarksFile::HoldsLinks() const {
    if (!FImpl->roots) return false;
    for (const char* key : kRootKeys)
        if (RootChildren(*FImpl->roots, key)) return true;
    return false;
}

void TBookmarksFile::AddRoots(TStoreMenu& menu, TKeywords* keywords, int origin) const {
    if (!FImpl->roots) return;
    for (const char* key : kRootKeys) {
        const Value* children = RootChildren(*FImpl->roots, key);
        if (!children) continue;  // an empty root leaves no item
        menu.OpenFolder(StringMember(*Member(*FImpl->roots, key), "name"));
        BuildRoot(menu, *children, keywords, origin);
    }
}

void TBookmarksFile::BuildMenu(TSourceReader& owner, TBookmarkNode* item, int origin) const {
    TStoreMenu menu(owner, item, owner.Options.ChromiumFolderImage, owner.Options.ChromiumLinkImage, origin);
    AddRoots(menu, origin == 0 ? nullptr : &owner.Tree.Figures().Keywords, origin);
}

void BuildProfileMenu(TSourceReader& owner, TBookmarkNode* item, const TProfileStores& stores, int origin) {
    TStoreMenu menu(owner, item, owner.Options.ChromiumFolderImage, owner.Options.ChromiumLinkImage, origin);
    const bool inAccount = stores.InAccount(), onDevice = stores.OnDevice();
    TKeywords* keywords = origin == 0 ? nullptr : &owner.Tree.Figures().Keywords;
    if (inAccount) stores.account->AddRoots(menu, keywords, origin);
    if (inAccount && onDevice) menu.OpenFolder(kDeviceOnlyCaption);
    if (onDevice) stores.local->AddRoots(menu, keywords, origin);
    if (!inAccount && !onDevice && stores.encrypted) menu.AddNote(kEncryptedCaption);
}

TStoreRead ReadBookmarksFile(const std::string& path, std::shared_ptr<const TBookmarksFile>& file,
                             const TReadInputs& inputs) {
    file.reset();
    try {
        std::string text;
        if (!inputs.ReadWholeFile(path, text)) return inputs.FileExists(path) ? TStoreRead::Failed : TStoreRead::Absent;
        auto parsed = std::make_shared<const TBookmarksFile>(std::move(text));
        if (!parsed->Parsed()) return TStoreRead::Failed;
        file = std::move(parsed);
        return TStoreRead::Fresh;
    } catch (const std::bad_alloc&) {
        return TStoreRead::Failed;
    }
}

TStoreRead ReadLocalState(const std::string& path, std::vector<Profile>& profiles, const TReadInputs& inputs) {
    std::string text;
    bool read = false, parsed = false;
    try {
        read = inputs.ReadWholeFile(path, text);
    } catch (const std::bad_alloc&) {
        text.clear();
    }
    profiles = ParseLocalState(read ? std::string_view(text) : std::string_view(), parsed);
    if (read) return parsed ? TStoreRead::Fresh : TStoreRead::Failed;
    return inputs.FileExists(path) ? TStoreRead::Failed : TStoreRead::Absent;
}

namespace {
// What a cache serves for the file at 'path', read now with 'read': the fresh content, kept for
// later; else, when the file is there but failed, the content that last read well.
template <class Entries, class Content>
TStoreRead ServeLastGood(Entries& entries, const std::string& path, TStoreRead read, Content& content) {
    if (read == TStoreRead::Absent) entries.erase(path);
    if (read == TStoreRead::Fresh) entries[path] = {content, true};
    if (read != TStoreRead::Failed) return read;
    auto it = entries.find(path);
    if (it == entries.end()) return TStoreRead::Failed;
    it->second.used = true;
    content = it->second.content;
    return TStoreRead::Previous;
}
}  // namespace

TStoreRead TBookmarksCache::ReadBookmarks(const std::string& path, std::shared_ptr<const TBookmarksFile>& file,
                                          const TReadInputs& inputs) {
    return ServeLastGood(FFiles, path, ReadBookmarksFile(path, file, inputs), file);
}

TStoreRead TBookmarksCache::ReadLocalState(const std::string& path, std::vector<Profile>& profiles,
                                           const TReadInputs& inputs) {
    return ServeLastGood(FStates, path, chromium::ReadLocalState(path, profiles, inputs), profiles);
}

void TBookmarksCache::BeginRead() {
    for (auto& [path, entry] : FFiles) entry.used = false;
    for (auto& [path, entry] : FStates) entry.used = false;
    FReading = true;
}

void TBookmarksCache::EndRead() {
    if (!FReading) return;
    FReading = false;
    std::erase_if(FFiles, [](const auto& item) { return !item.second.used; });
    std::erase_if(FStates, [](const auto& item) { return !item.second.used; });
}

void TBookmarksCache::Clear() {
    FFiles.clear();
    FStates.clear();
}

}  // namespace chromium

namespace {
// A folder's own name: what tells one of a row's several one-profile folders from the others.
std::string LastElement(std::string_view path) {
    const size_t cut = path.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// Whether the row's folder is itself the one profile. A store the user named tells by its files:
// a profile folder holds a bookmarks file and no "Local State".
bool IsOneProfile(const TSourceRow& row, const std::string& folder, const TReadInputs& inputs) {
    if (row.Root != TDataRoot::Given) return row.OneProfileFolder;
    return !inputs.FileExists(JoinPath(folder, "Local State")) &&
           (inputs.FileExists(JoinPath(folder, chromium::kBookmarksFile)) ||
            inputs.FileExists(JoinPath(folder, chromium::kAccountBookmarksFile)));
}

// Where a link of 'profile' (a folder name; empty: the folder is the profile) opens. A store the
// user named is the user-data folder the browser is told, or, when it is one profile, its parent.
TBrowserOrigin LinkOrigin(const TSourceRow& row, const std::string& folder, const std::string& profile) {
    TBrowserOrigin origin{&row, profile, {}};
    if (row.Root != TDataRoot::Given) return origin;
    origin.UserData = folder;
    if (profile.empty()) {
        origin.Profile = LastElement(folder);
        origin.UserData = ParentFolder(folder);
    }
    return origin;
}

// Each readable profile of a row with its stores and the reading of its icons.
struct TChromiumFound {
    std::string path;  // the profile's folder
    chromium::Profile profile;
    chromium::TProfileStores stores;
    std::unique_ptr<siteicons::TIconReading> icons;
    std::unique_ptr<chromium::TUsageReading> usage;
};

// Reads the plain store 'path' into 'file', as the live reload's cache serves it where there is
// one; false when it is there but cannot be read and nothing read before stands in for it.
bool ReadPlainStore(TSourceReader& owner, const std::string& path, std::shared_ptr<const chromium::TBookmarksFile>& file) {
    owner.WatchFile(path);
    const TStoreRead read = owner.Options.ChromiumCache ? owner.Options.ChromiumCache->ReadBookmarks(path, file, owner.Inputs)
                                                        : chromium::ReadBookmarksFile(path, file, owner.Inputs);
    owner.Outcome.CountStoreRead(read, path);
    return read != TStoreRead::Failed;
}

// Whether the profile keeps its bookmarks where only the browser can read them. Asked only when
// no plain store holds a link, so the encrypted files, rewritten with the plain ones, are
// watched only while they decide what the profile shows.
bool KeepsEncrypted(TSourceReader& owner, const std::string& profilePath) {
    bool any = false;
    for (const char* name : chromium::kEncryptedFiles) {
        const platform::FileStamp stamp = owner.WatchFile(profilePath + platform::kPathDelim + name);
        any = any || (stamp.exists && stamp.size > 0);
    }
    return any;
}

void ReadProfiles(TSourceReader& owner, const std::string& userData, std::vector<chromium::Profile>& profiles,
                  std::vector<TChromiumFound>& found) {
    for (chromium::Profile& profile : profiles) {
        owner.Tree.ThrowIfStopped();
        std::string path = userData;
        if (!profile.folder.empty()) path += platform::kPathDelim + profile.folder;
        const std::string local = path + platform::kPathDelim + chromium::kBookmarksFile;
        const std::string account = path + platform::kPathDelim + chromium::kAccountBookmarksFile;
        // The icon store is read meanwhile; a change of it alone is not watched, as the
        // browsers write it at every visit. A profile without bookmarks is not worth its icons.
        const bool plain = owner.Inputs.FileExists(local) || owner.Inputs.FileExists(account);
        auto icons = owner.Options.ReadFavicons && plain
                         ? std::make_unique<siteicons::TIconReading>(siteicons::TIconStore::Chromium, path,
                                                                     owner.Options.SiteIconSize, owner.Tree.StopFlag,
                                                                     owner.Inputs)
                         : nullptr;
        // The figures likewise; History is rewritten at every visit and is not watched either,
        // and is copied only once the profile's bookmarks are read.
        auto usage = plain ? std::make_unique<chromium::TUsageReading>(path, owner.Options.UsageCache, owner.Options.UsageFresh,
                                                                       owner.Tree.StopFlag, owner.Inputs,
                                                                       owner.Options.LateScores, owner.Options.ScoresAt)
                           : nullptr;
        chromium::TProfileStores stores;
        // Both files are read, so that both are watched; a profile shown with one of them
        // missing would change its shape when the other comes back.
        const bool readLocal = ReadPlainStore(owner, local, stores.local);
        const bool readAccount = ReadPlainStore(owner, account, stores.account);
        if (!readLocal || !readAccount) continue;
        stores.encrypted = !stores.InAccount() && !stores.OnDevice() && KeepsEncrypted(owner, path);
        if (!stores.Shows()) continue;  // the figures go unread with the reading
        if (usage) usage->BookmarksRead();
        found.push_back({path, std::move(profile), std::move(stores), std::move(icons), std::move(usage)});
    }
}
}  // namespace

void TSourceReader::ReadChromiumBookmarks() {
    TFolderSet seen;
    for (const TSourceRow& row : SourceRows())
        if (row.Family == TSourceFamily::Chromium) ReadChromiumRow(row, seen);
}

void TSourceReader::ReadChromiumRow(const TSourceRow& row, TFolderSet& seen) {
    if (!Options.SwitchedOn(row.Switch)) return;
    const std::vector<std::string> folders = DataFolderPaths(row, DataBase(row));
    std::vector<TChromiumFound> found;
    for (const std::string& userData : folders) {
        // A folder that another row has read already is shown once, under that row.
        if (!Inputs.DirectoryExists(userData) || !seen.Add(userData)) continue;
        // The status is set once a browser's folder is found: without any, the signals stay
        // those of the original sources.
        Progress.SourceBegins(row.Progress, "Chromium Bookmarks:");
        std::vector<chromium::Profile> profiles;
        if (!IsOneProfile(row, userData, Inputs)) {
            const std::string localState = userData + platform::kPathDelim + "Local State";
            WatchFile(localState);
            Outcome.CountStoreRead(Options.ChromiumCache ? Options.ChromiumCache->ReadLocalState(localState, profiles, Inputs)
                                         : chromium::ReadLocalState(localState, profiles, Inputs),
                           localState);
        } else {
            // Several folders of one row are told apart by their own names.
            profiles.push_back({std::string(), folders.size() > 1 ? LastElement(userData) : row.Caption});
        }
        ReadProfiles(*this, userData, profiles, found);
    }
    if (found.empty()) return;

    std::vector<std::string> names;
    for (const TChromiumFound& entry : found) names.push_back(entry.profile.displayName);
    AddStoreTopItem(*this, row.Caption, Options.ChromiumFolderImage, names, [&](size_t i, TBookmarkNode* item) {
        TBrowserOrigin shown = LinkOrigin(row, folders.front(), found[i].profile.folder);
        if (names.size() > 1) shown.ProfileName = names[i];
        shown.Folder = found[i].path;
        const int origin = Tree.AddOrigin(std::move(shown));
        chromium::BuildProfileMenu(*this, item, found[i].stores, origin);
        if (found[i].icons) found[i].icons->GiveTo(*this, item, origin);
        if (found[i].usage) found[i].usage->GiveTo(*this, item, origin);
    }, Options.BrowserExecutableOf(row));
}


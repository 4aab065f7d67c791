// Internet Explorer Favorites: the folder that the registry names, mirrored as
// menus, at every level the subfolders first and then the links, each group sorted in the
// user's locale.
#include <map>
#include <memory>
#include <vector>

#include "bookmarks/SourceReader.h"
#include "platform/ascii.h"
#include "platform/platform.h"

namespace {
const char kTopCaption[] = "MS IE Favorites";
constexpr int kTopImage = 3;
// A folder's listing holds every entry but volume labels. The links are the entries of the
// listing whose long names end in ".url" (HasUrlExtension): what a second search for "*.URL"
// would give, without the 8.3 matches that such a search also yields on Windows, and without a
// second pass over the directory.

struct LocaleLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return platform::CompareTextLocale(a, b) < 0;
    }
};

// A sorted list of nodes. Keys are compared case-insensitively in the user's locale, and the
// same comparison decides equality: an equal key adds no entry, the entry keeps its key (the
// first spelling) and its place and takes the new node, and the old one is left out of the tree
// with everything under it.
class TSortedItems {
public:
    void Insert(std::string_view key, TBookmarkNode* item) {
        auto [it, inserted] = FItems.try_emplace(std::string(key), item);
        if (!inserted) it->second = item;
    }

    // Calls place(key, node) in sorted order.
    template <class Place>
    void HandOut(Place place) {
        for (auto& entry : FItems) place(entry.first, entry.second);
        FItems.clear();
    }

private:
    std::map<std::string, TBookmarkNode*, LocaleLess> FItems;
};

// Whether the long name ends in ".url" in any letter case. A wildcard search on Windows also
// matches short 8.3 names ("*.URL" finds "notes.urlx"), which must not become links; a
// directory so named still counts.
bool HasUrlExtension(const std::string& name) {
    if (name.size() < 4) return false;
    const char* e = name.data() + name.size() - 4;
    return e[0] == '.' && ascii::Lower(e[1]) == 'u' && ascii::Lower(e[2]) == 'r' && ascii::Lower(e[3]) == 'l';
}

// One folder level whose subfolders are being read.
struct TFavoritesLevel {
    std::string path;
    TBookmarkNode* item;                        // owned by the parent level's list (or the menu)
    std::vector<platform::DirEntry> entries;
    size_t next = 0;
    TSortedItems folders;
};
}  // namespace

void TSourceReader::ReadExplorerFavorites() {
    Progress.SourceBegins(TProgressKey::Explorer, "Explorer Favorites:");
    std::string path = Inputs.ShellFolder("Favorites");
    if (!Inputs.DirectoryExists(path)) path.clear();
    if (path.empty()) return;
    TBookmarkNode* top = Tree.MakeItem(kTopCaption, kTopImage);
    Tree.Root->Add(top);
    TTreeStamp stamp;
    ScanFavoritesFolder(path, top, &stamp);
    WatchTree(path, stamp.Value());
}

// The folder recursion, run on an explicit stack so that a deep tree cannot overflow the
// machine stack. A level's subfolders are read in search order, each completely before the
// next; once they are done the level places them and reads and places its links.
void TSourceReader::ScanFavoritesFolder(const std::string& path, TBookmarkNode* item, TTreeStamp* stamp) {
    const std::string delim(1, platform::kPathDelim);
    auto open = [&](const std::string& dir, TBookmarkNode* target) {
        if (stamp) stamp->AddFolder(dir, Inputs.StampOf(dir));  // before the listing: a change during it shows next time
        auto level = std::make_unique<TFavoritesLevel>();
        level->path = dir;
        level->item = target;
        level->entries = Inputs.ListFolder(dir);
        return level;
    };
    std::vector<std::unique_ptr<TFavoritesLevel>> stack;
    stack.push_back(open(path, item));
    while (!stack.empty()) {
        Tree.ThrowIfStopped();
        TFavoritesLevel& level = *stack.back();
        if (level.next < level.entries.size()) {
            const platform::DirEntry& entry = level.entries[level.next++];
            if (entry.name.empty() || entry.name[0] == '.' ||
                !(entry.attributes & platform::faDirectory))
                continue;
            TBookmarkNode* folder = Tree.MakeFolder(entry.name, Options.ExplorerFolderImage);
            level.folders.Insert(folder->Caption(), folder);
            stack.push_back(open(level.path + delim + entry.name, folder));
            continue;
        }

        TMenuLevel menu = Level(level.item);  // the ">>" items of this reader have no image
        level.folders.HandOut([&](const std::string&, TBookmarkNode* folder) { menu.Place(folder); });

        TSortedItems links;
        for (const platform::DirEntry& entry : level.entries) {
            Tree.ThrowIfStopped();
            if (!HasUrlExtension(entry.name)) continue;
            // The exclude test sees the name with its extension, before shortening. The URL
            // is read only for links that are kept: reading it has no other effect.
            if (!Options.PassesExcludeList(entry.name)) continue;
            const std::string url = Inputs.ProfileValue(level.path + delim + entry.name,
                                                               "InternetShortcut", "URL", "N/A");
            TBookmarkNode* link = Tree.MakeLink(entry.name.substr(0, entry.name.size() - 4), url, Options.ExplorerLinkImage);
            links.Insert(link->Caption(), link);
        }
        links.HandOut([&](const std::string& key, TBookmarkNode* link) {
            menu.Place(link);
            Progress.EntryRead(key);
        });
        stack.pop_back();
    }
}

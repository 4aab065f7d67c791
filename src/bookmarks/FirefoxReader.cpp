// Firefox-family reader: the "places.sqlite" databases of the profiles named in each Firefox-family
// row's "profiles.ini", each read from a private copy, under the row's top item.
#include "bookmarks/FirefoxReader.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "bookmarks/FirefoxVisits.h"
#include "bookmarks/SourceReader.h"
#include "bookmarks/FirefoxProfileList.h"
#include "bookmarks/FolderSet.h"
#include "bookmarks/IconStore.h"
#include "bookmarks/LinkScores.h"
#include "bookmarks/BrowserOrigin.h"
#include "bookmarks/ShellFolders.h"
#include "bookmarks/SqliteDatabase.h"
#include "bookmarks/StoreCopy.h"
#include "bookmarks/StoreMenu.h"
#include "bookmarks/TextDecoding.h"
#include "platform/ascii.h"
#include "platform/platform.h"

namespace firefox {
namespace {
// The four roots in reading order: fixed guid, name in moz_bookmarks_roots, caption.
struct RootName { const char* guid; const char* rootName; const char* caption; };
constexpr RootName kRoots[] = {
    {"toolbar_____", "toolbar", "Bookmarks Toolbar"},
    {"menu________", "menu", "Bookmarks Menu"},
    {"unfiled_____", "unfiled", "Other Bookmarks"},
    {"mobile______", "mobile", "Mobile Bookmarks"},
};
constexpr int kRootCount = 4;
constexpr std::string_view kTagsGuid = "tags________", kTagsRootName = "tags";
}  // namespace

bool PathIsUsable(std::string_view path, bool relative) {
    if (relative) {
        // A ".." element could climb out of the folder of profiles.ini; "a..b" is only a name.
        if (path.find(':') != std::string_view::npos) return false;
        for (std::size_t start = 0; start <= path.size();) {
            const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
            if (path.substr(start, end - start) == "..") return false;
            start = end + 1;
        }
        return true;
    }
    const size_t colon = path.find(':');
    return colon == std::string_view::npos || (colon == 1 && path.find(':', 2) == std::string_view::npos);
}

void ForEachIniValue(std::string_view utf8, const std::function<void(std::string_view name)>& section,
                     const std::function<void(std::string_view key, std::string_view value)>& value) {
    // In the code page of the profiles' folders, with which the paths are compared and joined.
    const std::string decoded = ToProcessText(utf8, TextEncoding::Utf8);
    std::string_view rest = decoded;
    while (!rest.empty()) {
        const size_t end = rest.find_first_of("\r\n");
        const std::string_view line = ascii::TrimBlanks(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.front() == '[') {
            const size_t close = line.find(']');
            section(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq != std::string_view::npos) value(ascii::TrimBlanks(line.substr(0, eq)), ascii::TrimBlanks(line.substr(eq + 1)));
    }
}

std::vector<Profile> ParseProfilesIni(std::string_view text, const std::string& iniFolder) {
    struct Section { std::string name, path, storeId; bool relative = false; };
    std::vector<Section> sections;
    bool inProfile = false;
    ForEachIniValue(
        text,
        [&](std::string_view name) {
            inProfile = name.substr(0, 7) == "Profile";
            if (inProfile) sections.emplace_back();
        },
        [&](std::string_view key, std::string_view value) {
            if (!inProfile) return;
            const std::string lower = ascii::Lowered(key);
            if (lower == "name") sections.back().name = value;
            else if (lower == "path") sections.back().path = value;
            else if (lower == "isrelative") sections.back().relative = value == "1";
            else if (lower == "storeid") sections.back().storeId = value;
        });
    std::vector<Profile> profiles;
    TFolderSet seen;
    for (Section& s : sections) {
        if (s.path.empty() || !ProfileNameIsUsable(s.name) || !PathIsUsable(s.path, s.relative)) continue;
        if (s.relative) {
            for (char& c : s.path)
                if (c == '/') c = platform::kPathDelim;
            s.path = iniFolder + platform::kPathDelim + s.path;
        }
        if (!seen.Add(s.path)) continue;
        profiles.push_back({s.name, s.path, s.storeId});
    }
    return profiles;
}

bool ReadPlaces(const std::string& path, Places& places, const std::atomic<bool>* stop) {
    places = Places{};
    TSqliteDatabase db;
    db.StopWhen(stop);
    return db.OpenReadOnly(path) && ReadPlaces(db, places);
}

namespace {
// The keyword bookmarks, each the place it names joined by its key: today's stores name the
// place in moz_keywords, those before Firefox 39 the keyword in moz_bookmarks. One that posts
// form data cannot be opened as an address alone. A view where a table should be is never read.
bool ReadKeywords(TSqliteDatabase& db, Places& places) {
    if (!db.HasTable("moz_keywords") || !db.HasColumn("moz_keywords", "keyword")) return true;
    const bool byPlace = db.HasColumn("moz_keywords", "place_id");
    const bool byBookmark = !byPlace && db.HasColumn("moz_bookmarks", "keyword_id");
    if (!byPlace && !byBookmark) return true;
    if (!db.PlainColumns("moz_keywords", {"keyword", byPlace ? "place_id" : "id"}) ||
        (byBookmark && !db.PlainColumns("moz_bookmarks", {"keyword_id"})))
        return false;
    const bool hasPost = byPlace && db.HasColumn("moz_keywords", "post_data");
    if (hasPost && !db.PlainColumns("moz_keywords", {"post_data"})) return false;
    std::string sql = byPlace ? "SELECT k.keyword, p.url FROM moz_keywords k JOIN moz_places p ON p.id = k.place_id"
                              : "SELECT k.keyword, p.url FROM moz_bookmarks b JOIN moz_keywords k ON k.id = b.keyword_id "
                                "JOIN moz_places p ON p.id = b.fk";
    if (hasPost) sql += " WHERE k.post_data IS NULL OR k.post_data = ''";
    sql += " LIMIT " + std::to_string(Places::kMaxKeywords);
    TSqliteQuery keywords(db, sql.c_str());
    while (keywords.Next())
        places.keywords.push_back({std::string(keywords.Text(0)), std::string(keywords.Text(1))});
    return !keywords.Failed();
}

// The body of ReadPlaces; any error of a statement is a failure of the whole read.
bool ReadPlacesFrom(TSqliteDatabase& db, Places& places) {
    places.roots.assign(kRootCount, 0);
    // Only the columns read, each stored as it is: a generated column or a view could make a read
    // of a few kilobytes run for ever or fill the memory.
    if (!db.PlainColumns("moz_bookmarks", {"id", "type", "fk", "parent", "position", "title"}) ||
        !db.PlainColumns("moz_places", {"id", "url"}))
        return false;
    const bool hasGuid = db.HasColumn("moz_bookmarks", "guid");
    if (hasGuid && !db.PlainColumns("moz_bookmarks", {"guid"})) return false;
    // The figures of today's stores; a store without them has the bookmarks all the same.
    const bool hasFrecency = db.HasColumn("moz_places", "frecency");
    if (hasFrecency && !db.PlainColumns("moz_places", {"frecency"})) return false;
    const std::string sql = std::string("SELECT b.id, b.type, b.parent, b.position, b.title, p.url, ") +
                            (hasGuid ? "b.guid" : "NULL") + ", " + (hasFrecency ? "p.frecency" : "0") +
                            " FROM moz_bookmarks b LEFT JOIN moz_places p ON p.id = b.fk "
                            "ORDER BY b.parent, b.position, b.id";
    TSqliteQuery rows(db, sql.c_str());
    std::int64_t root = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> fixed(kRootCount, {0, 0});  // id, parent
    std::pair<std::int64_t, std::int64_t> tags{0, 0};
    while (rows.Next()) {
        places.rows.push_back({rows.Int(0), rows.Int(1), rows.Int(2), rows.Int(3),
                               std::string(rows.Text(4)), std::string(rows.Text(5)), rows.Int(7)});
        const std::string_view guid = rows.Text(6);
        if (guid == "root________") root = rows.Int(0);
        for (int i = 0; i < kRootCount; ++i)
            if (guid == kRoots[i].guid) fixed[static_cast<size_t>(i)] = {rows.Int(0), rows.Int(2)};
        if (guid == kTagsGuid) tags = {rows.Int(0), rows.Int(2)};
    }
    if (rows.Failed()) return false;
    if (root != 0) {
        for (int i = 0; i < kRootCount; ++i)
            if (fixed[static_cast<size_t>(i)].second == root) places.roots[static_cast<size_t>(i)] = fixed[static_cast<size_t>(i)].first;
        if (tags.second == root) places.tags = tags.first;
    } else if (db.HasTable("moz_bookmarks_roots")) {
        // Databases older than the fixed guids name their roots in a table of their own.
        if (!db.PlainColumns("moz_bookmarks_roots", {"root_name", "folder_id"})) return false;
        TSqliteQuery named(db, "SELECT root_name, folder_id FROM moz_bookmarks_roots");
        while (named.Next()) {
            for (int i = 0; i < kRootCount; ++i)
                if (named.Text(0) == kRoots[i].rootName) places.roots[static_cast<size_t>(i)] = named.Int(1);
            if (named.Text(0) == kTagsRootName) places.tags = named.Int(1);
        }
        if (named.Failed()) return false;
    }
    return ReadKeywords(db, places);
}
}  // namespace

bool ReadPlaces(TSqliteDatabase& db, Places& places) {
    places = Places{};
    bool read = false;
    try {
        read = ReadPlacesFrom(db, places);
    } catch (const std::bad_alloc&) {
        read = false;  // a store too large for the memory left is one that cannot be read now
    }
    if (!read) places = Places{};
    return read;
}

bool ReadProfilePlaces(const std::string& folder, Places& places, const std::atomic<bool>* stop,
                       const TReadInputs& inputs) {
    places = Places{};
    const TStoreCopy copy(folder + platform::kPathDelim + "places.sqlite", stop, inputs);
    return !copy.Path().empty() && ReadPlaces(copy.Path(), places, stop);
}

namespace {
void StampsOf(const std::string& folder, platform::FileStamp& database, platform::FileStamp& wal) {
    const std::string path = folder + platform::kPathDelim + "places.sqlite";
    database = platform::StampOf(path);
    wal = platform::StampOf(path + "-wal");
}
}  // namespace

TStoreRead TPlacesCache::Read(const std::string& folder, Places& places, const std::atomic<bool>* stop) {
    places = Places{};
    platform::FileStamp database, wal;
    StampsOf(folder, database, wal);
    if (!database.exists) {
        FEntries.erase(folder);
        return TStoreRead::Absent;
    }
    const Clock::time_point now = Clock::now();
    auto it = FEntries.find(folder);
    Entry* entry = it == FEntries.end() ? nullptr : &it->second;
    auto previous = [&] {
        if (!entry || !entry->good) return TStoreRead::Failed;
        places = entry->places;
        return TStoreRead::Previous;
    };
    if (entry) {
        entry->used = true;
        const bool recent = now - entry->copied < MinInterval;
        if (entry->failed && recent) return previous();
        if (!entry->failed && (recent || (entry->database == database && entry->wal == wal))) {
            places = entry->places;
            return TStoreRead::Fresh;
        }
    }
    // Stamps taken before the copy: a write during it shows as a difference next time.
    Places read;
    if (ReadProfilePlaces(folder, read, stop)) {
        Entry& kept = FEntries[folder];
        kept = Entry{database, wal, now, std::move(read), true, false, true};
        places = kept.places;
        return TStoreRead::Fresh;
    }
    if (stop && stop->load()) return previous();  // not a failure of the store: nothing to remember
    if (!entry) entry = &FEntries[folder];
    entry->copied = now;
    entry->failed = true;
    entry->used = true;
    return previous();
}

std::optional<TPlacesCache::Clock::time_point> TPlacesCache::NextCopy() const {
    std::optional<Clock::time_point> next;
    for (const auto& [folder, entry] : FEntries) {
        if (!entry.failed) {
            platform::FileStamp database, wal;
            StampsOf(folder, database, wal);
            if (entry.database == database && entry.wal == wal) continue;
        }
        const Clock::time_point due = entry.copied + MinInterval;
        if (!next || due < *next) next = due;
    }
    return next;
}

void TPlacesCache::BeginRead() {
    for (auto& [folder, entry] : FEntries) entry.used = false;
    FReading = true;
}

void TPlacesCache::EndRead() {
    if (!FReading) return;
    FReading = false;
    std::erase_if(FEntries, [](const auto& item) { return !item.second.used; });
}

namespace {
using Range = std::pair<size_t, size_t>;

// The tags of each tagged address, by the address as stored, with the last tag given it: one
// pass over the rows of the tag folders, each tag's name converted once. A folder listed again
// is not read again, so that rows that share an id cannot make the pass quadratic.
using TTagged = std::unordered_map<std::string_view, std::pair<std::string, std::int64_t>>;
template <class ChildrenOf>
TTagged TagsByAddress(const Places& places, const ChildrenOf& childrenOf) {
    TTagged tagged;
    if (places.tags == 0) return tagged;
    std::unordered_set<std::int64_t> read;
    const Range tags = childrenOf(places.tags);
    for (size_t t = tags.first; t < tags.second; ++t) {
        const Places::Row& tag = places.rows[t];
        if (tag.type != 2 || tag.title.empty() || !read.insert(tag.id).second) continue;
        const std::string name = ToProcessText(tag.title, TextEncoding::Utf8);
        for (auto [i, end] = childrenOf(tag.id); i < end; ++i) {
            const Places::Row& link = places.rows[i];
            if (link.type != 1 || link.url.empty()) continue;
            auto& [text, last] = tagged[link.url];
            if (last == tag.id) continue;  // tagged twice the same: once
            last = tag.id;
            TLinkTags::Join(text, name);
        }
    }
    return tagged;
}
}  // namespace

void BuildMenu(TSourceReader& owner, const Places& places, TBookmarkNode* item, int origin) {
    std::unordered_map<std::int64_t, Range> children;
    for (size_t i = 0; i < places.rows.size();) {
        size_t j = i;
        while (j < places.rows.size() && places.rows[j].parent == places.rows[i].parent) ++j;
        children.emplace(places.rows[i].parent, Range{i, j});
        i = j;
    }
    auto childrenOf = [&](std::int64_t id) {
        auto it = children.find(id);
        return it == children.end() ? Range{0, 0} : it->second;
    };
    TStoreMenu menu(owner, item, owner.Options.FirefoxFolderImage, owner.Options.FirefoxLinkImage, origin);
    std::vector<std::pair<std::uint64_t, float>> scores;
    // Tags serve the search alone: a read without figures has no use for them.
    const TTagged tagged = origin == 0 ? TTagged() : TagsByAddress(places, childrenOf);
    std::vector<std::pair<std::uint64_t, std::string>> tags;
    // A database is outside input: a folder listed again inside itself is not entered again.
    std::unordered_set<std::int64_t> entered;
    for (int r = 0; r < kRootCount; ++r) {
        const std::int64_t rootId = places.roots[static_cast<size_t>(r)];
        const Range top = childrenOf(rootId);
        if (rootId == 0 || top.first == top.second || !entered.insert(rootId).second) continue;
        menu.OpenFolder(kRoots[r].caption);
        std::vector<Range> stack{top};
        while (!stack.empty()) {
            Range& range = stack.back();
            if (range.first == range.second) {
                stack.pop_back();
                menu.CloseFolder();
                continue;
            }
            const Places::Row& row = places.rows[range.first++];
            if (row.type == 1) {
                TBookmarkNode* link = menu.AddLink(row.title, row.url);
                if (link && row.frecency > 0)
                    scores.push_back({linkscore::AddressHash(link->Address()),
                                      static_cast<float>(linkscore::FromFirefox(row.frecency))});
                if (const auto t = link && !tagged.empty() ? tagged.find(row.url) : tagged.end(); t != tagged.end())
                    tags.push_back({linkscore::AddressHash(link->Address()), t->second.first});
            } else if (row.type == 2) {
                menu.OpenFolder(row.title);
                stack.push_back(entered.insert(row.id).second ? childrenOf(row.id) : Range{0, 0});
            } else if (row.type == 3) {
                menu.AddSeparator();
            }
        }
    }
    if (origin == 0) return;
    TLinkFigures& figures = owner.Tree.Figures();
    figures.Scores.AddProfile(origin, TLinkScores::MakeProfile(std::move(scores)));
    figures.Tags.AddProfile(origin, TLinkTags::MakeProfile(std::move(tags)));
    if (places.keywords.empty()) return;
    // A keyword bookmark is shown by its own title.
    std::unordered_map<std::string_view, std::string_view> titles;
    for (const Places::Row& row : places.rows)
        if (row.type == 1 && !row.title.empty()) titles.emplace(row.url, row.title);
    for (const Places::Keyword& k : places.keywords) {
        const auto title = titles.find(k.url);
        const std::string_view name = title == titles.end() ? std::string_view(k.keyword) : title->second;
        figures.Keywords.Add({ToProcessText(k.keyword, TextEncoding::Utf8), ToProcessText(name, TextEncoding::Utf8),
                              ToProcessText(k.url, TextEncoding::Utf8), origin, TKeywordKind::Firefox});
    }
}

}  // namespace firefox

void TSourceReader::ReadFirefoxBookmarks() {
    TFolderSet seen;
    for (const TSourceRow& row : SourceRows())
        if (row.Family == TSourceFamily::Firefox) ReadFirefoxRow(row, seen);
}

void TSourceReader::ReadFirefoxRow(const TSourceRow& row, TFolderSet& seen) {
    if (!Options.SwitchedOn(row.Switch)) return;
    for (const std::string& iniFolder : DataFolderPaths(row, DataBase(row))) {
        if (!seen.Add(iniFolder)) continue;
        // A store the user named may be one profile's folder, opened by that folder.
        const std::string ini = iniFolder + platform::kPathDelim + "profiles.ini";
        if (row.Root == TDataRoot::Given && !Inputs.FileExists(ini) &&
            Inputs.FileExists(iniFolder + platform::kPathDelim + "places.sqlite")) {
            Progress.SourceBegins(row.Progress, "Firefox Bookmarks:");
            ReadFirefoxProfiles(row, {{{row.Caption, iniFolder, {}}, {&row, iniFolder, {}, true}}});
        } else {
            ReadProfilesIni(row, iniFolder);
        }
    }
}

void TSourceReader::ReadProfilesIni(const TSourceRow& row, const std::string& iniFolder) {
    const std::string ini = iniFolder + platform::kPathDelim + "profiles.ini";
    std::string text;
    // Most rows' browsers are not installed: the stamp taken says so without more probes.
    if (!WatchFile(ini).exists) return;
    if (!Inputs.ReadWholeFile(ini, text)) {
        if (Inputs.FileExists(ini)) Outcome.MarkMissing(ini);
        return;
    }
    // Set once a profile list is found: without one, the signals stay those of the original
    // sources.
    Progress.SourceBegins(row.Progress, "Firefox Bookmarks:");
    const firefox::ProfileList list = firefox::ListProfiles(row, text, iniFolder, Tree.StopFlag, Inputs);
    for (const std::string& group : list.groupDatabases) WatchFile(group);
    ReadFirefoxProfiles(row, list.profiles);
}

void TSourceReader::ReadFirefoxProfiles(const TSourceRow& row, const std::vector<firefox::ListedProfile>& profiles) {
    struct Found {
        std::string name;
        std::string folder;
        TBrowserOrigin origin;
        firefox::Places places;
        std::unique_ptr<siteicons::TIconReading> icons;
    };
    std::vector<Found> found;
    for (const auto& [profile, origin] : profiles) {
        Tree.ThrowIfStopped();
        firefox::Places places;
        const std::string database = profile.folder + platform::kPathDelim + "places.sqlite";
        // The icon store is read meanwhile, and not watched; a profile without bookmarks is not
        // worth its icons.
        auto icons = Options.ReadFavicons && Inputs.FileExists(database)
                         ? std::make_unique<siteicons::TIconReading>(siteicons::TIconStore::Firefox, profile.folder,
                                                                     Options.SiteIconSize, Tree.StopFlag, Inputs)
                         : nullptr;
        WatchFile(database, true);
        WatchFile(database + "-wal", true);
        TStoreRead read = TStoreRead::Absent;
        if (Options.PlacesCache) {
            read = Options.PlacesCache->Read(profile.folder, places, Tree.StopFlag);
        } else if (Inputs.FileExists(database)) {
            read = firefox::ReadProfilePlaces(profile.folder, places, Tree.StopFlag, Inputs) ? TStoreRead::Fresh
                                                                                            : TStoreRead::Failed;
        }
        Tree.ThrowIfStopped();
        Outcome.CountStoreRead(read, database);
        if (read == TStoreRead::Fresh || read == TStoreRead::Previous)
            found.push_back({profile.displayName, profile.folder, origin, std::move(places), std::move(icons)});
    }
    if (found.empty()) return;

    std::vector<std::string> names;
    for (const Found& entry : found) names.push_back(entry.name);
    AddStoreTopItem(*this, row.Caption, Options.FirefoxFolderImage, names,
                    [&](size_t i, TBookmarkNode* item) {
                        TBrowserOrigin shown = found[i].origin;
                        if (names.size() > 1) shown.ProfileName = names[i];
                        shown.Folder = found[i].folder;
                        const int origin = Tree.AddOrigin(std::move(shown));
                        firefox::BuildMenu(*this, found[i].places, item, origin);
                        if (found[i].icons) found[i].icons->GiveTo(*this, item, origin);
                        firefox::GiveVisits(*this, found[i].folder, origin);
                    },
                    Options.BrowserExecutableOf(row));
}

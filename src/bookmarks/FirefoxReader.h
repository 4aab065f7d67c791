// The Firefox reader's steps, open to tests and fuzzers.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/StoreRead.h"
#include "bookmarks/ReadInputs.h"
#include "platform/folder_watch.h"

class TSourceReader;
class TBookmarkNode;
class TSqliteDatabase;

namespace firefox {

struct Profile {
    std::string displayName;  // in the process's code page
    std::string folder;       // full path
    std::string storeId;      // StoreID: the profile heads a profile group; as written, unchecked
};

// Whether a profile's Path may be read: a relative one stays below the Firefox folder (no ".."
// element, no ":"); an absolute one names a folder, with a ":" only after its drive letter.
bool PathIsUsable(std::string_view path, bool relative);

// The profiles of a "profiles.ini" text whose folder is 'iniFolder', in file order, each folder
// once (the first section that names it). Refused, as no profile of Firefox's own: a Name that
// begins with "-" (the browser would take it for an option), a relative Path with a ".."
// element or a ":" (it would leave the Firefox folder), an absolute Path with a ":" other than its
// drive's (a stream or a device, not a folder).
std::vector<Profile> ParseProfilesIni(std::string_view text, const std::string& iniFolder);
// The sections and "key=value" lines of a profiles.ini text (UTF-8), in order, decoded into the
// process's text, blanks around names, keys and values dropped.
void ForEachIniValue(std::string_view utf8, const std::function<void(std::string_view name)>& section,
                     const std::function<void(std::string_view key, std::string_view value)>& value);

// The bookmark tree of one places database, read into memory, with the figures of its links.
struct Places {
    struct Row {
        std::int64_t id, type, parent, position;
        std::string title, url;
        std::int64_t frecency = 0;        // of a link's place; 0 when the store keeps none
    };
    // A keyword bookmark: 'keyword' (as stored) names the place whose address is 'url'.
    struct Keyword {
        std::string keyword, url;
    };
    static constexpr std::size_t kMaxKeywords = 1000;
    std::vector<Row> rows;                // ordered by parent, then position
    std::vector<std::int64_t> roots;      // toolbar, menu, unfiled, mobile; 0 where absent
    std::int64_t tags = 0;                // the folder of the tags, each a folder of its links; 0: none
    std::vector<Keyword> keywords;        // at most kMaxKeywords; none sent with form data
};

// Reads the database at 'path' (opened read-only, in place), or through 'db', opened already.
// False when it is not a database, lacks the tables or columns, holds them in any but plain
// form (a view, a generated column), when any statement fails (a damaged page, memory, a
// bound), or once *stop is true; 'places' is then empty.
bool ReadPlaces(const std::string& path, Places& places, const std::atomic<bool>* stop = nullptr);
bool ReadPlaces(TSqliteDatabase& db, Places& places);
// Copies "places.sqlite" of 'folder' and, where present, its "-wal" into a private temporary
// folder, reads the copy and removes the copies, on every path.
bool ReadProfilePlaces(const std::string& folder, Places& places, const std::atomic<bool>* stop = nullptr,
                       const TReadInputs& inputs = SystemInputs());
// The places of each profile as a live reload read them last. Firefox writes its WAL at every
// page visit, so a profile is copied again only when its database or WAL was written since the
// last copy, and at most once per MinInterval; in between the last copy's places serve. A copy
// that cannot be read is tried again after MinInterval; meanwhile the last places read without
// error stand in for it (Previous), if there are any (else Failed).
class TPlacesCache {
public:
    using Clock = std::chrono::steady_clock;
    Clock::duration MinInterval = std::chrono::minutes(1);
    // The places of 'folder'; a read that *stop ended records nothing.
    TStoreRead Read(const std::string& folder, Places& places, const std::atomic<bool>* stop = nullptr);
    // When a profile written since its last copy, or whose last copy failed, may be copied
    // again; nothing when none waits.
    std::optional<Clock::time_point> NextCopy() const;
    // Around one read of every profile: EndRead forgets the profiles that were not read since
    // BeginRead (gone from "profiles.ini", or moved). EndRead without BeginRead does nothing.
    void BeginRead();
    void EndRead();
    // Forgets every profile.
    void Clear() { FEntries.clear(); }

private:
    struct Entry {
        platform::FileStamp database, wal;  // of the last read without error
        Clock::time_point copied;           // of the last copy tried
        Places places;                      // of the last read without error
        bool good = false;                  // there was such a read
        bool failed = false;                // the last copy tried could not be read
        bool used = true;                   // read since BeginRead
    };
    std::map<std::string, Entry> FEntries;
    bool FReading = false;
};

// The four roots as folders under 'item', the links given 'origin'; their frecencies,
// the keywords and the tags of the links made go to the owner's figures (for an origin other
// than 0). A link's tags are the names of the tag folders holding a link to its address, in the
// tags folder's order, each once.
void BuildMenu(TSourceReader& owner, const Places& places, TBookmarkNode* item, int origin = 0);

}  // namespace firefox

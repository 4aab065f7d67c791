// The Firefox reader's steps, open to tests and fuzzers.
#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_watch.h"

class TBookmarks;
class TMenuItem;
class TSqliteDatabase;

namespace firefox {

struct Profile {
    std::string displayName;  // in the process's code page
    std::string folder;       // full path
};

// The profiles of a "profiles.ini" text whose folder is 'iniFolder', in file order.
std::vector<Profile> ParseProfilesIni(std::string_view text, const std::string& iniFolder);

// The bookmark tree of one places database, read into memory.
struct Places {
    struct Row {
        std::int64_t id, type, parent, position;
        std::string title, url;
    };
    std::vector<Row> rows;                // ordered by parent, then position
    std::vector<std::int64_t> roots;      // toolbar, menu, unfiled, mobile; 0 where absent
};

// Reads the database at 'path' (opened read-only, in place). False when it is not a database
// or lacks the tables.
bool ReadPlaces(const std::string& path, Places& places);
// The same over a database open already (a file or an image in memory).
bool ReadPlaces(TSqliteDatabase& db, Places& places);
// Copies "places.sqlite" of 'folder' and, where present, its "-wal" into a private temporary
// folder, reads the copy and removes the copies, on every path.
bool ReadProfilePlaces(const std::string& folder, Places& places);
// The places of each profile as a live reload copied them last. Firefox writes its WAL at every
// page visit, so a profile is copied again only when its database or WAL was written since the
// last copy, and at most once per MinInterval; in between the last copy's places serve.
class TPlacesCache {
public:
    using Clock = std::chrono::steady_clock;
    Clock::duration MinInterval = std::chrono::minutes(1);
    bool Read(const std::string& folder, Places& places);
    // When a profile written since its last copy may be copied again; nothing when none waits.
    std::optional<Clock::time_point> NextCopy() const;

private:
    struct Entry {
        platform::FileStamp database, wal;
        Clock::time_point copied;
        Places places;
    };
    std::map<std::string, Entry> FEntries;
};

// The four roots as menu items under 'item', the links tagged with 'origin'.
void BuildMenu(TBookmarks& owner, const Places& places, TMenuItem* item, int origin = 0);

}  // namespace firefox

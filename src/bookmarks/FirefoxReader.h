// The Firefox reader's steps, open to tests and fuzzers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TBookmarks;
class TMenuItem;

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
// Copies "places.sqlite" of 'folder' and, where present, its "-wal" into a private temporary
// folder, reads the copy and removes the copies, on every path.
bool ReadProfilePlaces(const std::string& folder, Places& places);
// The four roots as menu items under 'item', the links tagged with 'origin'.
void BuildMenu(TBookmarks& owner, const Places& places, TMenuItem* item, int origin = 0);

}  // namespace firefox

// The Chromium-family reader's steps, open to tests and fuzzers.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class TBookmarks;
class TMenuItem;

namespace chromium {

struct Profile {
    std::string folder;       // the profile's folder name in the user-data folder
    std::string displayName;  // in the process's code page
};

// The profiles that the text of a "Local State" file names, in its order; "Default" alone
// when the text is not JSON or names none.
std::vector<Profile> ParseLocalState(std::string_view text);

// A "Bookmarks" file's text parsed; Valid() when it is JSON with an object "roots".
class TBookmarksFile {
public:
    explicit TBookmarksFile(std::string text);
    ~TBookmarksFile();
    TBookmarksFile(const TBookmarksFile&) = delete;
    TBookmarksFile& operator=(const TBookmarksFile&) = delete;
    bool Valid() const;
    // The roots "bookmark_bar", "other" and "synced" as menu items under 'item', the links
    // tagged with 'origin'.
    void BuildMenu(TBookmarks& owner, TMenuItem* item, int origin = 0) const;

private:
    struct Impl;
    Impl* FImpl;
};

}  // namespace chromium

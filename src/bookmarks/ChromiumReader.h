// The Chromium-family reader's steps, open to tests and fuzzers.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/StoreRead.h"
#include "bookmarks/ReadInputs.h"

class TSourceReader;
class TBookmarkNode;
class TStoreMenu;
class TKeywords;

namespace chromium {

// The files a profile folder keeps its bookmarks in: the store of the device and the store of
// the signed-in account, both plain JSON, and the browser's encrypted forms, which are not read.
inline constexpr const char* kBookmarksFile = "Bookmarks";
inline constexpr const char* kAccountBookmarksFile = "AccountBookmarks";
inline constexpr const char* kEncryptedFiles[] = {"EncryptedBookmarks", "EncryptedAccountBookmarks"};
// The submenu of the device's own bookmarks when the account's are shown too, and the item of a
// profile whose bookmarks only the browser can read.
inline constexpr const char* kDeviceOnlyCaption = "Only on this device";
inline constexpr const char* kEncryptedCaption = "Kept encrypted by the browser";

struct Profile {
    std::string folder;       // the profile's folder name in the user-data folder
    std::string displayName;  // in the process's code page
};

// The profiles that the text of a "Local State" file names, in its order, each folder once (the
// first time it is named) and none whose folder name ProfileIsUsable refuses; "Default" alone
// when the text is not JSON or names none. 'parsed' tells whether it was JSON (false also when
// the memory ran out).
std::vector<Profile> ParseLocalState(std::string_view text);
std::vector<Profile> ParseLocalState(std::string_view text, bool& parsed);

// A "Bookmarks" file's text parsed; Parsed() when it is JSON, Valid() when it is JSON with an
// object "roots". Raises std::bad_alloc when the memory runs out.
class TBookmarksFile {
public:
    explicit TBookmarksFile(std::string text);
    ~TBookmarksFile();
    TBookmarksFile(const TBookmarksFile&) = delete;
    TBookmarksFile& operator=(const TBookmarksFile&) = delete;
    bool Parsed() const;
    bool Valid() const;
    // Whether a root read has a child (which may then leave no item).
    bool HoldsLinks() const;
    // The roots "bookmark_bar", "other" and "synced" as folders under 'item', the links
    // tagged with 'origin'; AddRoots puts them at the current level of 'menu'. For an origin
    // other than 0 the nicknames of the links made go to the owner's keywords ('keywords'), in
    // the words' "%s" form.
    void BuildMenu(TSourceReader& owner, TBookmarkNode* item, int origin = 0) const;
    void AddRoots(TStoreMenu& menu, TKeywords* keywords = nullptr, int origin = 0) const;

private:
    struct Impl;
    Impl* FImpl;
};

// What one profile folder holds: either plain file may be missing.
struct TProfileStores {
    std::shared_ptr<const TBookmarksFile> account, local;  // "AccountBookmarks", "Bookmarks"
    bool encrypted = false;  // an encrypted store that is not empty
    // Whether the profile has a menu: a plain file with roots, or an encrypted store.
    bool Shows() const { return (account && account->Valid()) || (local && local->Valid()) || encrypted; }
    // Whether the account's file, and the device's, holds a link.
    bool InAccount() const { return account && account->HoldsLinks(); }
    bool OnDevice() const { return local && local->HoldsLinks(); }
};
// A profile's menu under 'item': the roots of the one file that holds a link; of both, the
// account's first and the device's in a submenu kDeviceOnlyCaption, as the browser groups them;
// of neither, the greyed kEncryptedCaption when the profile keeps an encrypted store.
void BuildProfileMenu(TSourceReader& owner, TBookmarkNode* item, const TProfileStores& stores, int origin = 0);

// Reads the "Bookmarks" file at 'path': Absent when there is none; Fresh with 'file' when it is
// JSON (Valid or not); Failed, 'file' empty, when it is there but cannot be read, is not JSON
// (a browser caught writing it) or is too large for the memory left.
TStoreRead ReadBookmarksFile(const std::string& path, std::shared_ptr<const TBookmarksFile>& file,
                             const TReadInputs& inputs = SystemInputs());
// Reads the "Local State" file at 'path' into 'profiles' as ParseLocalState does: Absent when
// there is none, Fresh when it is JSON, Failed when it is there but cannot be read or is not
// JSON ('profiles' then "Default" alone).
TStoreRead ReadLocalState(const std::string& path, std::vector<Profile>& profiles,
                          const TReadInputs& inputs = SystemInputs());

// The Chromium family's files as a live reload read them last: a file that is there but
// cannot be read now is served as it last parsed (Previous), if it ever did (else Failed).
class TBookmarksCache {
public:
    TStoreRead ReadBookmarks(const std::string& path, std::shared_ptr<const TBookmarksFile>& file,
                             const TReadInputs& inputs = SystemInputs());
    TStoreRead ReadLocalState(const std::string& path, std::vector<Profile>& profiles,
                              const TReadInputs& inputs = SystemInputs());
    // Around one read of every profile: EndRead forgets the files that were not read since
    // BeginRead (a profile gone from "Local State", a browser removed). EndRead without
    // BeginRead does nothing.
    void BeginRead();
    void EndRead();
    // Forgets every file.
    void Clear();

private:
    template <class T> struct Entry {
        T content;
        bool used = true;  // read since BeginRead
    };
    std::map<std::string, Entry<std::shared_ptr<const TBookmarksFile>>> FFiles;
    std::map<std::string, Entry<std::vector<Profile>>> FStates;
    bool FReading = false;
};

}  // namespace chromium

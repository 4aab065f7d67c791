// What a read of the sources is told, which TBookmarks fills from its properties: values, and the
// caches of earlier reads and the sink of late scores that it may use (pointers, not owned).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/SourceTable.h"

namespace firefox { class TPlacesCache; }
namespace chromium { class TBookmarksCache; class TUsageCache; class TLateScores; }
class TStoreRows;

struct TReadOptions {
    // The overflow rule's bound at every level; 0: no bound.
    int MaxMenuItems = 0;
    std::vector<std::string> Exclude;
    // The pictures of each family's folders and links, as indexes in the bookmark strip.
    int NetscapeFolderImage = -1;
    int NetscapeLinkImage = -1;
    int ExplorerFolderImage = -1;
    int ExplorerLinkImage = -1;
    int OperaFolderImage = -1;
    int OperaLinkImage = -1;
    int ChromiumFolderImage = -1;
    int ChromiumLinkImage = -1;
    int FirefoxFolderImage = -1;
    int FirefoxLinkImage = -1;
    bool ReadChromium = true;  // false: no row switched by "Chromium" is read
    bool ReadFirefox = true;   // false: no row switched by "Firefox" is read
    bool ReadFavicons = true;  // false: no icon store is read
    bool ReadHistory = true;   // false: of the browsers' history only the links' scores are read
    int SiteIconSize = 16;     // the menu picture's size, for which icons are chosen and scaled
    // A browser's program file, whose icon its top item shows; unset or "": its family's picture.
    std::function<std::string(const TSourceRow&)> BrowserExecutable;
    // When set, Firefox's profiles and the Chromium family's files are read through them: a
    // store that cannot be read now is shown as last read. Not owned.
    firefox::TPlacesCache* PlacesCache = nullptr;
    chromium::TBookmarksCache* ChromiumCache = nullptr;
    // Where the Chromium family's figures (History, Web Data) of each profile are kept once
    // read; unless UsageFresh, figures read less than its interval ago serve again instead of
    // a new copy of the stores. Not owned; nullptr: read every time.
    chromium::TUsageCache* UsageCache = nullptr;
    bool UsageFresh = true;
    // When set, the History look-ups of the Chromium family end after the read, on threads of
    // their own, and their scores go here with ReadNumber. Not owned; nullptr: the read waits
    // for them.
    chromium::TLateScores* LateScores = nullptr;
    unsigned ReadNumber = 0;
    // When the scores that decay with time are reckoned, in seconds since 1970; 0: now.
    std::int64_t ScoresAt = 0;
    // The stores the user named in the "Stores" section, each read after its family's rows.
    // Not owned; nullptr: none.
    const TStoreRows* StoreRows = nullptr;

    bool SwitchedOn(TSourceSwitch value) const {
        if (value == TSourceSwitch::Chromium) return ReadChromium;
        if (value == TSourceSwitch::Firefox) return ReadFirefox;
        return true;
    }
    std::string BrowserExecutableOf(const TSourceRow& row) const {
        return BrowserExecutable ? BrowserExecutable(row) : std::string();
    }
    bool PassesExcludeList(std::string_view text) const;
};

// Whether 'text' contains none of 'terms' (empty terms aside), ASCII letters in any case.
bool PassesExcludeTerms(const std::vector<std::string>& terms, std::string_view text);

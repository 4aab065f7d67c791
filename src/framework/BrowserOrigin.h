// Where a bookmark was read: the browser and the profile whose store held it, so that the link
// can open there. One record per profile read, shared by all its links.
#pragma once
#include <string>

enum class TBrowserKind { Chrome, Edge, Brave, Vivaldi, Chromium, Opera, Firefox };

struct TBrowserOrigin {
    TBrowserKind Browser;
    // Chromium family: the profile's folder name ("Profile 1"); Opera: empty (one profile);
    // Firefox: the profile's Name in "profiles.ini". Text from outside files, not yet checked.
    std::string Profile;
    bool operator==(const TBrowserOrigin&) const = default;
};

// A link as it goes to be opened: what it shows, where it leads, and the browser profile it was
// read from. A value: it outlives the tree it came from, so a reload may go on meanwhile.
#pragma once
#include <optional>
#include <string>

#include "bookmarks/BookmarkTree.h"
#include "bookmarks/BrowserOrigin.h"

struct TLink {
    std::string Caption;
    std::string Address;  // as read: not yet checked
    // The profile whose browser opens it; none for the original sources, the catalogue and
    // the splash's page, which the default browser opens.
    std::optional<TBrowserOrigin> Origin;
};

// The link 'node' of 'tree' stands for.
TLink LinkOf(const TBookmarkTree& tree, const TBookmarkNode& node);

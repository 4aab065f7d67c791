// The pages each browser profile of a read visited, by its origin's number in the tree: what
// Find searches below the bookmarks. Shared, as a live reload may take them from a cache, and
// told apart by that: two reads' pages are the same only where they are the one read's.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "bookmarks/VisitedPages.h"

using TProfileVisits = std::shared_ptr<const std::vector<TVisitedPage>>;

struct TVisits {
    std::map<int, TProfileVisits> Profiles;
    bool operator==(const TVisits&) const = default;
};

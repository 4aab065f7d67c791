// A browser profile's visited pages read late: from a private copy of its history store
// ("History" of the Chromium family, "places.sqlite" of Firefox's), on a thread the look-ups
// keep, one a profile at a time, the newest winning; handed to the look-ups' Deliver.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "bookmarks/BrowserOrigin.h"
#include "bookmarks/ReadInputs.h"
#include "bookmarks/Visits.h"

namespace chromium {
class TLateScores;
class TUsageCache;
}  // namespace chromium

struct TVisitsRequest {
    TBrowserOrigin origin;        // its Row's family and its Folder tell the store
    int number = 0;               // the origin's number in the tree
    unsigned read = 0;            // the read whose tree it goes to
    std::vector<std::string> exclude;
    std::int64_t scoresAt = 0;    // seconds since 1970; 0: now
    chromium::TUsageCache* cache = nullptr;  // keeps what was read; not owned, nullptr: none
};

// The pages of the origin's store, read from a private copy now; none when it cannot be read,
// or once *stop is set.
TProfileVisits ReadProfileVisits(const TBrowserOrigin& origin, const std::vector<std::string>& exclude,
                                 std::int64_t scoresAt, const TReadInputs& inputs, const std::atomic<bool>* stop);
// The same for the profile folder 'folder' of the Chromium family, or of Firefox's.
TProfileVisits ReadProfileVisits(const std::string& folder, bool firefox, const std::vector<std::string>& exclude,
                                 std::int64_t scoresAt, const TReadInputs& inputs, const std::atomic<bool>* stop);
// Starts the reading; 'late' and 'inputs' outlive it (the look-ups are joined before 'late' goes).
void ReadVisitsLate(chromium::TLateScores& late, TVisitsRequest request, const TReadInputs& inputs);

// The late reading of a profile's visited pages, whichever family keeps them.
#include "bookmarks/VisitsReading.h"

#include <atomic>
#include <memory>
#include <thread>
#include <utility>

#include "bookmarks/ChromiumUsage.h"
#include "bookmarks/LinkScores.h"
#include "bookmarks/Picks.h"
#include "bookmarks/SqliteDatabase.h"
#include "bookmarks/StoreCopy.h"
#include "bookmarks/VisitedPages.h"
#include "platform/platform.h"

namespace {
bool IsFirefox(const TBrowserOrigin& origin) { return origin.Row && origin.Row->Family == TSourceFamily::Firefox; }
}  // namespace

TProfileVisits ReadProfileVisits(const TBrowserOrigin& origin, const std::vector<std::string>& exclude,
                                 std::int64_t scoresAt, const TReadInputs& inputs, const std::atomic<bool>* stop) {
    return ReadProfileVisits(origin.Folder, IsFirefox(origin), exclude, scoresAt, inputs, stop);
}

TProfileVisits ReadProfileVisits(const std::string& folder, bool firefox, const std::vector<std::string>& exclude,
                                 std::int64_t scoresAt, const TReadInputs& inputs, const std::atomic<bool>* stop) {
    try {
        const TStoreCopy copy(folder + platform::kPathDelim + (firefox ? "places.sqlite" : "History"),
                              [stop] { return stop && stop->load(std::memory_order_relaxed); }, inputs,
                              chromium::TUsageReading::kMaxCopySize);
        TSqliteDatabase db;
        db.StopWhen(stop);
        if (copy.Path().empty() || !db.OpenReadOnly(copy.Path())) return nullptr;
        auto pages = std::make_shared<std::vector<TVisitedPage>>();
        const bool read = firefox ? firefox::ReadVisitedPages(db, exclude, *pages, stop)
                                  : chromium::ReadVisitedPages(db, linkscore::ChromiumTime(scoresAt ? scoresAt : SecondsNow()),
                                                               exclude, *pages, stop);
        return read ? std::move(pages) : nullptr;
    } catch (...) {
        return nullptr;  // out of memory: the profile shows no pages
    }
}

void ReadVisitsLate(chromium::TLateScores& late, TVisitsRequest request, const TReadInputs& inputs) {
    if (request.origin.Folder.empty()) return;
    // Its own turn beside the History look-ups': the store is named in the key.
    std::shared_ptr<chromium::TLookupTurn> turn = late.Begin(request.origin.Folder + platform::kPathDelim + "visits");
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The row is the table's or the settings file's, which may go first: its family is taken now.
    const bool firefox = IsFirefox(request.origin);
    std::thread reading([&late, &inputs, turn, done, firefox, request = std::move(request)] {
        if (late.WaitTurn(*turn)) {
            TProfileVisits pages =
                ReadProfileVisits(request.origin.Folder, firefox, request.exclude, request.scoresAt, inputs, &turn->stop);
            if (pages && !turn->stop) {
                if (request.cache) request.cache->Keep(request.origin.Folder, {nullptr, {}, pages});
                late.Deliver(request.read, request.number, nullptr, std::move(pages));
            }
        }
        late.End(*turn);
        *done = true;
    });
    late.Keep(std::move(reading), std::move(done));
}

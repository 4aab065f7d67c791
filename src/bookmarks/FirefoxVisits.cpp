// A profile's visited pages from a private copy of its places, late or at once.
#include "bookmarks/FirefoxVisits.h"

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "bookmarks/ChromiumUsage.h"
#include "bookmarks/SourceReader.h"
#include "bookmarks/SqliteDatabase.h"
#include "bookmarks/StoreCopy.h"
#include "bookmarks/VisitedPages.h"
#include "platform/platform.h"

namespace firefox {
namespace {
TProfileVisits ReadCopy(const std::string& folder, const std::vector<std::string>& exclude, const TReadInputs& inputs,
                        const std::atomic<bool>* stop) {
    try {
        const TStoreCopy copy(folder + platform::kPathDelim + "places.sqlite", stop, inputs);
        TSqliteDatabase db;
        db.StopWhen(stop);
        if (copy.Path().empty() || !db.OpenReadOnly(copy.Path())) return nullptr;
        auto pages = std::make_shared<std::vector<TVisitedPage>>();
        if (!ReadVisitedPages(db, exclude, *pages, stop)) return nullptr;
        return pages;
    } catch (...) {
        return nullptr;  // out of memory: the profile shows no pages
    }
}
}  // namespace

void GiveVisits(TSourceReader& owner, const std::string& folder, int origin) {
    const TReadOptions& options = owner.Options;
    if (!options.ReadHistory) return;
    chromium::TUsageCache* cache = options.UsageCache;
    if (cache && !options.UsageFresh) {
        if (const std::optional<chromium::TUsage> recent = cache->Recent(folder); recent && recent->pages) {
            owner.Tree.Figures().Visits.Profiles[origin] = recent->pages;
            return;
        }
    }
    chromium::TLateScores* late = options.LateScores;
    if (!late) {
        TProfileVisits pages = ReadCopy(folder, options.Exclude, owner.Inputs, owner.Tree.StopFlag);
        owner.Tree.ThrowIfStopped();
        if (!pages) return;
        if (cache) cache->Keep(folder, {nullptr, {}, pages});
        owner.Tree.Figures().Visits.Profiles[origin] = std::move(pages);
        return;
    }
    // One a profile at a time, the newest winning, as the History look-ups go.
    std::shared_ptr<chromium::TLookupTurn> turn = late->Begin(folder + platform::kPathDelim + "places.sqlite");
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread reading([late, turn, done, folder, exclude = options.Exclude, inputs = &owner.Inputs, cache,
                         read = options.ReadNumber, origin] {
        if (late->WaitTurn(*turn)) {
            TProfileVisits pages = ReadCopy(folder, exclude, *inputs, &turn->stop);
            if (pages && !turn->stop) {
                if (cache) cache->Keep(folder, {nullptr, {}, pages});
                late->Deliver(read, origin, nullptr, std::move(pages));
            }
        }
        late->End(*turn);
        *done = true;
    });
    late->Keep(std::move(reading), std::move(done));
}
}  // namespace firefox

// A profile's visited pages from a private copy of its places, late or at once.
#include "bookmarks/FirefoxVisits.h"

#include <utility>

#include "bookmarks/ChromiumUsage.h"
#include "bookmarks/SourceReader.h"
#include "bookmarks/VisitsReading.h"

namespace firefox {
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
    const TBrowserOrigin* shown = owner.Tree.OriginOf(origin);
    if (!shown) return;
    if (options.LateScores) {
        ReadVisitsLate(*options.LateScores,
                       {*shown, origin, options.ReadNumber, options.Exclude, options.ScoresAt, cache}, owner.Inputs);
        return;
    }
    TProfileVisits pages = ReadProfileVisits(*shown, options.Exclude, options.ScoresAt, owner.Inputs, owner.Tree.StopFlag);
    owner.Tree.ThrowIfStopped();
    if (!pages) return;
    if (cache) cache->Keep(folder, {nullptr, {}, pages});
    owner.Tree.Figures().Visits.Profiles[origin] = std::move(pages);
}
}  // namespace firefox

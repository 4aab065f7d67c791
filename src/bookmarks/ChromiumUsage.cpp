// The Chromium family's figures: site searches from "Web Data", visits from "History", both
// from private copies, and the cache that keeps a live reload from copying them at every change.
#include "bookmarks/ChromiumUsage.h"

#include <algorithm>
#include <system_error>

#include "bookmarks/Keywords.h"
#include "bookmarks/SourceReader.h"
#include "bookmarks/StoreCopy.h"
#include "bookmarks/TextDecoding.h"
#include "framework/WebAddress.h"
#include "platform/platform.h"

namespace chromium {
namespace {
// Longer texts are not a site search's; a store that holds them is not read for them.
constexpr std::size_t kMaxName = 1024, kMaxKeyword = 256, kMaxAddress = 8192;
// Chromium's "is_active": the user turned the search off.
constexpr std::int64_t kInactive = 2;
// Look-ups between two checks of the stop flag.
constexpr std::size_t kStopCheckLinks = 1024;

std::int64_t ChromiumNow() {
    const auto since1970 = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return linkscore::ChromiumTime(since1970.count());
}
}  // namespace

bool ReadSiteSearches(TSqliteDatabase& db, std::vector<TSiteSearch>& searches) {
    searches.clear();
    if (!db.PlainColumns("keywords", {"short_name", "keyword", "url"})) return false;
    // Columns of later versions, read where they are.
    const bool hasActive = db.HasColumn("keywords", "is_active");
    const bool hasPost = db.HasColumn("keywords", "search_url_post_params");
    if ((hasActive && !db.PlainColumns("keywords", {"is_active"})) ||
        (hasPost && !db.PlainColumns("keywords", {"search_url_post_params"})))
        return false;
    const std::string sql = std::string("SELECT short_name, keyword, url, ") + (hasActive ? "is_active" : "0") +
                            ", " + (hasPost ? "search_url_post_params" : "NULL") + " FROM keywords";
    TSqliteQuery rows(db, sql.c_str());
    while (searches.size() < TKeywords::kMaxPerProfile && rows.Next()) {
        const std::string_view name = rows.Text(0), keyword = rows.Text(1), address = rows.Text(2);
        if (rows.Int(3) == kInactive || !rows.Text(4).empty() || name.size() > kMaxName || keyword.empty() ||
            keyword.size() > kMaxKeyword || address.size() > kMaxAddress)
            continue;
        // A browser page ("chrome://", the starter pack's "@" searches) could never be opened.
        if (!IsWebAddress(KeywordAddress(address, "x", TKeywordKind::Chromium))) continue;
        searches.push_back({std::string(name), std::string(keyword), std::string(address)});
    }
    if (rows.Failed()) searches.clear();
    return !rows.Failed();
}

THistory::THistory(TSqliteDatabase& db)
    : FUsable(db.PlainColumns("urls", {"url", "visit_count", "typed_count", "last_visit_time"})),
      FLookup(db, "SELECT visit_count, typed_count, last_visit_time FROM urls WHERE url = ?1") {}

double THistory::Score(std::string_view url, std::int64_t now) {
    if (!FUsable || FFailed) return 0;
    FLookup.Reset();
    FLookup.Bind(1, url);
    double score = 0;
    while (FLookup.Next()) score = std::max(score, linkscore::FromChromium(FLookup.Int(0), FLookup.Int(1), FLookup.Int(2), now));
    // A table without an index on its addresses would be read whole for every link.
    if (FLookup.Failed() || FLookup.ScannedTable()) {
        FFailed = true;
        return 0;
    }
    return score;
}

const TUsage* TUsageCache::Recent(const std::string& folder) const {
    const auto it = FEntries.find(folder);
    if (it == FEntries.end() || Clock::now() - it->second.read >= MinInterval) return nullptr;
    return &it->second.usage;
}

void TUsageCache::Keep(const std::string& folder, TUsage usage) { FEntries[folder] = {Clock::now(), std::move(usage)}; }

// The stores as the thread leaves them: the site searches read, "History" open on its copy.
struct TUsageReading::TStores {
    std::vector<TSiteSearch> searches;
    std::unique_ptr<TStoreCopy> historyCopy;
    TSqliteDatabase history;  // closed before its copy goes
    bool historyOpen = false;

    void Read(const std::string& folder, const std::atomic<bool>* stop, const TReadInputs& inputs) {
        {
            const TStoreCopy webData(folder + platform::kPathDelim + "Web Data", stop, inputs);
            TSqliteDatabase db;
            db.StopWhen(stop);
            if (!webData.Path().empty() && db.OpenReadOnly(webData.Path())) ReadSiteSearches(db, searches);
        }
        historyCopy = std::make_unique<TStoreCopy>(folder + platform::kPathDelim + "History", stop, inputs);
        history.StopWhen(stop);
        if (historyCopy->Path().empty() || !history.OpenReadOnly(historyCopy->Path())) return;
        // One read transaction for every look-up, not a lock and a check of the file each.
        TSqliteQuery begin(history, "BEGIN");
        begin.Next();
        historyOpen = !begin.Failed();
    }
};

TUsageReading::TUsageReading(const std::string& profileFolder, TUsageCache* cache, bool fresh,
                             const std::atomic<bool>* stop, const TReadInputs& inputs)
    : FFolder(profileFolder), FCache(cache) {
    if (cache && !fresh) FRecent = cache->Recent(profileFolder);
    if (FRecent) return;
    FStores = std::make_unique<TStores>();
    TStores* stores = FStores.get();
    auto read = [stores, profileFolder, stop, &inputs] {
        try {
            stores->Read(profileFolder, stop, inputs);
        } catch (...) {
            // Out of memory: no figures, the bookmarks still show.
            stores->searches.clear();
            stores->historyOpen = false;
        }
    };
    try {
        FThread = std::thread(read);
    } catch (const std::system_error&) {
        read();  // no thread to be had: read it here, before the bookmarks
    }
}

TUsageReading::~TUsageReading() {
    if (FThread.joinable()) FThread.join();
}

void TUsageReading::GiveTo(TSourceReader& owner, TMenuItem* item, int origin) {
    if (FThread.joinable()) FThread.join();
    TUsage usage;
    if (FRecent) {
        usage = *FRecent;
    } else {
        usage.searches = std::move(FStores->searches);
        std::vector<std::pair<std::uint64_t, float>> scores;
        if (FStores->historyOpen) {
            THistory history(FStores->history);
            if (history.Usable()) {
                std::vector<const TMenuItem*> links;
                ForEachMenuItem(*item, [&](const TMenuItem& link, int) {
                    if (link.Count() == 0 && link.Tag == origin && !link.Hint.empty()) links.push_back(&link);
                });
                // In address order the look-ups walk the index from one end to the other, each
                // finding its pages where the last left them.
                std::sort(links.begin(), links.end(),
                          [](const TMenuItem* a, const TMenuItem* b) { return a->Hint.view() < b->Hint.view(); });
                const std::int64_t now = ChromiumNow();
                for (std::size_t i = 0; i < links.size() && !history.Failed(); ++i) {
                    if (i % kStopCheckLinks == 0) owner.Tree.ThrowIfStopped();
                    const std::string_view url = links[i]->Hint.view();
                    if (i > 0 && url == links[i - 1]->Hint.view()) continue;
                    const double score = history.Score(url, now);
                    if (score > 0) scores.push_back({linkscore::AddressHash(url), static_cast<float>(score)});
                }
                if (history.Failed()) scores.clear();  // a damaged or foreign store: none rather than some
            }
        }
        owner.Tree.ThrowIfStopped();  // a stopped read keeps nothing of what it cut short
        usage.scores = TLinkScores::MakeProfile(std::move(scores));
        if (FCache) FCache->Keep(FFolder, usage);
    }
    TLinkFigures& figures = owner.Tree.Figures();
    figures.Scores.AddProfile(origin, usage.scores);
    for (const TSiteSearch& s : usage.searches)
        figures.Keywords.Add({ToProcessText(s.keyword, TextEncoding::Utf8), ToProcessText(s.name, TextEncoding::Utf8),
                              ToProcessText(s.address, TextEncoding::Utf8), origin, TKeywordKind::Chromium});
}

}  // namespace chromium

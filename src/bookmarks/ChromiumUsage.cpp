// The Chromium family's figures: site searches from "Web Data", visits from "History", both
// from private copies, and the cache that keeps a live reload from copying them at every change.
#include "bookmarks/ChromiumUsage.h"

#include <algorithm>
#include <system_error>

#include "bookmarks/Keywords.h"
#include "bookmarks/SourceReader.h"
#include "bookmarks/StoreCopy.h"
#include "bookmarks/TextDecoding.h"
#include "bookmarks/WebAddress.h"
#include "platform/platform.h"

namespace chromium {
namespace {
// Longer texts are not a site search's; a store that holds them is not read for them.
constexpr std::size_t kMaxName = 1024, kMaxKeyword = 256, kMaxAddress = 8192;
// Chromium's "is_active": the user turned the search off.
constexpr std::int64_t kInactive = 2;
// Look-ups between two checks of the stop flag.
constexpr std::size_t kStopCheckLinks = 1024;

// In address order, each once: so the look-ups walk the index from one end to the other, each
// finding its pages where the last left them.
void InAddressOrder(std::vector<std::string_view>& urls) {
    std::sort(urls.begin(), urls.end());
    urls.erase(std::unique(urls.begin(), urls.end()), urls.end());
}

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

std::optional<TUsage> TUsageCache::Recent(const std::string& folder) const {
    std::lock_guard lock(FLock);
    const auto it = FEntries.find(folder);
    if (it == FEntries.end() || Clock::now() - it->second.read >= MinInterval) return std::nullopt;
    return it->second.usage;
}

void TUsageCache::Keep(const std::string& folder, TUsage usage) {
    std::lock_guard lock(FLock);
    FEntries[folder] = {Clock::now(), std::move(usage)};
}

void TUsageCache::Clear() {
    std::lock_guard lock(FLock);
    FEntries.clear();
}

TLateScores::~TLateScores() { Stop(); }

void TLateScores::Stop() {
    FStop = true;
    Wait();
}

void TLateScores::Keep(std::thread thread, std::shared_ptr<std::atomic<bool>> done) {
    std::lock_guard lock(FLock);
    for (auto it = FThreads.begin(); it != FThreads.end();) {
        if (*it->second) {
            it->first.join();
            it = FThreads.erase(it);
        } else {
            ++it;
        }
    }
    FThreads.emplace_back(std::move(thread), std::move(done));
}

void TLateScores::Deliver(unsigned read, int origin, std::shared_ptr<const TLinkScores::TProfile> scores) const {
    if (FDeliver) FDeliver(read, origin, std::move(scores));
}

void TLateScores::Wait() {
    std::vector<std::pair<std::thread, std::shared_ptr<std::atomic<bool>>>> threads;
    {
        std::lock_guard lock(FLock);
        threads.swap(FThreads);
    }
    for (auto& t : threads) t.first.join();
}

// The stores as the thread leaves them: the site searches read, "History" open on its copy;
// and what the read hands the thread for its look-ups.
struct TUsageReading::TStores {
    std::vector<TSiteSearch> searches;
    std::unique_ptr<TStoreCopy> historyCopy;
    TSqliteDatabase history;  // closed before its copy goes
    bool historyOpen = false;

    std::mutex lock;
    std::condition_variable changed;
    bool searchesRead = false;  // 'searches' is final
    bool handed = false;        // the read has given what follows, or needs the thread no more
    // The links' addresses in the tree's order, their text copied into one block; the thread
    // puts them in address order itself, so that the read does not wait for the sort.
    std::string addressText;
    std::vector<std::string_view> addresses;
    TLateScores* late = nullptr;         // the look-ups are the thread's: it gives their scores here
    TUsageCache* cache = nullptr;
    std::vector<TSiteSearch> keptSearches;  // for the cache, beside the scores
    unsigned read = 0;
    int origin = 0;
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);

    void Mark(bool TStores::*flag) {
        {
            std::lock_guard guard(lock);
            this->*flag = true;
        }
        changed.notify_all();
    }
    void WaitFor(bool TStores::*flag) {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return this->*flag; });
    }

    // Out of memory: no figures (or the site searches alone), the bookmarks still show.
    void ReadOrNone(const std::string& folder, const std::atomic<bool>* stop, const TReadInputs& inputs) {
        try {
            Read(folder, stop, inputs);
        } catch (...) {
            historyOpen = false;
        }
    }
    void Read(const std::string& folder, const std::atomic<bool>* stop, const TReadInputs& inputs) {
        {
            std::vector<TSiteSearch> read;
            const TStoreCopy webData(folder + platform::kPathDelim + "Web Data", stop, inputs);
            TSqliteDatabase db;
            db.StopWhen(stop);
            if (!webData.Path().empty() && db.OpenReadOnly(webData.Path())) ReadSiteSearches(db, read);
            std::lock_guard guard(lock);
            searches = std::move(read);
        }
        Mark(&TStores::searchesRead);  // the read may take them now, while History is copied
        historyCopy = std::make_unique<TStoreCopy>(folder + platform::kPathDelim + "History", stop, inputs);
        history.StopWhen(stop);
        if (historyCopy->Path().empty() || !history.OpenReadOnly(historyCopy->Path())) return;
        // One read transaction for every look-up, not a lock and a check of the file each.
        TSqliteQuery begin(history, "BEGIN");
        begin.Next();
        historyOpen = !begin.Failed();
    }

    // The scores of 'urls' (in address order, each once); false when 'stopped' cut them short.
    template <class Stopped>
    bool LookUp(const std::vector<std::string_view>& urls, Stopped stopped,
                std::vector<std::pair<std::uint64_t, float>>& scores) {
        scores.clear();
        if (!historyOpen) return true;
        THistory lookups(history);
        if (!lookups.Usable()) return true;
        const std::int64_t now = ChromiumNow();
        for (std::size_t i = 0; i < urls.size() && !lookups.Failed(); ++i) {
            if (i % kStopCheckLinks == 0 && stopped()) return false;
            const double score = lookups.Score(urls[i], now);
            if (score > 0) scores.push_back({linkscore::AddressHash(urls[i]), static_cast<float>(score)});
        }
        if (lookups.Failed()) scores.clear();  // a damaged or foreign store: none rather than some
        return !stopped();
    }
    // The stores' copies go.
    void Drop() {
        history.Close();
        historyOpen = false;
        historyCopy.reset();
    }
};

TUsageReading::TUsageReading(const std::string& profileFolder, TUsageCache* cache, bool fresh,
                             const std::atomic<bool>* stop, const TReadInputs& inputs)
    : FFolder(profileFolder), FCache(cache) {
    if (cache && !fresh) FRecent = cache->Recent(profileFolder);
    if (FRecent) return;
    FStores = std::make_shared<TStores>();
    auto read = [stores = FStores, profileFolder, stop, &inputs]() mutable {
        stores->ReadOrNone(profileFolder, stop, inputs);
        stores->Mark(&TStores::searchesRead);
        stores->WaitFor(&TStores::handed);
        if (stores->late) {
            try {
                std::vector<std::string_view> urls = std::move(stores->addresses);
                InAddressOrder(urls);
                std::vector<std::pair<std::uint64_t, float>> scores;
                TLateScores& late = *stores->late;
                const auto stopped = [&] { return late.Stopping() || (stop && stop->load(std::memory_order_relaxed)); };
                if (stores->LookUp(urls, stopped, scores)) {
                    TUsage usage{TLinkScores::MakeProfile(std::move(scores)), std::move(stores->keptSearches)};
                    if (stores->cache) stores->cache->Keep(profileFolder, usage);
                    late.Deliver(stores->read, stores->origin, usage.scores);
                }
            } catch (...) {
                // Out of memory: the links keep no score.
            }
            stores->Drop();
            *stores->done = true;
        }
    };
    try {
        FThread = std::thread(std::move(read));
    } catch (const std::system_error&) {
        // No thread to be had: the stores are read here, before the bookmarks, and looked up
        // with them.
        FStores->ReadOrNone(profileFolder, stop, inputs);
        FStores->searchesRead = FStores->handed = true;
    }
}

TUsageReading::~TUsageReading() {
    if (FStores) FStores->Mark(&TStores::handed);
    if (FThread.joinable()) FThread.join();
}

void TUsageReading::GiveTo(TSourceReader& owner, TBookmarkNode* item, int origin) {
    TUsage usage;
    if (FRecent) {
        usage = *FRecent;
    } else {
        FStores->WaitFor(&TStores::searchesRead);
        usage.searches = FStores->searches;
        std::vector<std::string_view> urls;
        std::size_t textSize = 0;
        ForEachNode(*item, [&](const TBookmarkNode& link, int) {
            if (link.Count() > 0 || link.Origin != origin || link.Address().empty()) return;
            urls.push_back(link.Address());
            textSize += urls.back().size();
        });
        TLateScores* late = owner.Options.LateScores;
        if (late && FThread.joinable()) {
            // The links' items may go before the look-ups end: they take the addresses' text.
            {
                std::lock_guard guard(FStores->lock);
                std::string& text = FStores->addressText;
                text.reserve(textSize);  // no view into it moves
                for (std::string_view& url : urls) {
                    const std::size_t at = text.size();
                    text.append(url);
                    url = std::string_view(text).substr(at);
                }
                FStores->addresses = std::move(urls);
                FStores->late = late;
                FStores->cache = FCache;
                FStores->keptSearches = usage.searches;
                FStores->read = owner.Options.ReadNumber;
                FStores->origin = origin;
                FStores->handed = true;
            }
            FStores->changed.notify_all();
            late->Keep(std::move(FThread), FStores->done);
            FStores.reset();
        } else {
            FStores->Mark(&TStores::handed);
            if (FThread.joinable()) FThread.join();
            InAddressOrder(urls);
            std::vector<std::pair<std::uint64_t, float>> scores;
            FStores->LookUp(urls, [&] { return owner.Tree.Stopped(); }, scores);
            owner.Tree.ThrowIfStopped();  // a stopped read keeps nothing of what it cut short
            usage.scores = TLinkScores::MakeProfile(std::move(scores));
            if (FCache) FCache->Keep(FFolder, usage);
        }
    }
    TLinkFigures& figures = owner.Tree.Figures();
    if (usage.scores) figures.Scores.AddProfile(origin, usage.scores);
    for (const TSiteSearch& s : usage.searches)
        figures.Keywords.Add({ToProcessText(s.keyword, TextEncoding::Utf8), ToProcessText(s.name, TextEncoding::Utf8),
                              ToProcessText(s.address, TextEncoding::Utf8), origin, TKeywordKind::Chromium});
}

}  // namespace chromium

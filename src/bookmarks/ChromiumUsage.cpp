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

std::shared_ptr<TLookupTurn> TLateScores::Begin(const std::string& folder) {
    auto turn = std::make_shared<TLookupTurn>();
    {
        std::lock_guard lock(FLock);
        if (FStop) turn->stop = true;
        std::shared_ptr<TLookupTurn>& newest = FNewest[folder];
        if (newest) {
            newest->stop = true;
            turn->previous = std::move(newest);
        }
        newest = turn;
    }
    FTurnEnded.notify_all();  // an older one waiting for its own turn ends now
    return turn;
}

bool TLateScores::WaitTurn(TLookupTurn& turn) {
    std::unique_lock lock(FLock);
    FTurnEnded.wait(lock, [&] { return turn.stop || !turn.previous || turn.previous->ended; });
    turn.previous.reset();
    return !turn.stop;
}

void TLateScores::Cancel(TLookupTurn& turn) {
    {
        std::lock_guard lock(FLock);
        turn.stop = true;
    }
    FTurnEnded.notify_all();
}

void TLateScores::End(TLookupTurn& turn) {
    {
        std::lock_guard lock(FLock);
        turn.ended = true;
        turn.previous.reset();
        std::erase_if(FNewest, [&](const auto& entry) { return entry.second.get() == &turn; });
    }
    FTurnEnded.notify_all();
}

void TLateScores::Stop() {
    {
        std::lock_guard lock(FLock);
        FStop = true;
        for (auto& [folder, turn] : FNewest) turn->stop = true;  // the older ones were told already
    }
    FTurnEnded.notify_all();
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

void TLateScores::Deliver(unsigned read, int origin, std::shared_ptr<const TLinkScores::TProfile> scores,
                          TProfileVisits pages) const {
    if (FDeliver) FDeliver(read, origin, std::move(scores), std::move(pages));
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
// and what the read hands the thread for its look-ups. The thread's steps, in order: the site
// searches, the bookmarks' word, the History's copy, the read's hand-over, the look-ups.
struct TUsageReading::TStores {
    std::string folder;
    const std::atomic<bool>* readStop = nullptr;  // the read's; nullptr: none
    const TReadInputs* inputs = nullptr;
    TLateScores* late = nullptr;                  // the look-ups are the thread's: it gives their scores here
    std::int64_t scoresAt = 0;                    // seconds since 1970; 0: now
    bool readHistory = false;                     // the pages visited are read too, but for 'exclude''s
    std::vector<std::string> exclude;
    std::shared_ptr<TLookupTurn> turn = std::make_shared<TLookupTurn>();  // begun by 'late' where there is one

    std::vector<TSiteSearch> searches;
    std::unique_ptr<TStoreCopy> historyCopy;
    TSqliteDatabase history;  // closed before its copy goes
    bool historyOpen = false;

    std::mutex lock;
    std::condition_variable changed;
    bool searchesRead = false;   // 'searches' is final
    bool bookmarksRead = false;  // the History is worth copying
    bool handed = false;         // the read has given what follows, or needs the thread no more
    // The links' addresses in the tree's order, their text copied into one block; the thread
    // puts them in address order itself, so that the read does not wait for the sort.
    std::string addressText;
    std::vector<std::string_view> addresses;
    bool lookUpLate = false;
    TUsageCache* cache = nullptr;
    std::vector<TSiteSearch> keptSearches;  // for the cache, beside the scores
    unsigned read = 0;
    int origin = 0;
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);

    ~TStores() {
        Drop();
        if (late) late->End(*turn);  // the profile's next look-up may copy now
    }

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
    // Whether the History is to be read: the bookmarks were, and the read did not go without it.
    bool WaitForBookmarks() {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return bookmarksRead || handed; });
        return bookmarksRead;
    }
    // The read's stop counts while the read waits for the thread: for the site searches, and
    // for all of it when the read looks the History up itself. A late look-up has its turn's.
    bool Stopped(bool forRead) const {
        return turn->stop.load(std::memory_order_relaxed) ||
               (forRead && readStop && readStop->load(std::memory_order_relaxed));
    }

    // The site searches of "Web Data"; none when it cannot be read or the memory runs out.
    void ReadWebData() {
        std::vector<TSiteSearch> read;
        try {
            const TStoreCopy webData(folder + platform::kPathDelim + "Web Data", [this] { return Stopped(true); },
                                     *inputs, TUsageReading::kMaxCopySize);
            TSqliteDatabase db;
            db.StopWhen(readStop);
            if (!webData.Path().empty() && db.OpenReadOnly(webData.Path())) ReadSiteSearches(db, read);
        } catch (...) {
            read.clear();
        }
        {
            std::lock_guard guard(lock);
            searches = std::move(read);
            searchesRead = true;
        }
        changed.notify_all();  // the read may take them now, while History is copied
    }
    // "History" open on its copy, once the profile's older look-up has ended; not when it
    // cannot be, or the memory runs out.
    void OpenHistory() {
        try {
            if (late && !late->WaitTurn(*turn)) return;
            const bool forRead = !late;
            historyCopy = std::make_unique<TStoreCopy>(folder + platform::kPathDelim + "History",
                                                       [this, forRead] { return Stopped(forRead); }, *inputs,
                                                       TUsageReading::kMaxCopySize);
            history.StopWhen(late ? &turn->stop : readStop);
            if (historyCopy->Path().empty() || !history.OpenReadOnly(historyCopy->Path())) return;
            // One read transaction for every look-up, not a lock and a check of the file each.
            TSqliteQuery begin(history, "BEGIN");
            begin.Next();
            historyOpen = !begin.Failed();
        } catch (...) {
            historyOpen = false;
        }
    }
    // The thread's work, from the site searches to the late look-ups.
    void Run() {
        ReadWebData();
        if (!WaitForBookmarks()) return;
        OpenHistory();
        WaitFor(&TStores::handed);
        if (lookUpLate) LookUpLate();
    }
    // The look-ups left to the thread: their scores go to the cache and to 'late'.
    void LookUpLate() {
        if (Stopped(false)) return;  // a newer read's look-up stands for it
        try {
            std::vector<std::string_view> urls = std::move(addresses);
            InAddressOrder(urls);
            std::vector<std::pair<std::uint64_t, float>> scores;
            if (LookUp(urls, [&] { return Stopped(false); }, scores)) {
                TUsage usage{TLinkScores::MakeProfile(std::move(scores)), std::move(keptSearches), nullptr};
                // The scores first: the pages take much longer, and the search ranks by them meanwhile.
                late->Deliver(read, origin, usage.scores);
                usage.pages = ReadPages([&] { return Stopped(false); });
                if (Stopped(false)) return;
                if (cache) cache->Keep(folder, usage);
                if (usage.pages) late->Deliver(read, origin, nullptr, usage.pages);
            }
        } catch (...) {
            // Out of memory: the links keep no score.
        }
    }

    // The scores of 'urls' (in address order, each once); false when 'stopped' cut them short.
    template <class Stopped>
    bool LookUp(const std::vector<std::string_view>& urls, Stopped stopped,
                std::vector<std::pair<std::uint64_t, float>>& scores) {
        scores.clear();
        if (!historyOpen) return true;
        THistory lookups(history);
        if (!lookups.Usable()) return true;
        const std::int64_t now = scoresAt ? linkscore::ChromiumTime(scoresAt) : ChromiumNow();
        for (std::size_t i = 0; i < urls.size() && !lookups.Failed(); ++i) {
            if (i % kStopCheckLinks == 0 && stopped()) return false;
            const double score = lookups.Score(urls[i], now);
            if (score > 0) scores.push_back({linkscore::AddressHash(urls[i]), static_cast<float>(score)});
        }
        if (lookups.Failed()) scores.clear();  // a damaged or foreign store: none rather than some
        return !stopped();
    }
    // The pages the History kept, when they are asked for; none when they are not, or the store
    // gives none.
    template <class Stopped>
    TProfileVisits ReadPages(Stopped stopped) {
        if (!readHistory || !historyOpen || stopped()) return nullptr;
        auto pages = std::make_shared<std::vector<TVisitedPage>>();
        const std::int64_t now = scoresAt ? linkscore::ChromiumTime(scoresAt) : ChromiumNow();
        if (!chromium::ReadVisitedPages(history, now, exclude, *pages, late ? &turn->stop : readStop)) return nullptr;
        return pages;
    }
    // The stores' copies go.
    void Drop() {
        history.Close();
        historyOpen = false;
        historyCopy.reset();
    }
};

TUsageReading::TUsageReading(const std::string& profileFolder, TUsageCache* cache, bool fresh,
                             const std::atomic<bool>* stop, const TReadInputs& inputs, TLateScores* late,
                             std::int64_t scoresAt)
    : FFolder(profileFolder), FCache(cache) {
    if (cache && !fresh) FRecent = cache->Recent(profileFolder);
    if (FRecent) return;
    FStores = std::make_shared<TStores>();
    FStores->folder = profileFolder;
    FStores->readStop = stop;
    FStores->inputs = &inputs;
    FStores->scoresAt = scoresAt;
    if (late) {
        FStores->turn = late->Begin(profileFolder);
        FStores->late = late;
    }
    auto read = [stores = FStores]() mutable {
        const std::shared_ptr<std::atomic<bool>> done = stores->done;
        stores->Run();
        stores.reset();  // the last owner once the read handed over: the copies go
        *done = true;
    };
    try {
        FThread = std::thread(std::move(read));
    } catch (const std::system_error&) {
        // No thread to be had: the site searches are read here, the History with the links.
        FStores->ReadWebData();
    }
}

TUsageReading::~TUsageReading() {
    if (!FStores) return;
    // Still here: the read did not take the figures (their profile left out, the read stopped).
    if (FStores->late) FStores->late->Cancel(*FStores->turn);
    else FStores->turn->stop = true;
    FStores->Mark(&TStores::handed);
    if (FThread.joinable()) FThread.join();
}

void TUsageReading::BookmarksRead() {
    if (FStores) FStores->Mark(&TStores::bookmarksRead);
}

void TUsageReading::GiveTo(TSourceReader& owner, TBookmarkNode* item, int origin) {
    TUsage usage;
    if (FRecent) {
        usage = *FRecent;
    } else {
        BookmarksRead();
        FStores->WaitFor(&TStores::searchesRead);
        usage.searches = FStores->searches;
        std::vector<std::string_view> urls;
        std::size_t textSize = 0;
        ForEachNode(*item, [&](const TBookmarkNode& link, int) {
            if (link.Count() > 0 || link.Origin != origin || link.Address().empty()) return;
            urls.push_back(link.Address());
            textSize += urls.back().size();
        });
        TLateScores* late = FStores->late;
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
                FStores->lookUpLate = true;
                FStores->cache = FCache;
                FStores->keptSearches = usage.searches;
                FStores->read = owner.Options.ReadNumber;
                FStores->origin = origin;
                FStores->readHistory = owner.Options.ReadHistory;
                FStores->exclude = owner.Options.Exclude;
                FStores->handed = true;
            }
            FStores->changed.notify_all();
            late->Keep(std::move(FThread), FStores->done);
            FStores.reset();
        } else {
            if (FThread.joinable()) {
                FStores->Mark(&TStores::handed);
                FThread.join();
            } else {
                FStores->OpenHistory();
            }
            InAddressOrder(urls);
            std::vector<std::pair<std::uint64_t, float>> scores;
            FStores->LookUp(urls, [&] { return owner.Tree.Stopped(); }, scores);
            owner.Tree.ThrowIfStopped();  // a stopped read keeps nothing of what it cut short
            usage.scores = TLinkScores::MakeProfile(std::move(scores));
            FStores->readHistory = owner.Options.ReadHistory;
            FStores->exclude = owner.Options.Exclude;
            usage.pages = FStores->ReadPages([&] { return owner.Tree.Stopped(); });
            owner.Tree.ThrowIfStopped();
            if (FCache) FCache->Keep(FFolder, usage);
            FStores.reset();  // the copies go
        }
    }
    TLinkFigures& figures = owner.Tree.Figures();
    if (usage.scores) figures.Scores.AddProfile(origin, usage.scores);
    if (usage.pages && owner.Options.ReadHistory) figures.Visits.Profiles[origin] = usage.pages;
    for (const TSiteSearch& s : usage.searches)
        figures.Keywords.Add({ToProcessText(s.keyword, TextEncoding::Utf8), ToProcessText(s.name, TextEncoding::Utf8),
                              ToProcessText(s.address, TextEncoding::Utf8), origin, TKeywordKind::Chromium});
}

}  // namespace chromium

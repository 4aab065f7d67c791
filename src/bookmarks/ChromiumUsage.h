// The Chromium family's figures of a profile's links: the visits its "History" keeps and the
// site searches of its "Web Data", each store read from a private copy on a thread of its own
// while the profile's bookmarks are read. The browser rewrites both at every visit: neither is
// watched, and a live reload reads them at most once every ten minutes.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bookmarks/LinkScores.h"
#include "bookmarks/Visits.h"
#include "bookmarks/SqliteDatabase.h"
#include "bookmarks/ReadInputs.h"

class TSourceReader;
class TBookmarkNode;

namespace chromium {

// A site search as "Web Data" keeps it (UTF-8): its name, its keyword, and its address with
// "{searchTerms}" where the words go.
struct TSiteSearch {
    std::string name, keyword, address;
    bool operator==(const TSiteSearch&) const = default;
};
// The site searches of an open "Web Data", in its order: at most TKeywords::kMaxPerProfile of
// those whose address can be a web address, none that the user turned off or that posts form
// data, none whose texts are longer than a keyword's may be. False (and none) when its table is
// not there in plain form or a statement fails.
bool ReadSiteSearches(TSqliteDatabase& db, std::vector<TSiteSearch>& searches);

// Look-ups of pages in an open "History" by address, through its index on `url`.
class THistory {
public:
    explicit THistory(TSqliteDatabase& db);
    THistory(const THistory&) = delete;
    THistory& operator=(const THistory&) = delete;
    // The table `urls` is there with its columns in plain form.
    bool Usable() const { return FUsable; }
    // The score (linkscore::FromChromium) of the page of 'url' at 'now'; 0 when there is none.
    // Once a look-up fails or steps through the whole table (no index serves it), Failed() holds
    // and every look-up after gives 0.
    double Score(std::string_view url, std::int64_t now);
    bool Failed() const { return FFailed; }

private:
    bool FUsable;
    bool FFailed = false;
    TSqliteQuery FLookup;
};

// What the figures of a profile were when last read.
struct TUsage {
    std::shared_ptr<const TLinkScores::TProfile> scores;
    std::vector<TSiteSearch> searches;
    TProfileVisits pages;  // the pages visited; none when not read
};

// The figures last read of each profile, so that a live reload within MinInterval of the last
// read (by any load) takes them again instead of copying the stores. Late look-ups keep theirs
// from their own threads.
class TUsageCache {
public:
    using Clock = std::chrono::steady_clock;
    Clock::duration MinInterval = std::chrono::minutes(10);
    // The figures of the profile folder read less than MinInterval ago; none when none.
    std::optional<TUsage> Recent(const std::string& folder) const;
    void Keep(const std::string& folder, TUsage usage);
    void Clear();

private:
    struct Entry {
        Clock::time_point read;
        TUsage usage;
    };
    mutable std::mutex FLock;
    std::map<std::string, Entry> FEntries;
};

// One profile's History look-up, from the start of its copy to its last look-up: told to stop
// when a newer read of the profile begins one, or when the look-ups are stopped; it waits for
// the profile's older one to end before it copies.
struct TLookupTurn {
    std::atomic<bool> stop{false};
    // Under the lock of the TLateScores that began it:
    bool ended = false;
    std::shared_ptr<TLookupTurn> previous;  // the profile's older look-up, until it ends
};

// The History look-ups that reads leave behind them, one a profile at a time, the newest
// winning: each runs on its thread until its scores are given to Deliver (on that thread), and
// is joined here. Destroying this ends them at their next block or look-up; it outlives every
// reading it is given to.
class TLateScores {
public:
    using TDeliver = std::function<void(unsigned read, int origin, std::shared_ptr<const TLinkScores::TProfile>,
                                        TProfileVisits pages)>;
    explicit TLateScores(TDeliver deliver) : FDeliver(std::move(deliver)) {}
    ~TLateScores();
    TLateScores(const TLateScores&) = delete;
    TLateScores& operator=(const TLateScores&) = delete;

    // Begins a look-up of the profile 'folder', telling the profile's older one to stop. After
    // Stop, a look-up begins stopped. Each turn begun is ended once with End.
    std::shared_ptr<TLookupTurn> Begin(const std::string& folder);
    // Waits until the profile's older look-up has ended (its copy gone); false when 'turn' was
    // told to stop meanwhile.
    bool WaitTurn(TLookupTurn& turn);
    // Tells 'turn' to stop: its read went without it.
    void Cancel(TLookupTurn& turn);
    void End(TLookupTurn& turn);
    // Takes over a look-up's thread; the ones that are done are joined meanwhile.
    void Keep(std::thread thread, std::shared_ptr<std::atomic<bool>> done);
    void Deliver(unsigned read, int origin, std::shared_ptr<const TLinkScores::TProfile> scores,
                 TProfileVisits pages = nullptr) const;
    // Waits for every look-up taken over.
    void Wait();
    // Ends every look-up at its next block or look-up, for good, and waits for them.
    void Stop();

private:
    TDeliver FDeliver;
    bool FStop = false;  // under FLock
    std::mutex FLock;
    std::condition_variable FTurnEnded;
    std::map<std::string, std::shared_ptr<TLookupTurn>> FNewest;  // by profile folder, until it ends
    std::vector<std::pair<std::thread, std::shared_ptr<std::atomic<bool>>>> FThreads;
};

// One profile's figures, read on a thread of its own from the moment it is made, unless
// 'cache' (not owned; nullptr: none) holds recent ones and 'fresh' is false: its "Web Data" at
// once, its "History" once the profile's bookmarks are read (BookmarksRead, or GiveTo). With
// 'late' (not owned) the History is looked up on that thread, after the read, one look-up a
// profile at a time; without it, by GiveTo. A missing, locked, damaged, foreign or too large
// store gives nothing, and is no failure of the read of the bookmarks.
class TUsageReading {
public:
    // The largest store (with its log) copied: a History of heavy browsing is some hundreds of
    // megabytes at most, as the browser drops visits after some months, while a larger file
    // would fill the temporary folder and keep its copy going for minutes.
    static constexpr std::uint64_t kMaxCopySize = std::uint64_t{2} << 30;

    // 'scoresAt': when the scores are reckoned, in seconds since 1970 (0: now).
    TUsageReading(const std::string& profileFolder, TUsageCache* cache, bool fresh,
                  const std::atomic<bool>* stop = nullptr, const TReadInputs& inputs = SystemInputs(),
                  TLateScores* late = nullptr, std::int64_t scoresAt = 0);
    // Ends the thread's copies at their next block where GiveTo did not take them, and waits
    // for it: the copies are gone when it returns.
    ~TUsageReading();
    TUsageReading(const TUsageReading&) = delete;
    TUsageReading& operator=(const TUsageReading&) = delete;

    // The profile's bookmarks were read and show: its History is worth copying.
    void BookmarksRead();
    // Gives the owner's figures the profile's site searches and the scores of the links under
    // 'item' tagged 'origin' (each looked up by its address), and keeps them in the cache. With
    // 'late' the look-ups are left to this reading's thread, which hands their scores to it with
    // the owner's ReadNumber; only the site searches are waited for here.
    void GiveTo(TSourceReader& owner, TBookmarkNode* item, int origin);

    struct TStores;

private:
    std::string FFolder;
    TUsageCache* FCache;
    std::optional<TUsage> FRecent;
    std::shared_ptr<TStores> FStores;
    std::thread FThread;
};

}  // namespace chromium

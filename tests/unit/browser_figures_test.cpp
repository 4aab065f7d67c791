// The browsers' figures read with the bookmarks: Chromium's "History" looked up for the
// bookmarked addresses only and its "Web Data" site searches (stores made with the schema of
// tests/fixtures/chromium), Firefox's frecency and keyword bookmarks; the stores that give
// nothing, the copies gone, and the ten minutes a live reload waits before copying them again;
// the History copies, which a stop ends at their next block, one a profile at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bookmarks/ChromiumUsage.h"
#include "bookmarks/GivenInputs.h"
#include "bookmarks/LinkScores.h"
#include "platform/gui.h"
#include "browser_stores_support.h"
#include "damaged_store_support.h"
#include "icon_store_support.h"

using storetest::ExecSql;
using storetest::TStoreHarness;

namespace {
// Whole seconds of the system clock, turned into the unit of last_visit_time. The cut fraction and
// the time a test takes to run make scores differ slightly, hence the tolerances in the checks.
std::int64_t Now() {
    return linkscore::ChromiumTime(std::chrono::duration_cast<std::chrono::seconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
}
// Microseconds. The LL is needed: 86,400,000,000 does not fit a 32-bit int.
constexpr std::int64_t kDay = 24LL * 3600 * 1000000;

using readertest::TNoProgress;

// A fixture here is an SQL script; the tests append their own statements to its text and run the
// whole in one ExecSql.
std::string Schema(const char* name) { return testenv::ReadFile(std::string(QUORVEL_FIXTURES) + "/chromium/" + name); }

// A Chrome profile "Default" whose bar holds one link per address.
struct TChromeFigures : TStoreHarness {
    TChromeFigures() { profile = Folder(local, "Google/Chrome/User Data/Default"); }
    std::string History() const { return testenv::Join(profile, "History"); }
    std::string WebData() const { return testenv::Join(profile, "Web Data"); }
    void Links(const std::vector<std::string>& urls) {
        // The addresses go in as given, duplicates too, so a test can bookmark one twice.
        testenv::WriteFile(testenv::Join(profile, "Bookmarks"), icontest::BookmarksText(urls));
    }
    // A History of the schema with these pages: address, visits, typed visits, days since the last.
    struct Page { std::string url; int visits, typed; double days; };
    // Builds one script: the schema, an INSERT a page, then extra, which can therefore change what
    // the rows were put into, such as dropping the index. Addresses stand unescaped between single
    // quotes and must hold none. A page of 0.5 days is dated 43,200,000,000 before now.
    void WriteHistory(const std::vector<Page>& pages, const std::string& extra = "") {
        std::string sql = Schema("history.sql");
        for (const Page& p : pages)
            sql += "INSERT INTO urls (url, title, visit_count, typed_count, last_visit_time) VALUES ('" + p.url +
                   "', 'T', " + std::to_string(p.visits) + ", " + std::to_string(p.typed) + ", " +
                   std::to_string(static_cast<std::int64_t>(now - p.days * kDay)) + ");";
        ExecSql(History(), sql + extra);
    }
    // Reads the bookmarks; the History scores come after, as the program takes them.
    void Read() {
        // The order matters: the look-ups may still hold their copies when the tree is done, so
        // the temporary folder is checked only after they have ended.
        ReadTreeOnly();
        TakeLateScores();
        EXPECT_TRUE(TempIsEmpty());
    }
    void ReadTreeOnly() {
        // Empties the menu first, so that a later Count() tells of this read alone.
        Menu.Clear();
        Step(&TSourceReader::ReadChromiumBookmarks);
    }
    // The look-ups end, and what they posted runs on this thread.
    void TakeLateScores() {
        // First the wait, so that everything posted is in the queue, then the quit, so that the
        // message loop handles what is there and returns instead of waiting for more.
        Bookmarks.WaitForLookups();
        platform::PostQuit();
        platform::RunMessageLoop();
    }
    // An address without an entry gives 0 as well, so tests that must know nothing was stored look
    // at Size() too.
    double Score(const std::string& url) const { return Bookmarks.Figures().Scores.Of(1, url); }
    // Each keyword as "keyword=name@origin", in the order of All(), so one comparison checks the
    // order along with the contents.
    std::vector<std::string> Keywords() const {
        std::vector<std::string> found;
        for (const TKeyword& k : Figures().Keywords.All())
            found.push_back(k.keyword + "=" + k.name + "@" + std::to_string(k.origin));
        return found;
    }
    std::string profile;
    // Taken once for each harness, so the ages of all pages count from the same moment, while
    // expected scores are worked out against a later Now().
    std::int64_t now = Now();
};

TEST(ChromiumFigures, HistoryScoresTheBookmarkedAddressesOnly) {
    TChromeFigures h;
    // The daily address stands here twice but makes one entry: with the once address that is the
    // size of 2 checked below.
    h.Links({"https://daily.example/", "https://once.example/", "https://never.example/", "https://daily.example/"});
    std::vector<TChromeFigures::Page> pages = {
        {"https://daily.example/", 40, 10, 0.5}, {"https://once.example/", 1, 0, 60}};
    // Five hundred well-visited pages without a bookmark, which would show in Size() if the table
    // were taken over whole.
    for (int i = 0; i < 500; ++i) pages.push_back({"https://unbookmarked" + std::to_string(i) + ".example/", 9, 9, 1});
    h.WriteHistory(pages);
    const std::string before = testenv::ReadFile(h.History());
    h.Read();
    // The expected value comes from the same formula with the age written above, half a day. The
    // tolerance covers the time between the look-up and this call of Now().
    EXPECT_NEAR(h.Score("https://daily.example/"), linkscore::FromChromium(40, 10, h.now - kDay / 2, Now()), 1.0);
    EXPECT_NEAR(h.Score("https://once.example/"), 25.0, 0.1);  // two months: a quarter of 100
    // Bookmarked but without a row in the store, unlike the next one, which has a row but no
    // bookmark. Both come out as 0.
    EXPECT_EQ(h.Score("https://never.example/"), 0.0);
    EXPECT_EQ(h.Score("https://unbookmarked1.example/"), 0.0);
    EXPECT_EQ(h.Bookmarks.Figures().Scores.Size(), 2u);
    EXPECT_EQ(testenv::ReadFile(h.History()), before);  // never written
    // The browser writes both stores at every visit: neither is watched.
    for (const TReadSpot& spot : h.Outcome.Spots) {
        EXPECT_EQ(spot.file.find("History"), std::string::npos);
        EXPECT_EQ(spot.file.find("Web Data"), std::string::npos);
    }
}

TEST(ChromiumFigures, LateScoresOfAnOlderReadAreDropped) {
    struct Case { const char* what; bool refresh; } cases[] = {{"a Refresh came meanwhile", true}, {"a live reload came meanwhile", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TChromeFigures h;
        h.Links({"https://a.example/"});
        h.WriteHistory({{"https://a.example/", 1, 0, 0}});
        int taken = 0;
        // Counts the deliveries, so the test can tell a dropped result from one that was taken and
        // happened to be empty.
        h.Bookmarks.OnLateScores = [&] { ++taken; };
        h.ReadTreeOnly();
        EXPECT_EQ(h.Score("https://a.example/"), 0.0);  // the tree comes without them
        h.Bookmarks.WaitForLookups();                   // posted, not yet taken
        // The newer read has no History: nothing of the older one may stand in.
        testenv::RemoveFile(h.History());
        // Reload starts a look-up of its own, which reports once even though it finds no History.
        // AdoptFigures takes figures in without starting one, so in that case no delivery at all
        // may be counted.
        if (c.refresh) h.Bookmarks.Reload();
        else h.Bookmarks.AdoptFigures({});
        h.TakeLateScores();
        EXPECT_EQ(h.Score("https://a.example/"), 0.0);
        EXPECT_EQ(taken, c.refresh ? 1 : 0);  // the Refresh's own, empty
        EXPECT_TRUE(h.TempIsEmpty());
    }
}

TEST(ChromiumFigures, WebDataSiteSearches) {
    TChromeFigures h;
    h.Links({"https://a.example/"});
    // An is_active of 1 or 0 leaves a site search in, 2 takes it out. The last row carries its
    // search terms in the post parameters and has no place for them in its url.
    std::string sql = Schema("web_data.sql") +
                      "INSERT INTO keywords (short_name, keyword, favicon_url, url, is_active) VALUES"
                      " ('Wikipedia', 'w', '', 'https://en.wikipedia.org/w/index.php?search={searchTerms}', 1),"
                      " ('Off', 'off', '', 'https://off.example/?q={searchTerms}', 2),"
                      " ('Intranet', 'in', '', 'http://intranet.example/find?q={searchTerms}', 0);"
                      "INSERT INTO keywords (short_name, keyword, favicon_url, url, search_url_post_params) VALUES"
                      " ('Posted', 'post', '', 'https://post.example/', 'q={searchTerms}');";
    ExecSql(h.WebData(), sql);
    h.Read();
    // The browser's own engines, then the user's; its pages ("@bookmarks") and what is off or posted never.
    EXPECT_EQ(h.Keywords(), (std::vector<std::string>{"google.com=Google@1", "bing.com=Bing@1", "w=Wikipedia@1",
                                                       "in=Intranet@1"}));
    // Index 0 is the first keyword of the list above. The keyword and the blank after it are cut
    // off and the rest is encoded. The 40 characters are 32 up to "?q=" and 8 of the query, so the
    // end of the address is left unchecked.
    EXPECT_EQ(h.Figures().Keywords.Address(0, "google.com new york").substr(0, 40),
              "https://www.google.com/search?q=new%20yo");
}

TEST(ChromiumFigures, VivaldiNicknamesAreKeywordsAsFirefoxHasThem) {
    // tests/fixtures/vivaldi: nicknames on links, on a folder, on a bookmarklet, with a blank, in
    // the trash; a site search of "Web Data" besides.
    TStoreHarness h;
    const std::string profile = TStoreHarness::Folder(h.local, "Vivaldi/User Data/Default");
    testenv::WriteFile(testenv::Join(profile, "Bookmarks"),
                       testenv::ReadFile(std::string(QUORVEL_FIXTURES) + "/vivaldi/Bookmarks"));
    // A site search without is_active in its INSERT: it takes the column's default and must still
    // be found.
    ExecSql(testenv::Join(profile, "Web Data"),
            Schema("web_data.sql") + "INSERT INTO keywords (short_name, keyword, favicon_url, url) VALUES"
                                     " ('Maps', 'm', '', 'https://maps.example/?q={searchTerms}');");
    h.Step(&TSourceReader::ReadChromiumBookmarks);
    const TKeywords& keywords = h.Figures().Keywords;
    std::vector<std::string> found;
    for (const TKeyword& k : keywords.All()) found.push_back(k.keyword + "=" + k.name + "@" + std::to_string(k.origin));
    // An ASSERT, because begin() + 3 and back() below need the elements to be there. Entries
    // between the first three and the last are not compared.
    ASSERT_GE(found.size(), 4u);
    // A nameless link is named by its nickname; the site searches follow the nicknames.
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.begin() + 3),
              (std::vector<std::string>{"w=Wikipedia@1", "mail=Work mail@1", "t=t@1"}));
    EXPECT_EQ(found.back(), "m=Maps@1");
    // An empty caption means that the query must match nothing. A keyword is found in either case,
    // and one whose address has no place for words matches only when it stands alone. In "bug #12"
    // the # becomes %23, as a bare one would begin the fragment of the address.
    struct Case { const char* query; const char* caption; const char* address; } cases[] = {
        {"w new york", "Search Wikipedia for new york", "https://en.wikipedia.org/w/index.php?search=new%20york"},
        {"MAIL", "Work mail", "https://mail.example/"},
        {"t bug #12", "Search t for bug #12", "https://tracker.example/?q=bug%20%2312"},
        {"m paris", "Search Maps for paris", "https://maps.example/?q=paris"},
        {"mail me", "", ""},  // no place for words
        {"work x", "", ""},   // a folder's nickname
        {"work", "", ""},
        {"js x", "", ""},     // a bookmarklet leaves no link
        {"two", "", ""},
        {"gone", "", ""},     // the trash is not read
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> matched;
        // Match gives positions in the keyword list, which Caption and Address take together with
        // the same query. The vector is new for each case, so nothing of the one before stays in
        // it.
        keywords.Match(c.query, matched);
        if (!*c.caption) {
            EXPECT_TRUE(matched.empty()) << c.query;
            continue;
        }
        // Ends the test here if nothing matched, before matched[0] is read.
        ASSERT_EQ(matched.size(), 1u) << c.query;
        EXPECT_EQ(keywords.Caption(matched[0], c.query), c.caption);
        EXPECT_EQ(keywords.Address(matched[0], c.query), c.address);
    }
    EXPECT_TRUE(h.TempIsEmpty());
}

TEST(ChromiumFigures, AThousandSiteSearchesAProfile) {
    TChromeFigures h;
    h.Links({"https://a.example/"});
    std::string sql = Schema("web_data.sql");
    // 1200 different keywords, so that none can drop out as a duplicate. The check is for equality
    // over the whole list, so engines from the schema count towards the same limit.
    for (int i = 0; i < 1200; ++i)
        sql += "INSERT INTO keywords (short_name, keyword, favicon_url, url) VALUES ('S', 'k" + std::to_string(i) +
               "', '', 'https://s.example/?q={searchTerms}');";
    ExecSql(h.WebData(), sql);
    h.Read();
    EXPECT_EQ(h.Figures().Keywords.Size(), TKeywords::kMaxPerProfile);
}

TEST(ChromiumFigures, StoresThatGiveNothing) {
    struct Case { const char* what; int kind; } cases[] = {
        {"missing", 0}, {"not a database", 1}, {"foreign tables", 2}, {"no index on the addresses", 3},
        {"a view named urls", 4}, {"a generated visit count", 5}, {"one page garbled: none rather than some", 6},
        {"cut short", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TChromeFigures h;
        std::vector<std::string> links;
        std::vector<TChromeFigures::Page> pages;
        for (int i = 0; i < 300; ++i) {
            // The long addresses spread the rows over many pages: 300 of more than 200 bytes are
            // over 60,000 bytes, at least 14 pages of 4096. Damage to one page then leaves others
            // readable.
            links.push_back("https://l" + std::to_string(i) + ".example/" + std::string(200, 'p'));
            pages.push_back({links.back(), 3, 1, 1});
        }
        h.Links(links);
        if (c.kind == 1) testenv::WriteFile(h.History(), std::string(8192, 'Q'));
        if (c.kind == 2) ExecSql(h.History(), "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT);");
        // Everything is right but the index. Without it each look-up of an address would have to
        // go through the whole table.
        if (c.kind == 3) h.WriteHistory(pages, "DROP INDEX urls_url_index;");
        // The view has the column names a look-up asks for, so only the kind of object tells it
        // from the real table.
        if (c.kind == 4)
            ExecSql(h.History(), "CREATE TABLE pages (url TEXT, v INTEGER);"
                                 "CREATE VIEW urls AS SELECT url, v AS visit_count, v AS typed_count, v AS last_visit_time FROM pages;");
        // Here the table, an index and a row for a bookmarked address are present; the computed
        // visit_count is what sets it apart.
        if (c.kind == 5)
            ExecSql(h.History(), "CREATE TABLE urls (url TEXT, typed_count INTEGER, last_visit_time INTEGER,"
                                 " visit_count AS (typed_count * 2)); CREATE INDEX u ON urls (url);"
                                 "INSERT INTO urls (url, typed_count, last_visit_time) VALUES ('" + links[0] + "', 1, 1);");
        if (c.kind == 6 || c.kind == 7) {
            h.WriteHistory(pages);
            const int pagesInFile = static_cast<int>(testenv::ReadFile(h.History()).size() / 4096);
            // The garbled page lies near the end, so the header and many rows can still be read,
            // yet no score may come of them. The cut leaves the first three pages, 12,288 bytes,
            // with a header that still looks right.
            if (c.kind == 6) damagetest::GarblePage(h.History(), pagesInFile - 1);
            else testenv::WriteFile(h.History(), testenv::ReadFile(h.History()).substr(0, 4096 * 3));
        }
        h.Read();
        // Figures that cannot be had are no failure of the read: it is not marked incomplete, and
        // the menu keeps its one top-level entry, under which the 300 links are.
        EXPECT_EQ(h.Bookmarks.Figures().Scores.Size(), 0u);
        EXPECT_FALSE(h.Outcome.Incomplete);
        EXPECT_EQ(h.Menu.Count(), 1);  // the bookmarks show all the same
    }
}

TEST(ChromiumFigures, ALiveReloadCopiesThemAtMostOnceAnInterval) {
    TChromeFigures h;
    h.Links({"https://a.example/"});
    h.WriteHistory({{"https://a.example/", 1, 0, 0}});
    // Lives across all the reads below, while each read has a new builder. An old score can
    // therefore come only from here.
    chromium::TUsageCache cache;
    TReadOptions options;
    options.UsageCache = &cache;
    // The live reload's reads, each into a tree of its own.
    const auto liveRead = [&](bool fresh) {
        TTreeBuilder builder;
        // Set before each read: true passes over what the cache holds, false lets it answer while
        // its interval lasts.
        options.UsageFresh = fresh;
        TNoProgress progress;
        ReadAll(options, SystemInputs(), builder, progress);
        EXPECT_TRUE(h.TempIsEmpty());
        return builder.Figures().Scores.Of(1, "https://a.example/");
    };
    EXPECT_NEAR(liveRead(true), 100.0, 0.1);  // a load of the main component reads them
    // Five visits today would score 500, so the 100 that follows shows that the store was not read
    // again.
    ExecSql(h.History(), "UPDATE urls SET visit_count = 5;");
    EXPECT_NEAR(liveRead(false), 100.0, 0.1);  // within ten minutes: as read then
    EXPECT_NEAR(liveRead(true), 500.0, 0.5);   // a Refresh reads them again
    ExecSql(h.History(), "UPDATE urls SET visit_count = 7;");
    // An interval of zero is over at once, which spares the test the wait. Without it the next
    // read would still give the 500 kept by the read before.
    cache.MinInterval = std::chrono::seconds(0);
    EXPECT_NEAR(liveRead(false), 700.0, 0.5);  // once the interval is over
}

// The machine, but for its History copies: each goes block by block, asking between blocks
// whether to go on, until the test releases it, and after kBlocks blocks ends by itself as a
// long copy would. The sizes of the stores are as given where given.
class TGatedHistory : public TGivenInputs {
public:
    static constexpr int kBlocks = 5000;  // some seconds

    // Holds a History copy at the gate, counts how it ended, and only then does the real copying.
    // FLock guards the counters and is held while goOn runs, so goOn must not call back into this
    // object.
    bool CopyFile(const std::string& from, const std::string& to, const std::function<bool()>& goOn) const override {
        // All other files go straight through, a "History-wal" among them, since only the end of
        // the path is compared.
        if (!IsHistory(from)) return TGivenInputs::CopyFile(from, to, goOn);
        std::unique_lock lock(FLock);
        ++FStarted;
        // FRunning is raised first, so the copy counts itself. Two copies overlapping at any
        // moment would leave 2 here for good.
        FMostAtOnce = std::max(FMostAtOnce, ++FRunning);
        FChanged.notify_all();
        bool stopped = false;
        for (int block = 0; block < kBlocks; ++block) {
            // The wait gives the lock up for up to a millisecond, which lets other copies, Release
            // and Counts get in. Never released, 5000 blocks take at least about five seconds.
            const bool released = FChanged.wait_for(lock, std::chrono::milliseconds(1), [&] { return FReleased; });
            // Asked even when the gate has just opened: a copy that is both released and told to
            // stop counts as stopped.
            stopped = !goOn();
            if (stopped || released) break;
        }
        --FRunning;
        // Raises one of the two counters. Completed means past the gate; the real copy comes
        // afterwards and may still fail.
        ++(stopped ? FStopped : FCompleted);
        FChanged.notify_all();
        // The real copy runs without the lock, so a slow disk does not keep the other threads from
        // the counters.
        lock.unlock();
        return !stopped && TGivenInputs::CopyFile(from, to, goOn);
    }
    // Changes the size alone, so a test can present a store of any size without writing one.
    platform::FileStamp StampOf(const std::string& path) const override {
        platform::FileStamp stamp = TGivenInputs::StampOf(path);
        const auto given = Sizes.find(path);
        if (given != Sizes.end()) stamp.size = given->second;
        return stamp;
    }

    // The gate stays open: copies that begin later pass after their first block, so this may also
    // be called before there is any copy.
    void Release() {
        std::lock_guard lock(FLock);
        FReleased = true;
        FChanged.notify_all();
    }
    // Checks the count and not just the signal, so a copy that began before this call is not
    // missed.
    void WaitUntilStarted(int copies) {
        std::unique_lock lock(FLock);
        FChanged.wait(lock, [&] { return FStarted >= copies; });
    }
    struct TCounts { int started, stopped, completed, mostAtOnce; };
    TCounts Counts() const {
        std::lock_guard lock(FLock);
        return {FStarted, FStopped, FCompleted, FMostAtOnce};
    }
    // Read without the lock, so it has to be filled before the reading starts.
    std::map<std::string, std::uint64_t> Sizes;

private:
    // The length is checked first, as size() - 7 would wrap round for a shorter path.
    static bool IsHistory(const std::string& path) {
        return path.size() >= 7 && path.compare(path.size() - 7, 7, "History") == 0;
    }
    mutable std::mutex FLock;
    mutable std::condition_variable FChanged;
    // Mutable, like the lock, because CopyFile is const in the interface and still has to count.
    mutable int FStarted = 0, FRunning = 0, FMostAtOnce = 0, FStopped = 0, FCompleted = 0;
    bool FReleased = false;
};

TEST(ChromiumHistoryCopy, AStopEndsTheCopyUnderWayAtItsNextBlock) {
    const char* cases[] = {"Close stops the look-ups", "the component goes"};
    for (const char* what : cases) {
        SCOPED_TRACE(what);
        TChromeFigures h;
        h.Links({"https://a.example/"});
        h.WriteHistory({{"https://a.example/", 1, 0, 0}});
        TGatedHistory inputs;
        TMenuItem menu;
        std::unique_ptr<TBookmarks> own;
        TBookmarks* component = &h.Bookmarks;
        // Compares pointers, not texts, which holds because what is copied from this very array.
        if (what == cases[1]) {
            own = std::make_unique<TBookmarks>(nullptr);
            own->SetMenu(&menu);
            component = own.get();
        }
        component->Inputs = &inputs;
        component->Reload();
        // Without this wait the stop could come before the copy began, and stopped would be 0.
        inputs.WaitUntilStarted(1);
        // The gate is never opened here, so only the stop can end the copy early. Both ways must
        // return after the copy has ended, since the counts and the temporary folder are looked at
        // right away. A stop that did nothing would show as completed after the 5000 blocks.
        if (own) own.reset();
        else h.Bookmarks.StopLookups();
        const TGatedHistory::TCounts counts = inputs.Counts();
        EXPECT_EQ(counts.stopped, 1);
        EXPECT_EQ(counts.completed, 0);
        EXPECT_TRUE(h.TempIsEmpty());
    }
}

TEST(ChromiumHistoryCopy, RefreshesCopyOneAtATimeAndTheNewestScores) {
    TChromeFigures h;
    h.Links({"https://a.example/"});
    h.WriteHistory({{"https://a.example/", 1, 0, 0}});
    TGatedHistory inputs;
    // inputs is destroyed before h, so the look-ups using it must be over by the end of the test;
    // TakeLateScores waits for them.
    h.Bookmarks.Inputs = &inputs;
    int taken = 0;
    h.Bookmarks.OnLateScores = [&] { ++taken; };
    for (int i = 0; i < 5; ++i) h.Bookmarks.Reload();
    // Opened only after the fifth Reload, so that none of the older copies can get through first.
    inputs.Release();
    h.TakeLateScores();
    const TGatedHistory::TCounts counts = inputs.Counts();
    EXPECT_EQ(counts.mostAtOnce, 1);
    EXPECT_EQ(counts.completed, 1);
    // If two of the five never reached their copy, for example, started is 3 and stopped 2; the
    // one left over is the completed one.
    EXPECT_EQ(counts.stopped, counts.started - 1);  // an older one told to stop before its copy made none
    EXPECT_EQ(taken, 2);  // the newest alone: its scores, then the pages it visited
    EXPECT_NEAR(h.Score("https://a.example/"), 100.0, 0.1);
    EXPECT_TRUE(h.TempIsEmpty());
}

TEST(ChromiumHistoryCopy, NoneForAProfileWhoseBookmarksAreNotShown) {
    // The first text breaks off inside the JSON; the second is whole JSON but an array, with no
    // roots to read.
    struct Case { const char* what; const char* bookmarks; } cases[] = {
        {"half written", "{\"roots\": {\"bookmark_bar\": {\"children\": ["},
        {"no bookmarks file's", "[1, 2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TChromeFigures h;
        // A good History, so that if no copy is made, the bookmarks file is the reason.
        h.WriteHistory({{"https://a.example/", 1, 0, 0}});
        testenv::WriteFile(testenv::Join(h.profile, "Bookmarks"), c.bookmarks);
        TGatedHistory inputs;
        h.Bookmarks.Inputs = &inputs;
        h.Read();
        // The gate is still closed, but a copy begun by mistake would not hang the test: it would
        // run out of blocks and be counted here.
        EXPECT_EQ(inputs.Counts().started, 0);
        EXPECT_EQ(h.Menu.Count(), 0);
    }
}

TEST(ChromiumHistoryCopy, AHistoryLargerThanTheLimitIsNotCopied) {
    constexpr std::uint64_t kLimit = chromium::TUsageReading::kMaxCopySize;
    // In the last case neither file is over the limit alone, but kLimit - 10 + 11 is kLimit + 1,
    // one byte too many.
    struct Case { const char* what; std::uint64_t history, log; bool copied; } cases[] = {
        {"at the limit", kLimit, 0, true},
        {"a byte over it", kLimit + 1, 0, false},
        {"over it with its log", kLimit - 10, 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TChromeFigures h;
        h.Links({"https://a.example/"});
        h.WriteHistory({{"https://a.example/", 1, 0, 0}});
        TGatedHistory inputs;
        inputs.Release();
        inputs.Sizes[h.History()] = c.history;
        if (c.log) {
            // The log has to exist to be found; its content does not matter, as its size is given
            // on the next line.
            testenv::WriteFile(h.History() + "-wal", "");
            inputs.Sizes[h.History() + "-wal"] = c.log;
        }
        h.Bookmarks.Inputs = &inputs;
        h.Read();
        // A store over the limit must not even begin to be copied, and its addresses then stay
        // without a score.
        EXPECT_EQ(inputs.Counts().started, c.copied ? 1 : 0);
        EXPECT_NEAR(h.Score("https://a.example/"), c.copied ? 100.0 : 0.0, 0.1);
    }
}

// A Firefox profile whose toolbar holds the places given, with their frecency.
struct TFirefoxFigures : TStoreHarness {
    TFirefoxFigures() {
        const std::string firefox = Folder(roaming, "Mozilla/Firefox");
        profile = Folder(firefox, "Profiles/x.default");
        // The profile is found through this file: IsRelative=1 makes Path count from the folder
        // that holds profiles.ini.
        testenv::WriteFile(testenv::Join(firefox, "profiles.ini"),
                           "[Profile0]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/x.default\r\n");
    }
    std::string Places() const { return testenv::Join(profile, "places.sqlite"); }
    std::string profile;
};

TEST(FirefoxFigures, FrecencyAndKeywordBookmarks) {
    // Both ways of storing must give the same two keywords. In the first, 'gone' points to place
    // 99, which does not exist, and 'p' has post data; in the second the bookmark itself names its
    // keyword by keyword_id.
    struct Case { const char* what; std::string schema; } cases[] = {
        {"today's keywords, by place",
         "CREATE TABLE moz_keywords (id INTEGER PRIMARY KEY AUTOINCREMENT, keyword TEXT UNIQUE, place_id INTEGER,"
         " post_data TEXT);"
         "INSERT INTO moz_keywords (keyword, place_id) VALUES ('w', 11), ('NEWS', 10), ('gone', 99);"
         "INSERT INTO moz_keywords (keyword, place_id, post_data) VALUES ('p', 12, 'q=%s');"},
        {"before Firefox 39, by bookmark",
         "CREATE TABLE moz_keywords (id INTEGER PRIMARY KEY AUTOINCREMENT, keyword TEXT UNIQUE);"
         "ALTER TABLE moz_bookmarks ADD COLUMN keyword_id INTEGER;"
         "INSERT INTO moz_keywords VALUES (1, 'w'), (2, 'NEWS');"
         "UPDATE moz_bookmarks SET keyword_id = 1 WHERE id = 11; UPDATE moz_bookmarks SET keyword_id = 2 WHERE id = 10;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFirefoxFigures h;
        // The case's own statements come last, because its ALTER and UPDATE need the bookmarks
        // table and rows. Each link points through fk to the place with its own number, 10 to 12,
        // so place and bookmark numbers agree in both cases.
        ExecSql(h.Places(),
                "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, frecency INTEGER);"
                "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,"
                " position INTEGER, title LONGVARCHAR, guid TEXT);"
                "INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'','root________'),(3,2,NULL,1,1,'toolbar','toolbar_____'),"
                " (10,1,10,3,0,'News','link10'),(11,1,11,3,1,'Wiki','link11'),(12,1,12,3,2,'Posted','link12');"
                "INSERT INTO moz_places VALUES (10,'https://news.example/',NULL,2400),"
                " (11,'https://en.wikipedia.org/wiki/Special:Search?search=%s',NULL,-1),"
                " (12,'https://post.example/',NULL,0);" + c.schema);
        h.Step(&TSourceReader::ReadFirefoxBookmarks);
        const TLinkFigures& figures = h.Figures();
        // The frecency is taken as it stands, and it is there right after the step: no late
        // look-up is waited for here.
        EXPECT_EQ(figures.Scores.Of(1, "https://news.example/"), 2400.0f);
        EXPECT_EQ(figures.Scores.Size(), 1u);  // a frecency not yet worked out, or none, scores nothing
        std::vector<std::string> keywords;
        for (const TKeyword& k : figures.Keywords.All()) keywords.push_back(k.keyword + "=" + k.name);
        // Sorted, so the check does not depend on the order each schema yields. 'NEWS' is expected
        // in small letters.
        std::sort(keywords.begin(), keywords.end());
        EXPECT_EQ(keywords, (std::vector<std::string>{"news=News", "w=Wiki"}));
        EXPECT_TRUE(h.TempIsEmpty());
    }
}
}  // namespace

// The live reload under a disk that changes at the worst moments: a change made just before the
// watch, during a read that re-arms the watches, before the first arming, at the end of a
// Refresh, a read that fails, Firefox bookmarks added before a Refresh, a removed profile, a link
// appended to an exported file. Each sequence ends with the change shown within the quiet time
// plus one read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TestEnv.h"
#include "browser_stores_support.h"
#include "controls/Bookmarks.h"
#include "controls/LiveReader.h"
#include "bookmarks/StoreEntries.h"
#include "framework/Menus.h"
#include "platform/gui.h"
#include "platform/platform.h"
#ifndef _WIN32
#include "platform/portable/portable.h"
#endif

namespace {
using namespace std::chrono_literals;
using storetest::TStoreHarness;
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr auto kQuiet = 150ms;

void Pump() {
    platform::Post([] { platform::PostQuit(); });
    platform::RunMessageLoop();
}

void ReportChange(const std::string& folder) {
#ifndef _WIN32
    platform::portable::ReportFolderChange(folder);
#else
    (void)folder;  // the system reports it
#endif
}

void Exec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string batch = "PRAGMA synchronous=OFF; BEGIN;" + sql + "COMMIT;";
    EXPECT_EQ(sqlite3_exec(db, batch.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

std::set<std::string> Links(const TBookmarkNode& root) {
    std::set<std::string> urls;
    ForEachNode(root, [&](const TBookmarkNode& item, int) {
        if (!item.Address().empty()) urls.emplace(item.Address());
    });
    return urls;
}

// Favorites, a Chrome user-data folder and a Firefox profile, read by a main component, and a
// live reader over them whose results stand for the menu.
struct TBed : TStoreHarness {
    TBed() {
        oldFavorites = testenv::ReadRegString(platform::RootKey::CurrentUser, kShellFolders, "Favorites");
        favorites = testenv::Join(testenv::TempDir(), "Favorites");
        testenv::MakeDir(favorites);
        testenv::SetRegString(platform::RootKey::CurrentUser, kShellFolders, "Favorites", favorites);
        chrome = Folder(local, "Google/Chrome/User Data");
        firefox = Folder(roaming, "Mozilla/Firefox");
        Favorite("first.example");
        main.ChromiumFolderImage = main.FirefoxFolderImage = 4;
        main.ChromiumLinkImage = 12;
        main.FirefoxLinkImage = 13;
        main.SetMenu(&menu);
    }
    ~TBed() {
        reader.reset();
        testenv::SetRegString(platform::RootKey::CurrentUser, kShellFolders, "Favorites", oldFavorites);
    }

    void Favorite(const std::string& host, bool report = false) {
        testenv::WriteFile(testenv::Join(favorites, host + ".url"), "[InternetShortcut]\r\nURL=http://" + host + "/\r\n");
        if (report) ReportChange(favorites);
    }
    // A Chrome profile whose bar holds links to 'hosts'; Local State lists 'profiles'.
    void ChromeProfile(const std::string& folder, const std::vector<std::string>& hosts, bool report = false) {
        std::string links;
        for (const std::string& host : hosts)
            links += std::string(links.empty() ? "" : ",") + R"({"name":")" + host + R"(","type":"url","url":"http://)" +
                     host + R"(/"})";
        const std::string dir = Folder(chrome, folder);
        testenv::WriteFile(testenv::Join(dir, "Bookmarks"),
                           R"({"roots":{"bookmark_bar":{"children":[)" + links +
                               R"(],"name":"Bar","type":"folder"}},"version":1})");
        if (report) ReportChange(dir);
    }
    void LocalState(const std::vector<std::string>& profiles, bool report = false) {
        std::string order, cache;
        for (const std::string& p : profiles) {
            order += std::string(order.empty() ? "" : ",") + "\"" + p + "\"";
            cache += std::string(cache.empty() ? "" : ",") + "\"" + p + "\":{\"name\":\"" + p + "\"}";
        }
        testenv::WriteFile(testenv::Join(chrome, "Local State"),
                           R"({"profile":{"info_cache":{)" + cache + R"(},"profiles_order":[)" + order + "]}}");
        if (report) ReportChange(chrome);
    }
    // Firefox profiles listed in profiles.ini, each folder "Profiles/<name>".
    void ProfilesIni(const std::vector<std::string>& names, bool report = false) {
        std::string text;
        int n = 0;
        for (const std::string& name : names)
            text += "[Profile" + std::to_string(n++) + "]\r\nName=" + name + "\r\nIsRelative=1\r\nPath=Profiles/" + name +
                    "\r\n\r\n";
        testenv::WriteFile(testenv::Join(firefox, "profiles.ini"), text);
        if (report) ReportChange(firefox);
    }
    void FirefoxLinks(const std::string& name, const std::vector<std::string>& hosts, bool report = false) {
        const std::string dir = Folder(firefox, "Profiles/" + name);
        std::string sql =
            "DROP TABLE IF EXISTS moz_places; DROP TABLE IF EXISTS moz_bookmarks;"
            "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR);"
            "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,"
            " position INTEGER, title LONGVARCHAR, guid TEXT);"
            "INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'','root________'),(3,2,NULL,1,1,'toolbar','toolbar_____');";
        int id = 10;
        for (const std::string& host : hosts) {
            const std::string n = std::to_string(id++);
            sql += "INSERT INTO moz_places VALUES (" + n + ",'http://" + host + "/');INSERT INTO moz_bookmarks VALUES (" +
                   n + ",1," + n + ",3," + n + ",'" + host + "','g" + n + "');";
        }
        Exec(testenv::Join(dir, "places.sqlite"), sql);
        if (report) ReportChange(dir);
    }

    // An exported bookmarks file of links to 'hosts', named as an "html" store.
    void Exported(const std::vector<std::string>& hosts, bool report = false) {
        if (exported.empty()) exported = Folder(testenv::TempDir(), "Backup");
        const std::string& dir = exported;
        std::string text = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n";
        for (const std::string& host : hosts) text += "    <DT><A HREF=\"http://" + host + "/\" ADD_DATE=\"1\">" + host + "</A>\n";
        testenv::WriteFile(testenv::Join(dir, "bookmarks.html"), text + "</DL><p>\n");
        if (stores.Rows().empty()) stores.Add({"Exported", TStoreKind::Html, testenv::Join(dir, "bookmarks.html"), ""});
        main.StoreRows = &stores;
        if (report) ReportChange(dir);
    }

    void Load() { main.Reload(); }
    // The start-up load, then the live reader watching what it read.
    void LoadAndWatch(std::chrono::steady_clock::duration firefoxInterval = std::chrono::minutes(1)) {
        Load();
        StartReader();
        reader->SetFirefoxInterval(firefoxInterval);
        reader->Watch();
        Settle(200ms);
    }
    void StartReader() {
        reader = std::make_unique<TLiveReader>(
            main, "", [this](std::shared_ptr<TLiveResult> r) { results.push_back(std::move(r)); },
            TLiveTimes{std::chrono::duration_cast<std::chrono::milliseconds>(kQuiet)});
    }
    // As the main window's Refresh: the live reader paused while the main component reads.
    void Refresh(const std::function<void()>& atTheEnd = {}) {
        {
            auto paused = reader->Pause();
            main.Reload();
            if (atTheEnd) atTheEnd();
        }
        reader->Watch();
    }
    // What the menu shows: the newest current result, else the main component's tree.
    std::set<std::string> Shown() const {
        for (auto it = results.rbegin(); it != results.rend(); ++it)
            if (reader->IsCurrent(**it)) return Links((*it)->tree.Root());
        return Links(main.Tree().Root());
    }
    // Waits the quiet time plus one read (generously: a read under Wine is slow) for 'url'.
    bool Shows(const std::string& url, std::chrono::milliseconds limit = 4000ms) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            Pump();
            if (Shown().count(url)) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(20ms);
        }
    }
    void Settle(std::chrono::milliseconds time = 400ms) {
        std::this_thread::sleep_for(time);
        Pump();
    }

    std::string oldFavorites, favorites, chrome, firefox, exported;
    TStoreRows stores;
    TBookmarks main{nullptr};
    TMenuItem menu;
    std::unique_ptr<TLiveReader> reader;
    std::vector<std::shared_ptr<TLiveResult>> results;
};

struct SequenceCase {
    const char* name;
    std::function<void(TBed&)> steps;  // ends with the change made
    const char* shown;                 // the address the menu must come to show
};

class LiveSequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(LiveSequences, TheChangeShowsWithinTheQuietTimePlusOneRead) {
    const SequenceCase& c = GetParam();
    TBed bed;
    c.steps(bed);
    EXPECT_TRUE(bed.Shows(c.shown)) << "not shown: " << c.shown;
    EXPECT_TRUE(bed.TempIsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, LiveSequences,
    ::testing::Values(
        // Between the start-up read and the first arming: no notification will ever come.
        SequenceCase{"FavoriteBeforeTheFirstWatch",
                     [](TBed& b) {
                         b.Load();
                         b.Favorite("between.example");
                         b.StartReader();
                         b.reader->Watch();
                     },
                     "http://between.example/"},
        SequenceCase{"ChromeFileBeforeTheFirstWatch",
                     [](TBed& b) {
                         b.ChromeProfile("Default", {"one.example"});
                         b.Load();
                         b.ChromeProfile("Default", {"one.example", "two.example"});
                         b.StartReader();
                         b.reader->Watch();
                     },
                     "http://two.example/"},
        // The end of a Refresh, after its source was read and before Watch: the notification
        // comes while the worker is paused, and the new settings follow it.
        SequenceCase{"ChangeAtTheEndOfARefresh",
                     [](TBed& b) {
                         b.LoadAndWatch();
                         b.Refresh([&] { b.Favorite("late.example", true); });
                     },
                     "http://late.example/"},
        // A new profile changes the watched folders; a change elsewhere made while that read
        // ran must not be lost with the old watches.
        SequenceCase{"ChangeDuringAReadThatReArms",
                     [](TBed& b) {
                         b.LocalState({"Default"});
                         b.ChromeProfile("Default", {"one.example"});
                         b.LoadAndWatch();
                         bool once = false;
                         b.reader->DuringRead = [&b, once]() mutable {
                             if (once) return;
                             once = true;
                             b.Favorite("during.example", true);
                             b.ChromeProfile("Default", {"one.example", "during2.example"}, true);
                         };
                         b.ChromeProfile("Profile 1", {"new.example"});
                         b.LocalState({"Default", "Profile 1"}, true);
                         ASSERT_TRUE(b.Shows("http://new.example/"));
                         ASSERT_TRUE(b.Shows("http://during.example/"));
                     },
                     "http://during2.example/"},
        // A link appended to an exported file that the "Stores" section names.
        SequenceCase{"ALinkAppendedToAnExportedFile",
                     [](TBed& b) {
                         b.Exported({"ex1.example"});
                         b.LoadAndWatch();
                         ASSERT_EQ(b.Shown().count("http://ex1.example/"), 1u);
                         b.Exported({"ex1.example", "ex2.example"}, true);
                     },
                     "http://ex2.example/"},
        // A read that fails is tried again by itself, with nothing further changing.
        SequenceCase{"AFailedReadIsTriedAgain",
                     [](TBed& b) {
                         b.LoadAndWatch();
                         int failures = 2;
                         b.reader->DuringRead = [failures]() mutable {
                             if (failures-- > 0) throw std::runtime_error("no memory");
                         };
                         b.Favorite("retried.example", true);
                     },
                     "http://retried.example/"},
        // A store damaged since the start: its absence holds back no other change.
        SequenceCase{"AStoreDamagedFromTheStartHoldsBackNothing",
                     [](TBed& b) {
                         b.ChromeProfile("Default", {"one.example"});
                         testenv::WriteFile(testenv::Join(b.chrome, "Default/Bookmarks"), "{\"roots\": {");
                         b.LoadAndWatch();
                         b.Favorite("other.example", true);
                     },
                     "http://other.example/"},
        // A browser caught writing: the menu keeps the profile's links until the file parses.
        SequenceCase{"AStoreCaughtMidWriteKeepsItsTree",
                     [](TBed& b) {
                         b.ChromeProfile("Default", {"one.example"});
                         b.LoadAndWatch();
                         testenv::WriteFile(testenv::Join(b.chrome, "Default/Bookmarks"), "{\"roots\": {");
                         b.Favorite("other.example", true);
                         ReportChange(testenv::Join(b.chrome, "Default"));
                         b.Settle(1000ms);
                         EXPECT_EQ(b.Shown().count("http://one.example/"), 1u);
                         EXPECT_EQ(b.Shown().count("http://other.example/"), 0u) << "a tree without the profile was taken";
                         b.ChromeProfile("Default", {"one.example", "two.example"}, true);
                         ASSERT_TRUE(b.Shows("http://other.example/"));
                     },
                     "http://two.example/"},
        // Firefox bookmarks added before a Refresh: the worker's copy from before it never
        // serves again, though its minute has not passed.
        SequenceCase{"FirefoxBookmarksAddedBeforeARefreshStay",
                     [](TBed& b) {
                         b.ProfilesIni({"p"});
                         b.FirefoxLinks("p", {"fx1.example"});
                         b.LoadAndWatch(std::chrono::minutes(10));
                         b.Favorite("second.example", true);
                         ASSERT_TRUE(b.Shows("http://second.example/"));  // the worker has its copy
                         b.FirefoxLinks("p", {"fx1.example", "fx2.example"});
                         b.Refresh();
                         b.Favorite("third.example", true);
                         ASSERT_TRUE(b.Shows("http://third.example/"));
                         b.Settle();
                     },
                     "http://fx2.example/"}),
    [](const auto& info) { return std::string(info.param.name); });

// A Firefox profile deleted (out of profiles.ini, its folder emptied) leaves the worker's
// copies: one read, then quiet.
TEST(LiveReader, ADeletedFirefoxProfileGivesOneRead) {
    TBed b;
    b.ProfilesIni({"a", "b"});
    b.FirefoxLinks("a", {"a.example"});
    b.FirefoxLinks("b", {"b.example"});
    b.LoadAndWatch(300ms);
    b.FirefoxLinks("b", {"b.example", "b2.example"}, true);  // the worker copies both profiles
    ASSERT_TRUE(b.Shows("http://b2.example/"));
    b.Settle(1000ms);
    const unsigned before = b.reader->Reads();
    b.ProfilesIni({"a"});
    testenv::RemoveFile(testenv::Join(b.firefox, "Profiles/b/places.sqlite"));
    ReportChange(b.firefox);
    b.Settle(3000ms);
    EXPECT_EQ(b.reader->Reads() - before, 1u);
    EXPECT_EQ(b.Shown().count("http://b.example/"), 0u);
}

}  // namespace

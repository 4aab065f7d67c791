// The live reload: the worker's quiet second, its one read per burst, the Firefox interval, the
// pause of a Refresh, and the main window taking the tree over silently, never while a menu is
// in use.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "TestEnv.h"
#include "browser_stores_support.h"
#include "app/booktray.h"
#include "controls/Bookmarks.h"
#include "controls/LiveReader.h"
#include "framework/Application.h"
#include "framework/MenuUse.h"
#include "framework/Menus.h"
#include "netscape_test_support.h"
#include "platform/gui.h"
#include "platform/platform.h"
#ifndef _WIN32
#include "platform/portable/portable.h"
#endif

namespace {
using namespace std::chrono_literals;
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Runs the work posted so far, on this thread, which owns the message queue.
void Pump() {
    platform::Post([] { platform::PostQuit(); });
    platform::RunMessageLoop();
}

// Pumps until 'done' holds or 'limit' has passed.
template <class Done>
bool PumpUntil(Done done, std::chrono::milliseconds limit = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(20ms);
    }
}

size_t Links(const TBookmarkNode& root) {
    size_t n = 0;
    ForEachNode(root, [&](const TBookmarkNode& item, int) { n += !item.Address().empty(); });
    return n;
}

std::string Shortcut(const std::string& host) {
    return "[InternetShortcut]\r\nURL=http://" + host + "/\r\n";
}

// The change as the system reports it too: the portable backend may lack notifications.
void ReportChange(const std::string& folder) {
#ifndef _WIN32
    platform::portable::ReportFolderChange(folder);
#else
    (void)folder;
#endif
}

// A Favorites folder named in the registry for the test's life; the old value comes back.
class LiveFavorites : public ::testing::Test {
protected:
    void SetUp() override {
        old = testenv::ReadRegString(platform::RootKey::CurrentUser, kShellFolders, "Favorites");
        favorites = testenv::TempDir();
        testenv::SetRegString(platform::RootKey::CurrentUser, kShellFolders, "Favorites", favorites);
        Add("first.example");
    }
    void TearDown() override {
        reader.reset();
        testenv::SetRegString(platform::RootKey::CurrentUser, kShellFolders, "Favorites", old);
    }
    void Add(const std::string& host) {
        const std::string path = testenv::Join(favorites, host + ".url");
        testenv::WriteFile(path, Shortcut(host));
        ReportChange(favorites);
    }
    // Loads as the start-up load does, then watches what it read.
    void StartWatching(std::chrono::milliseconds quiet = 200ms) {
        main.SetMenu(&menu);
        main.Reload();
        reader = std::make_unique<TLiveReader>(
            main, "", [this](std::shared_ptr<TLiveResult> r) { results.push_back(std::move(r)); }, TLiveTimes{quiet});
        reader->Watch();
        std::this_thread::sleep_for(100ms);  // the worker arms its watches
    }
    std::string old, favorites;
    TBookmarks main{nullptr};
    TMenuItem menu;
    std::unique_ptr<TLiveReader> reader;
    std::vector<std::shared_ptr<TLiveResult>> results;
};

TEST_F(LiveFavorites, ABurstOfChangesGivesOneReadAfterTheQuietTime) {
    StartWatching();
    for (int i = 0; i < 100; ++i) Add("burst" + std::to_string(i) + ".example");
    ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }));
    std::this_thread::sleep_for(600ms);  // more than the quiet time again
    Pump();
    ASSERT_EQ(results.size(), 1u);
    TLiveResult& r = *results[0];
    EXPECT_TRUE(reader->IsCurrent(r));
    EXPECT_EQ(Links(r.tree.Root()), 101u);
    EXPECT_EQ(Links(main.Tree().Root()), 1u) << "the tree in use is not touched by the worker";
    // Once the main component takes the tree over, its menu shows it and its click serves the links.
    main.Adopt(std::move(r.tree), std::move(r.spots));
    std::vector<std::string> urls;
    main.OnURL = [&](TObject*, std::string, std::string url) { urls.push_back(url); };
    menu.Items(0)->Items(0)->Click();
    EXPECT_EQ(urls.size(), 1u);
    EXPECT_EQ(Links(main.Tree().Root()), 101u);
}

TEST_F(LiveFavorites, ChangesOutsideWhatWasReadAndQuietFoldersReadNothing) {
    StartWatching();
    testenv::WriteFile(testenv::Join(testenv::TempDir(), "other.url"), Shortcut("other.example"));
    std::this_thread::sleep_for(700ms);
    Pump();
    EXPECT_TRUE(results.empty());
}

TEST_F(LiveFavorites, APauseWaitsAndMakesEarlierReadsStale) {
    StartWatching(100ms);
    Add("second.example");
    ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }));
    {
        auto paused = reader->Pause();
        EXPECT_FALSE(reader->IsCurrent(*results[0]));
        Add("third.example");
        std::this_thread::sleep_for(500ms);
        Pump();
        EXPECT_EQ(results.size(), 1u) << "no read while paused";
    }
    ASSERT_TRUE(PumpUntil([&] { return results.size() == 2; }));
    EXPECT_TRUE(reader->IsCurrent(*results[1]));
    EXPECT_EQ(Links(results[1]->tree.Root()), 3u);
}

TEST_F(LiveFavorites, ResultsPostedAfterTheReaderWentAreDropped) {
    StartWatching(100ms);
    Add("second.example");
    std::this_thread::sleep_for(600ms);  // read and posted, not yet taken
    reader.reset();
    Pump();
    EXPECT_TRUE(results.empty());
}

// The main window with a live reload over the Favorites, its settings file fresh.
class LiveWindow : public LiveFavorites {
protected:
    void SetUp() override {
        LiveFavorites::SetUp();
        ini = testenv::Join(testenv::UseFreshWindowsDir(), "quorvel.ini");
        testenv::RemoveFile(ini);
        form = std::make_unique<TForm1>(nullptr);
        form->Bookmarks1->Reload();
        form->LiveQuiet = 100ms;
        form->StartLiveReload();
        std::this_thread::sleep_for(100ms);
    }
    void TearDown() override {
        form.reset();
        testenv::RemoveFile(ini);
        LiveFavorites::TearDown();
    }
    std::string ini;
    std::unique_ptr<TForm1> form;
};

TEST_F(LiveWindow, TakesTheTreeOverOnlyWhenNoMenuIsInUseAndSilently) {
    auto use = std::make_unique<TMenuUse>();  // a menu open
    Add("second.example");
    std::this_thread::sleep_for(700ms);
    Pump();
    EXPECT_EQ(Links(form->Bookmarks1->Tree().Root()), 1u) << "the open menu keeps its items";
    use.reset();  // the menu closes
    EXPECT_EQ(Links(form->Bookmarks1->Tree().Root()), 2u);
    EXPECT_EQ(platform::ReadProfileValue(ini, "Bookmarks", "Explorer", "absent"), "1");
    EXPECT_EQ(form->ExplorerMarks, 1);

    // The same bookmarks written again: nothing replaced, nothing written.
    const TMenuItem* top = form->Existing1->Items(0);
    const std::string before = testenv::ReadFile(ini);
    testenv::RemoveFile(testenv::Join(favorites, "second.example.url"));
    Add("second.example");
    std::this_thread::sleep_for(700ms);
    Pump();
    EXPECT_EQ(form->Existing1->Items(0), top);
    EXPECT_EQ(testenv::ReadFile(ini), before);
}

TEST_F(LiveWindow, ARefreshMakesAPendingTreeStale) {
    auto use = std::make_unique<TMenuUse>();
    Add("second.example");
    std::this_thread::sleep_for(700ms);
    Pump();  // the tree waits for the menu
    testenv::RemoveFile(testenv::Join(favorites, "second.example.url"));
    Add("third.example");
    testenv::AnswerMessageBoxes([](const testenv::ShownBox&) { return platform::IdOk; });
    form->RefreshLinks1Click(nullptr);  // as the menu's command: the menu is still in use
    testenv::AnswerMessageBoxes(nullptr);
    const TMenuItem* top = form->Existing1->Items(0);
    use.reset();
    EXPECT_EQ(form->Existing1->Items(0), top) << "the older live tree is not taken";
    ForEachMenuItem(*form->Existing1, [](const TMenuItem& item, int) {
        EXPECT_NE(item.Hint, "http://second.example/");
    });
}

// An action waiting for the menu that runs out of memory is dropped when the menu closes; the
// ones after it still run, and the program goes on.
TEST(MenuUse, AnActionThatThrowsWhenTheMenuClosesIsDroppedAndTheRestRun) {
    std::vector<int> ran;
    {
        TMenuUse use;
        WhenMenuFree([&] { ran.push_back(1); });
        WhenMenuFree([] { throw std::bad_alloc(); });
        WhenMenuFree([&] { ran.push_back(3); });
        EXPECT_TRUE(ran.empty());
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_FALSE(MenuInUse());
}

// A Firefox profile big enough that its copy takes a while: the reader that goes during a
// read waits for it, and no copy is left.
TEST(LiveReader, GoingDuringAReadLeavesNoCopy) {
    storetest::TStoreHarness h;
    const std::string ini = storetest::TStoreHarness::Folder(h.roaming, "Mozilla/Firefox");
    const std::string folder = storetest::TStoreHarness::Folder(ini, "Profiles/p");
    testenv::WriteFile(testenv::Join(ini, "profiles.ini"), "[Profile0]\r\nName=p\r\nIsRelative=1\r\nPath=Profiles/p\r\n");
    const std::string places = testenv::Join(folder, "places.sqlite");
    auto write = [&](int links) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(places.c_str(), &db), SQLITE_OK);
        std::string sql = "PRAGMA synchronous=OFF; BEGIN; DROP TABLE IF EXISTS moz_places; DROP TABLE IF EXISTS moz_bookmarks;"
                          "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT);"
                          "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,"
                          " position INTEGER, title TEXT, guid TEXT);"
                          "INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'','root________'),(3,2,NULL,1,1,'toolbar','toolbar_____');";
        for (int i = 10; i < 10 + links; ++i)
            sql += "INSERT INTO moz_places VALUES (" + std::to_string(i) + ",'http://x.example/" + std::to_string(i) +
                   "');INSERT INTO moz_bookmarks VALUES (" + std::to_string(i) + ",1," + std::to_string(i) + ",3," +
                   std::to_string(i) + ",'link " + std::to_string(i) + "','g" + std::to_string(i) + "');";
        sql += "COMMIT;";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    write(5000);
    TMenuItem menu;
    h.Bookmarks.SetMenu(&menu);
    h.Bookmarks.Reload();
    for (int delay : {0, 20, 60}) {
        SCOPED_TRACE(delay);
        TLiveReader reader(h.Bookmarks, "", [](std::shared_ptr<TLiveResult>) {}, TLiveTimes{10ms});
        reader.Watch();
        std::this_thread::sleep_for(100ms);
        write(5000 + delay + 1);
        ReportChange(folder);
        std::this_thread::sleep_for(std::chrono::milliseconds(10 + delay));
    }
    EXPECT_TRUE(h.TempIsEmpty());
}

// The progress changes of a live reload become the counts and keys a start-up load leaves.
const TProgressStatus kExplorer{TProgressKey::Explorer, "Explorer Favorites:"};
const TProgressStatus kOpera{TProgressKey::Opera, "Opera HotList Items:"};
const TProgressStatus kNavigator{TProgressKey::Navigator, "Navigator Bookmarks:"};

struct CountCase {
    const char* name;
    std::vector<std::pair<TProgressStatus, int>> runs;
    int explorerBefore, explorerKeyBefore;
    int explorerAfter;
    const char* explorerKeyAfter;
    bool writesNothing;
};

class LiveCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(LiveCounts, AsAStartUpLoadLeavesThem) {
    const CountCase& c = GetParam();
    const std::string ini = testenv::Join(testenv::UseFreshWindowsDir(), "quorvel.ini");
    testenv::RemoveFile(ini);
    {
        TForm1 form(nullptr);
        form.ExplorerMarks = c.explorerBefore;
        form.SettingsFile->WriteInteger("Bookmarks", "Explorer", c.explorerKeyBefore);
        form.CommunicatorMarks = 7;
        TProgressTally tally;
        tally.Runs = c.runs;
        const std::string before = testenv::ReadFile(ini);
        form.TakeLiveCounts(tally);
        EXPECT_EQ(form.ExplorerMarks, c.explorerAfter);
        EXPECT_EQ(form.CommunicatorMarks, 7) << "a source without changes keeps its count";
        EXPECT_EQ(platform::ReadProfileValue(ini, "Bookmarks", "Explorer", "absent"), c.explorerKeyAfter);
        if (c.writesNothing) {
            EXPECT_EQ(testenv::ReadFile(ini), before) << "nothing written when no value changes";
        }
        form.SettingsFile->WriteBool("Application", "Loaded", false);
    }
    testenv::RemoveFile(ini);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LiveCounts,
    ::testing::Values(
        CountCase{"SeveralChanges", {{kExplorer, 5}}, 9, 9, 4, "4", false},
        CountCase{"SameCountWritesNothing", {{kExplorer, 5}}, 4, 4, 4, "4", true},
        CountCase{"OneChangeLeavesTheKey", {{kExplorer, 1}}, 9, 9, 0, "9", true},
        CountCase{"NoChangeKeepsBoth", {{kOpera, 3}}, 9, 9, 9, "9", false},
        CountCase{"AfterAnotherSource", {{kNavigator, 2}, {kExplorer, 3}}, 0, 0, 2, "2", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

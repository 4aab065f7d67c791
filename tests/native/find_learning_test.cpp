// The main window's find window learning what the user uses: the picks of links opened through
// it and through the menu, kept in the application-data folder and ranked first after a
// restart, the empty query's most used links, Learn = 0, and a Firefox keyword's search row.
// Needs the portable shell log and application-data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "app/booktray.h"
#include "controls/BookmarkSearch.h"
#include "controls/Bookmarks.h"
#include "bookmarks/FindIndex.h"
#include "bookmarks/Picks.h"
#include "../unit/browser_stores_support.h"
#include "framework/FindWindow.h"
#include "framework/Menus.h"
#include "platform/gui.h"
#include "platform/platform.h"
#include "platform/portable/portable.h"
#include "platform/portable/shell_substitute.h"

namespace {
namespace pp = platform::portable;
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

class FindLearning : public ::testing::Test {
protected:
    void SetUp() override {
        pp::Reset();
        windowsDir = testenv::UseFreshWindowsDir();
        // The browsers' roaming profiles and the program's picks share the folder.
        appData = roaming = testenv::UseFreshApplicationData();
        favorites = testenv::TempDir();
        pp::SetString(platform::RootKey::CurrentUser, kShellFolders, "Favorites", favorites);
        for (const char* name : {"Nebula", "Nest", "Network"})
            testenv::WriteFile(testenv::Join(favorites, std::string(name) + ".url"),
                               std::string("[InternetShortcut]\r\nURL=http://") + name + ".example/\r\n");
        testenv::AnswerMessageBoxes([](const testenv::ShownBox&) { return platform::IdOk; });
    }
    void TearDown() override {
        form.reset();
        platform::RunMessageLoop();
        testenv::AnswerMessageBoxes(nullptr);
        pp::Reset();
    }
    void Start(const std::string& options = "") {
        form.reset();
        testenv::WriteFile(testenv::Join(windowsDir, "quorvel.ini"), "[Options]\r\nLiveReload=0\r\n" + options);
        form = std::make_unique<TForm1>(nullptr);
        form->Activate();
    }
    TFindWindow& Window() { return *form->FindWindow1; }
    // The first rows; the catalogue's links follow.
    std::vector<std::string> Rows(int most = 1000) {
        std::vector<std::string> rows;
        for (int i = 0; i < std::min(most, Window().RowCount()); ++i) rows.push_back(Window().Row(i).caption);
        return rows;
    }
    // Opens the window, types 'query' and chooses the row 'caption'.
    void Choose(const std::string& query, const std::string& caption) {
        form->Find1->Click();
        Window().SetQuery(query);
        const std::vector<std::string> rows = Rows();
        const auto at = std::find(rows.begin(), rows.end(), caption);
        ASSERT_NE(at, rows.end()) << caption;
        Window().Choose(static_cast<int>(at - rows.begin()));
        platform::RunMessageLoop();
    }
    // Opens the window and types 'query': its first row (none when there is none).
    TFindRow FirstRow(const std::string& query) {
        form->Find1->Click();
        Window().SetQuery(query);
        EXPECT_GE(Window().RowCount(), 1) << query;
        return Window().RowCount() > 0 ? Window().Row(0) : TFindRow{};
    }
    std::string Opened() const { return pp::Shell().executes.empty() ? "" : pp::Shell().executes.back().file; }
    std::string PicksFile() const { return testenv::Join(testenv::Join(appData, "Quorvel"), "picks"); }
    // The places.sqlite of a Firefox profile "default", to be written.
    std::string FirefoxPlaces() const {
        const std::string firefox = testenv::Join(testenv::Join(roaming, "Mozilla"), "Firefox");
        const std::string profile = testenv::Join(firefox, "p");
        testenv::MakeDir(testenv::Join(roaming, "Mozilla"));
        testenv::MakeDir(firefox);
        testenv::MakeDir(profile);
        testenv::WriteFile(testenv::Join(firefox, "profiles.ini"),
                           "[Profile0]\r\nName=default\r\nIsRelative=1\r\nPath=p\r\n");
        return testenv::Join(profile, "places.sqlite");
    }

    std::string windowsDir, appData, favorites, roaming;
    std::unique_ptr<TForm1> form;
};

TEST_F(FindLearning, ALinkPickedTwiceForNeComesFirstForNAfterARestart) {
    Start();
    EXPECT_EQ(Rows(), std::vector<std::string>{});
    Window().SetQuery("n");
    EXPECT_EQ(Rows(3), (std::vector<std::string>{"Nebula", "Nest", "Network"}));
    Choose("ne", "Network");
    Choose("ne", "Network");
    Choose("nes", "Nest");
    EXPECT_EQ(Opened(), "http://Nest.example/");
    ASSERT_TRUE(platform::FileExists(PicksFile()));
    Start();
    form->Find1->Click();
    // Opened for the empty query: the most used, under their own line.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Network", "Nest"}));
    EXPECT_EQ(Window().EmptyText(), "Your most used links. Type to find among " +
                                        std::to_string(form->FindSearch1->Links()) + " bookmarks");
    Window().SetQuery("n");
    EXPECT_EQ(Rows(3), (std::vector<std::string>{"Network", "Nest", "Nebula"}));
    Window().SetQuery("nes");  // begins only the query Nest was picked for
    EXPECT_EQ(Rows(1), (std::vector<std::string>{"Nest"}));
    Window().SetQuery("netw");  // begins none: menu order
    EXPECT_EQ(Rows(1), (std::vector<std::string>{"Network"}));
}

TEST_F(FindLearning, APicksFileTooLargeIsSetAsideAndTheProgramStartsWithoutPicks) {
    testenv::MakeDir(testenv::Join(appData, "Quorvel"));
    testenv::WriteFile(PicksFile(), "Quorvel picks 1\n5\t1700000000\t\thttp://Nest.example/\n");
    std::filesystem::resize_file(PicksFile(), TPicks::kMaxFileBytes + 1);  // sparse: quick to make
    ASSERT_NO_THROW(Start());
    EXPECT_FALSE(platform::FileExists(PicksFile()));
    EXPECT_EQ(std::filesystem::file_size(PicksFile() + ".bad"), TPicks::kMaxFileBytes + 1);
    form->Find1->Click();
    EXPECT_EQ(Rows(), std::vector<std::string>{});
    // The next pick makes a new file; the next start finds it and no other.
    Choose("ne", "Network");
    Start();
    form->Find1->Click();
    EXPECT_EQ(Rows(), std::vector<std::string>{"Network"});
}

TEST_F(FindLearning, APickFromTheMenuCountsForTheEmptyQuery) {
    Start();
    TMenuItem* favoritesItem = form->Existing1->Items(0);
    ASSERT_EQ(favoritesItem->Items(2)->Caption, "Network");
    favoritesItem->Items(2)->Click();
    EXPECT_EQ(Opened(), "http://Network.example/");
    form->Find1->Click();
    EXPECT_EQ(Rows(), std::vector<std::string>{"Network"});
    Window().SetQuery("ne");  // a pick from the menu answers no query
    EXPECT_EQ(Rows(3), (std::vector<std::string>{"Nebula", "Nest", "Network"}));
}

TEST_F(FindLearning, LearnOffKeepsNothingAndRemovesTheFile) {
    Start();
    Choose("ne", "Network");
    ASSERT_TRUE(platform::FileExists(PicksFile()));
    Start("Learn=0\r\n");
    EXPECT_FALSE(platform::FileExists(PicksFile()));
    Choose("ne", "Network");
    EXPECT_FALSE(platform::FileExists(PicksFile()));
    Window().Close();
    form->Find1->Click();
    EXPECT_EQ(Rows(), std::vector<std::string>{});
    Window().SetQuery("n");
    EXPECT_EQ(Rows(3), (std::vector<std::string>{"Nebula", "Nest", "Network"}));
}

TEST_F(FindLearning, AFirefoxKeywordSearchesWithTheWordsEncoded) {
    storetest::ExecSql(FirefoxPlaces(),
                       "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, frecency INTEGER);"
                       "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,"
                       " position INTEGER, title LONGVARCHAR, guid TEXT);"
                       "CREATE TABLE moz_keywords (id INTEGER PRIMARY KEY, keyword TEXT UNIQUE, place_id INTEGER, post_data TEXT);"
                       "INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'','root________'),(3,2,NULL,1,0,'toolbar','toolbar_____'),"
                       " (10,1,10,3,0,'Wiki','w1'),(11,1,11,3,1,'Work mail','w2');"
                       "INSERT INTO moz_places VALUES (10,'https://wiki.example/?s=%s',100),(11,'https://mail.example/',50);"
                       "INSERT INTO moz_keywords VALUES (1,'w',10,NULL),(2,'m',11,NULL);");
    Start();
    const TFindRow row = FirstRow("w new york & c#");
    EXPECT_EQ(row.caption, "Search Wiki for new york & c#");
    EXPECT_EQ(row.host, "wiki.example");
    Window().KeyDown(platform::VkReturn, false);
    EXPECT_EQ(Opened(), "https://wiki.example/?s=new%20york%20%26%20c%23");
    // A keyword alone, its address without a place for words: its bookmark.
    form->Find1->Click();
    Window().SetQuery("m");
    ASSERT_GE(Window().RowCount(), 1);
    EXPECT_EQ(Window().Row(0).caption, "Work mail");
    Window().KeyDown(platform::VkReturn, false);
    EXPECT_EQ(Opened(), "https://mail.example/");
}
TEST_F(FindLearning, FirefoxTagsAreFoundAndShownAfterTheFolderPath) {
    storetest::ExecSql(FirefoxPlaces(),
                       "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR);"
                       "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,"
                       " position INTEGER, title LONGVARCHAR, guid TEXT);"
                       "INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'','root________'),(3,2,NULL,1,0,'toolbar','toolbar_____'),"
                       " (4,2,NULL,1,1,'tags','tags________'),(10,1,10,3,0,'Front page','b10'),(11,1,11,3,1,'Weather','b11'),"
                       " (20,2,NULL,4,0,'news','t20'),(21,1,10,20,0,NULL,'t21'),(22,2,NULL,4,1,'daily','t22'),"
                       " (23,1,10,22,0,NULL,'t23');"
                       "INSERT INTO moz_places VALUES (10,'https://front.example/'),(11,'https://weather.example/');");
    Start();
    const TFindRow row = FirstRow("daily");
    EXPECT_EQ(Window().RowCount(), 1);
    EXPECT_EQ(row.caption, "Front page");
    EXPECT_EQ(row.path, "Mozilla Firefox \xE2\x80\xBA Bookmarks Toolbar  \xC2\xB7  tags: news, daily");
    EXPECT_EQ(row.host, "front.example");
    // The tree's links are the menu's alone: no tag became an item.
    int links = 0;
    ForEachNode(form->Bookmarks1->Tree().Root(), [&](const TBookmarkNode& item, int) { links += !item.Address().empty(); });
    EXPECT_EQ(links, 3 + 2);
}
TEST_F(FindLearning, AVivaldiNicknameSearchesAsAFirefoxKeywordDoes) {
    const std::string local = testenv::TempDir();
    pp::SetString(platform::RootKey::CurrentUser, kShellFolders, "Local AppData", local);
    std::string profile = local;
    for (const char* name : {"Vivaldi", "User Data", "Default"}) testenv::MakeDir(profile = testenv::Join(profile, name));
    testenv::WriteFile(testenv::Join(profile, "Bookmarks"),
                       testenv::ReadFile(std::string(QUORVEL_FIXTURES) + "/vivaldi/Bookmarks"));
    Start();
    const TFindRow row = FirstRow("w caf\xC3\xA9 & co");
    EXPECT_EQ(row.caption, "Search Wikipedia for caf\xC3\xA9 & co");
    EXPECT_EQ(row.path, "Keyword \"w\"");
    EXPECT_EQ(row.image, form->Bookmarks1->ChromiumLinkImage) << "the picture of its browser's links";
    Window().KeyDown(platform::VkReturn, false);
    EXPECT_EQ(Opened(), "https://en.wikipedia.org/w/index.php?search=caf%C3%A9%20%26%20co");
}
}  // namespace

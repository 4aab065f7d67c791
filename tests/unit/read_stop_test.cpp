// A read told to stop: each source (a Favorites tree, a Netscape file, a places database with
// its icon store) ends part-way when the flag is set during it and at once when it is set
// before, the read counts as incomplete and missing, and no copy of a store is left behind.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "browser_stores_support.h"
#include "icon_store_support.h"
#include "netscape_test_support.h"
#include "bookmarks/FirefoxReader.h"
#include "bookmarks/GivenInputs.h"
#include "platform/platform.h"

namespace {
using platform::RootKey;
constexpr int kLinks = 3000;

// A places database whose toolbar holds 'count' links, each with a title of its own (the
// progress signal counts changes of caption).
void WritePlaces(const std::string& path, int count) {
    icontest::TStoreFile places(path);
    places.Exec("CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR);"
                "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,"
                " position INTEGER, title LONGVARCHAR, guid TEXT);"
                "INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 'root________'),"
                " (2, 2, NULL, 1, 0, 'toolbar', 'toolbar_____');"
                "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n LIMIT " + std::to_string(count) + ")"
                " INSERT INTO moz_places SELECT i, 'http://p/' || i FROM n;"
                "INSERT INTO moz_bookmarks SELECT id, 1, id, 2, id, 'l' || id, 'g' || id FROM moz_places;");
}

size_t LinkCount(const TBookmarkNode& root) {
    size_t n = 0;
    ForEachNode(root, [&](const TBookmarkNode& item, int) { n += !item.Address().empty(); });
    return n;
}

// Every source the readers look at pointed into a fresh folder, none of them there yet.
class ReadStop : public ::testing::Test, protected readertest::THarness {
protected:
    void SetUp() override {
        dir = testenv::TempDir();
        local = storetest::TStoreHarness::Folder(dir, "Local");
        roaming = storetest::TStoreHarness::Folder(dir, "Roaming");
        temp = storetest::TStoreHarness::Folder(dir, "Temp");
        tempOverride = std::make_unique<storetest::TTempDirOverride>(temp);
        SetShellFolders("");
        inputs.Navigator = "";
        inputs.Users.emplace();
        inputs.Windows = dir;
        Bookmarks.Inputs = &inputs;
        Bookmarks.ExcludeFileName = testenv::Join(dir, "exclude.txt");
        StopFlag = &stop;
        links = 0;
        OnCurrentChange = [this](const std::string&) {
            if (++links == tripAt) stop = true;
        };
    }
    void TearDown() override {
        Bookmarks.WaitForLookups();  // the late readings take the folder for copies from the environment
        tempOverride.reset();
    }
    void SetShellFolders(const std::string& favorites) {
        inputs.ShellFolders = {{"Favorites", favorites}, {"Local AppData", local}, {"AppData", roaming}};
    }
    bool TempIsEmpty() {
        Bookmarks.WaitForLookups();  // the History look-ups that outlive a read take their copies with them
        for (const platform::DirEntry& e : platform::FindFiles(testenv::Join(temp, "*"), platform::faAnyFile))
            if (e.name != "." && e.name != "..") return false;
        return true;
    }

    TGivenInputs inputs;
    std::string dir, local, roaming, temp;
    std::unique_ptr<storetest::TTempDirOverride> tempOverride;
    std::atomic<bool> stop{false};
    int links = 0, tripAt = 0;
};

enum class Source { Favorites, Netscape, Firefox };

TEST_F(ReadStop, EachSourceEndsPartWayAndLeavesNoCopy) {
    for (Source source : {Source::Favorites, Source::Netscape, Source::Firefox}) {
        for (bool before : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(source)) + (before ? " before" : " during"));
            TearDown();
            SetUp();
            if (source == Source::Favorites) {
                const std::string favorites = storetest::TStoreHarness::Folder(dir, "Favorites");
                for (int f = 0; f < kLinks / 100; ++f) {
                    const std::string folder = storetest::TStoreHarness::Folder(favorites, "f" + std::to_string(f));
                    for (int i = 0; i < 100; ++i)
                        testenv::WriteFile(testenv::Join(folder, "l" + std::to_string(i) + ".url"),
                                           "[InternetShortcut]\r\nURL=http://f/" + std::to_string(i) + "\r\n");
                }
                SetShellFolders(favorites);
            } else if (source == Source::Netscape) {
                std::string file = "<DL><p>\r\n";
                for (int i = 0; i < kLinks; ++i) file += "<DT><A HREF=\"http://n/" + std::to_string(i) + "\">l" + std::to_string(i) + "</A>\r\n";
                const std::string path = testenv::Join(dir, "bookmark.htm");
                testenv::WriteFile(path, file + "</DL><p>\r\n");
                inputs.Navigator = path;
            } else {
                const std::string profile = storetest::TStoreHarness::Folder(roaming, "Mozilla/Firefox/Profiles/p");
                testenv::WriteFile(testenv::Join(roaming, "Mozilla/Firefox/profiles.ini"),
                                   "[Profile0]\r\nName=p\r\nIsRelative=1\r\nPath=Profiles/p\r\n");
                WritePlaces(testenv::Join(profile, "places.sqlite"), kLinks);
                icontest::TFirefoxIcons icons(testenv::Join(profile, "favicons.sqlite"));
                icons.Link("http://p/10", icons.Icon("http://p/favicon.ico", icontest::SolidPng(16, 16, 1, 2, 3), 16));
            }
            tripAt = 100;
            stop = before;
            Load();
            // Nothing was signalled once the flag was set: the read ended at the next item.
            EXPECT_EQ(links, before ? 0 : tripAt);
            EXPECT_LT(LinkCount(Loaded()), static_cast<size_t>(kLinks));
            EXPECT_TRUE(Outcome.Incomplete);
            EXPECT_TRUE(Outcome.Missing);
            EXPECT_TRUE(TempIsEmpty());

            // Unstopped, the same read takes it all.
            stop = false;
            tripAt = 0;
            links = 0;
            Load();
            EXPECT_EQ(LinkCount(Loaded()), static_cast<size_t>(kLinks));
            EXPECT_FALSE(Outcome.Missing);
        }
    }
}

TEST_F(ReadStop, AStoppedPlacesReadFailsAndIsNotRememberedAsAFailure) {
    const std::string profile = storetest::TStoreHarness::Folder(roaming, "p");
    WritePlaces(testenv::Join(profile, "places.sqlite"), kLinks);
    stop = true;
    firefox::Places places;
    EXPECT_FALSE(firefox::ReadPlaces(testenv::Join(profile, "places.sqlite"), places, &stop)) << "between two steps";
    EXPECT_TRUE(places.rows.empty());

    firefox::TPlacesCache cache;
    cache.MinInterval = std::chrono::hours(1);
    EXPECT_EQ(cache.Read(profile, places, &stop), TStoreRead::Failed);
    EXPECT_TRUE(TempIsEmpty());
    EXPECT_FALSE(cache.NextCopy()) << "a stop is no fault of the store: no retry is waited for";
    stop = false;
    EXPECT_EQ(cache.Read(profile, places, &stop), TStoreRead::Fresh) << "not held back an interval";
    EXPECT_EQ(places.rows.size(), static_cast<size_t>(kLinks) + 2);
}

}  // namespace

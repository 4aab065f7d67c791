// The icon stores real browsers wrote ("Favicons" and favicons.sqlite, kept beside the
// repository in shared/realworld/modern, or in $QUORVEL_REALWORLD_DIR). Every icon in them is PNG
// data, so every one must decode; and each store read as the profile's gives no error, leaves no
// copy, and prints how many links get an icon. A store without its profile's bookmarks is read
// for links to each page it holds icons for.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "browser_stores_support.h"
#include "icon_store_support.h"
#include "bookmarks/SqliteDatabase.h"
#include "platform/SiteIcon.h"

using storetest::TStoreHarness;

namespace {

using storetest::StoresDir;
using storetest::StoreFiles;


// The page addresses a store holds icons for, read from a copy that is opened read-only.
std::vector<std::string> Pages(const std::string& store, const char* sql) {
    std::vector<std::string> pages;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                pages.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return pages;
}

// Counts the links and those with a site icon, and prints them.
void Report(TStoreHarness& h, const std::string& name, const char* links) {
    size_t all = 0, withIcon = 0;
    ForEachNode(h.Menu, [&](const TBookmarkNode& item, int) {
        if (item.Address().empty()) return;
        ++all;
        if (item.Picture >= kSiteIconBase) {
            ++withIcon;
            EXPECT_TRUE(h.Icons().Holds(item.Picture));
            EXPECT_NE(h.Icons().Picture(item.Picture, 16), nullptr);
        }
    });
    EXPECT_TRUE(h.TempIsEmpty());
    EXPECT_FALSE(h.Outcome.Incomplete);
    std::printf("[ icons    ] %s: %zu of %zu links (%s) have an icon; distinct icons: %d\n", name.c_str(), withIcon,
                all, links, h.Icons().Count());
}

class RealWorldIcons : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::DirectoryExists(StoresDir())) GTEST_SKIP() << "no " << StoresDir() << ": real icon stores not read";
    }
};

TEST_F(RealWorldIcons, ChromiumFavicons) {
    const std::vector<std::string> files = StoreFiles("*.Favicons");
    EXPECT_FALSE(files.empty());
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        TStoreHarness h;
        h.Bookmarks.ChromiumLinkImage = 12;
        const std::string profile = TStoreHarness::Folder(h.local, "Google/Chrome/User Data/Default");
        const std::string store = testenv::Join(profile, "Favicons");
        testenv::WriteFile(store, testenv::ReadFile(StoresDir() + name));
        const std::string stem = name.substr(0, name.size() - std::string(".Favicons").size());
        const char* links = "its profile's bookmarks";
        std::string bookmarks;
        if (platform::FileExists(StoresDir() + stem + ".Bookmarks")) {
            bookmarks = testenv::ReadFile(StoresDir() + stem + ".Bookmarks");
        } else {
            links = "one per page of the store";
            bookmarks = icontest::BookmarksText(Pages(store, "SELECT DISTINCT page_url FROM icon_mapping"));
        }
        testenv::WriteFile(testenv::Join(profile, "Bookmarks"), bookmarks);
        const std::string before = testenv::ReadFile(store);
        h.Step(&TSourceReader::ReadChromiumBookmarks);
        EXPECT_EQ(testenv::ReadFile(store), before);
        Report(h, name, links);
    }
}

TEST_F(RealWorldIcons, FirefoxFavicons) {
    const std::vector<std::string> files = StoreFiles("*.favicons.sqlite");
    EXPECT_FALSE(files.empty());
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        TStoreHarness h;
        h.Bookmarks.FirefoxLinkImage = 13;
        const std::string ini = TStoreHarness::Folder(h.roaming, "Mozilla/Firefox");
        const std::string profile = TStoreHarness::Folder(ini, "Profiles/p");
        testenv::WriteFile(testenv::Join(ini, "profiles.ini"), "[Profile0]\r\nName=p\r\nIsRelative=1\r\nPath=Profiles/p\r\n");
        const std::string store = testenv::Join(profile, "favicons.sqlite");
        testenv::WriteFile(store, testenv::ReadFile(StoresDir() + name));
        // No places.sqlite of these profiles could be kept: a link to each page of the store.
        icontest::WritePlaces(testenv::Join(profile, "places.sqlite"), Pages(store, "SELECT page_url FROM moz_pages_w_icons"));
        const std::string before = testenv::ReadFile(store);
        h.Step(&TSourceReader::ReadFirefoxBookmarks);
        EXPECT_EQ(testenv::ReadFile(store), before);
        Report(h, name, "one per page of the store");
    }
}

TEST_F(RealWorldIcons, EveryStoredIconDecodes) {
    struct TKind { const char* pattern; const char* query; };
    const TKind kinds[] = {
        {"*.Favicons", "SELECT image_data FROM favicon_bitmaps"},
        {"*.favicons.sqlite", "SELECT data FROM moz_icons"},
    };
    int stores = 0;
    for (const TKind& kind : kinds)
        for (const std::string& name : StoreFiles(kind.pattern)) {
            SCOPED_TRACE(name);
            ++stores;
            // A copy, as the browsers' own stores are read: a database in WAL mode cannot be
            // opened read-only where its side files cannot be made.
            const std::string copy = testenv::Join(testenv::TempDir(), "icons.sqlite");
            testenv::WriteFile(copy, testenv::ReadFile(StoresDir() + name));
            TSqliteDatabase db;
            ASSERT_TRUE(db.OpenReadOnly(copy));
            TSqliteQuery q(db, kind.query);
            int icons = 0, decoded = 0, visible = 0, sizeFailed = 0;
            while (q.Next()) {
                ++icons;
                int width = 0, height = 0;
                if (!PngSize(q.Text(0), width, height)) ++sizeFailed;
                TIconPicture picture;
                if (!DecodeSiteIcon(q.Text(0), 16, picture)) continue;
                ++decoded;
                bool shows = false;
                for (std::size_t i = 3; i < picture.bgra.size(); i += 4) shows = shows || picture.bgra[i];
                visible += shows;
            }
            EXPECT_FALSE(q.Failed());
            EXPECT_GT(icons, 0);
            EXPECT_EQ(sizeFailed, 0);
            EXPECT_EQ(decoded, icons);
            std::printf("[ icons    ] %s: %d of %d icons decode, %d of them visible\n", name.c_str(), decoded, icons,
                        visible);
            db.Close();
            testenv::RemoveFile(copy);
        }
    EXPECT_GT(stores, 0);
}

}  // namespace

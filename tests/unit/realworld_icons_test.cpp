// The icons in the icon stores that real browsers wrote ("Favicons" and favicons.sqlite, kept
// beside the repository in shared/realworld/modern, or in $QUORVEL_REALWORLD_DIR): every one is
// PNG data, so every one must decode. How many show something is printed (a blank icon is not
// unknown among them).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestEnv.h"
#include "bookmarks/SqliteDatabase.h"
#include "framework/SiteIcon.h"

namespace {

std::string StoresDir() {
    const char* dir = std::getenv("QUORVEL_REALWORLD_DIR");
    return (dir && *dir ? std::string(dir) : std::string(QUORVEL_SOURCE_DIR) + "/../shared/realworld") + "/modern/";
}

TEST(RealWorldIcons, EveryStoredIconDecodes) {
    if (!platform::DirectoryExists(StoresDir())) GTEST_SKIP() << "no " << StoresDir();
    struct TKind { const char* pattern; const char* query; };
    const TKind kinds[] = {
        {"*.Favicons", "SELECT image_data FROM favicon_bitmaps"},
        {"*.favicons.sqlite", "SELECT data FROM moz_icons"},
    };
    int stores = 0;
    for (const TKind& kind : kinds)
        for (const platform::DirEntry& e : platform::FindFiles(StoresDir() + kind.pattern, 0)) {
            SCOPED_TRACE(e.name);
            ++stores;
            // A copy, as the browsers' own stores are read: a database in WAL mode cannot be
            // opened read-only where its side files cannot be made.
            const std::string copy = testenv::Join(testenv::TempDir(), "icons.sqlite");
            testenv::WriteFile(copy, testenv::ReadFile(StoresDir() + e.name));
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
            std::printf("[ icons    ] %s: %d of %d icons decode, %d of them visible\n", e.name.c_str(),
                        decoded, icons, visible);
            db.Close();
            testenv::RemoveFile(copy);
        }
    EXPECT_GT(stores, 0);
}

}  // namespace

// ReadFirefoxBookmarks: profiles.ini, the copy-then-read of places.sqlite (with its -wal), the
// roots by fixed guid or by moz_bookmarks_roots, links, folders and separators, and silent
// skipping of broken databases, with the temporary copies removed on every path.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "browser_stores_support.h"
#include "damaged_store_support.h"
#include "bookmarks/FirefoxReader.h"
#include "bookmarks/LinkTags.h"
#include "bookmarks/SqliteDatabase.h"

using storetest::TStoreHarness;

namespace {

const char kModern[] = R"(
CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR);
CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER,
  position INTEGER, title LONGVARCHAR, guid TEXT);
INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 'root________'), (2, 2, NULL, 1, 0, 'menu', 'menu________'),
  (3, 2, NULL, 1, 1, 'toolbar', 'toolbar_____'), (4, 2, NULL, 1, 2, 'tags', 'tags________'),
  (5, 2, NULL, 1, 3, 'unfiled', 'unfiled_____'), (6, 2, NULL, 1, 4, 'mobile', 'mobile______'),
  (7, 2, NULL, 1, 5, 'queries', 'organizer___');
)";

using storetest::ExecSql;

std::string Link(int id, int parent, int pos, const std::string& title, const std::string& url) {
    const std::string t = title == "NULL" ? "NULL" : "'" + title + "'";
    return "INSERT INTO moz_places VALUES (" + std::to_string(id) + ", '" + url + "', NULL);"
           "INSERT INTO moz_bookmarks VALUES (" + std::to_string(id) + ", 1, " + std::to_string(id) + ", " +
           std::to_string(parent) + ", " + std::to_string(pos) + ", " + t + ", 'g" + std::to_string(id) + "');";
}
std::string FolderRow(int id, int parent, int pos, const std::string& title) {
    return "INSERT INTO moz_bookmarks VALUES (" + std::to_string(id) + ", 2, NULL, " + std::to_string(parent) + ", " +
           std::to_string(pos) + ", '" + title + "', 'g" + std::to_string(id) + "');";
}
std::string Separator(int id, int parent, int pos) {
    return "INSERT INTO moz_bookmarks VALUES (" + std::to_string(id) + ", 3, NULL, " + std::to_string(parent) + ", " +
           std::to_string(pos) + ", NULL, 'g" + std::to_string(id) + "');";
}

struct TFirefox : TStoreHarness {
    TFirefox() { ini = Folder(roaming, "Mozilla/Firefox"); }
    // A relative profile folder under the Firefox folder, listed in profiles.ini.
    std::string Profile(const std::string& name, const std::string& sql = "") {
        const std::string folder = Folder(ini, "Profiles/" + name);
        profiles += "[Profile" + std::to_string(count++) + "]\r\nName=" + name + "\r\nIsRelative=1\r\nPath=Profiles/" +
                    name + "\r\n\r\n";
        testenv::WriteFile(testenv::Join(ini, "profiles.ini"), "[General]\r\nStartWithLastProfile=1\r\n\r\n" + profiles);
        if (!sql.empty()) ExecSql(Places(folder), sql);
        return folder;
    }
    static std::string Places(const std::string& folder) { return testenv::Join(folder, "places.sqlite"); }
    std::string Read() {
        Step(&TSourceReader::ReadFirefoxBookmarks);
        EXPECT_TRUE(TempIsEmpty());  // the copies are gone, whatever the database held
        return Tree();
    }
    std::string ini, profiles;
    int count = 0;
};

TEST(FirefoxReader, RootsInFixedOrderWithTheirCaptions) {
    TFirefox h;
    // Positions are stored out of insertion order; tags and the organizer's queries are never
    // read; an empty root (mobile) leaves no item.
    h.Profile("default", std::string(kModern) + Link(10, 2, 1, "Second", "http://m2/") + Link(11, 2, 0, "First", "http://m1/") +
                             Link(12, 3, 0, "Tool", "https://t/") + Link(13, 4, 0, "tagged", "http://tag/") +
                             Link(14, 7, 0, "query", "http://q/") + FolderRow(15, 5, 0, "Sub") +
                             Separator(16, 5, 1) + Link(17, 5, 2, "NULL", "http://untitled/") +
                             Link(18, 5, 3, "", "http://empty/") + Link(19, 15, 0, "Inner", "http://inner/") +
                             FolderRow(20, 15, 1, "Empty") + Link(21, 5, 4, "Smart", "place:sort=8") +
                             "INSERT INTO moz_bookmarks VALUES (22, 1, 999, 5, 5, 'gone', 'g22');");
    EXPECT_EQ(h.Read(),
              "Mozilla Firefox #3\n"
              "  Bookmarks Toolbar #4\n    Tool #13 -> https://t/\n"
              "  Bookmarks Menu #4\n    First #13 -> http://m1/\n    Second #13 -> http://m2/\n"
              "  Other Bookmarks #4\n    Sub #4\n      Inner #13 -> http://inner/\n      Empty #4\n    -\n"
              "    http://untitled/ #13 -> http://untitled/\n    http://empty/ #13 -> http://empty/\n");
    EXPECT_EQ(h.StatusLog.Updates, std::vector<std::string>{"Firefox Bookmarks:"});
    EXPECT_EQ(h.CurrentLog.Updates, (std::vector<std::string>{"Tool", "First", "Second", "Inner", "http://untitled/",
                                                              "http://empty/"}));
}

TEST(FirefoxReader, OlderDatabasesNameTheirRootsInATable) {
    const std::string roots = "CREATE TABLE moz_bookmarks_roots (root_name VARCHAR(16) UNIQUE, folder_id INTEGER);"
                              "INSERT INTO moz_bookmarks_roots VALUES ('places', 1), ('menu', 2), ('toolbar', 3),"
                              " ('tags', 4), ('unfiled', 5);";
    struct Case { const char* name; std::string schema; } cases[] = {
        {"no guid column",
         "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR);"
         "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER, position INTEGER,"
         " title LONGVARCHAR);"
         "INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,''),(2,2,NULL,1,0,'Menu'),(3,2,NULL,1,1,'Toolbar'),"
         "(4,2,NULL,1,2,'Tags'),(5,2,NULL,1,3,'Unsorted');"
         "INSERT INTO moz_places VALUES (10,'http://m/'),(11,'http://t/'),(12,'http://tag/');"
         "INSERT INTO moz_bookmarks VALUES (10,1,10,2,0,'m'),(11,1,11,3,0,'t'),(12,1,12,4,0,'tag');"},
        {"random root guids",
         "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR);"
         "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER, position INTEGER,"
         " title LONGVARCHAR, guid TEXT);"
         "INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'','aaaaaaaaaaaa'),(2,2,NULL,1,0,'Menu','bbbbbbbbbbbb'),"
         "(3,2,NULL,1,1,'Toolbar','cccccccccccc'),(4,2,NULL,1,2,'Tags','dddddddddddd'),(5,2,NULL,1,3,'U','eeeeeeeeeeee');"
         "INSERT INTO moz_places VALUES (10,'http://m/'),(11,'http://t/'),(12,'http://tag/');"
         "INSERT INTO moz_bookmarks VALUES (10,1,10,2,0,'m','x1'),(11,1,11,3,0,'t','x2'),(12,1,12,4,0,'tag','x3');"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFirefox h;
        h.Profile("old", c.schema + roots);
        EXPECT_EQ(h.Read(), "Mozilla Firefox #3\n  Bookmarks Toolbar #4\n    t #13 -> http://t/\n"
                            "  Bookmarks Menu #4\n    m #13 -> http://m/\n");
    }
}

TEST(FirefoxReader, BrokenDatabasesAddNothingAndLeaveNoCopies) {
    struct Case { const char* name; int kind; } cases[] = {
        {"no tables", 0}, {"truncated", 1}, {"not SQLite", 2}, {"empty file", 3}, {"no places.sqlite", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFirefox h;
        const std::string folder = h.Profile("p");
        const std::string places = TFirefox::Places(folder);
        if (c.kind == 0) ExecSql(places, "CREATE TABLE other (x);");
        if (c.kind == 1) {
            std::string sql = kModern;
            for (int i = 0; i < 2000; ++i) sql += Link(100 + i, 3, i, "title " + std::to_string(i), "http://x/" + std::to_string(i));
            ExecSql(places, sql);
            const std::string whole = testenv::ReadFile(places);
            testenv::WriteFile(places, whole.substr(0, whole.size() / 3));
        }
        if (c.kind == 2) testenv::WriteFile(places, std::string(4096, 'x'));
        if (c.kind == 3) testenv::WriteFile(places, "");
        EXPECT_EQ(h.Read(), "");
        EXPECT_TRUE(h.CurrentLog.Updates.empty());
        // A live reload keeps its menu when a database that is there could not be read.
        EXPECT_EQ(h.Outcome.Incomplete, c.kind != 4);
    }
}

TEST(FirefoxReader, ALockedDatabaseIsReadFromItsCopyWithTheWal) {
    TFirefox h;
    const std::string folder = h.Profile("live", std::string(kModern) + Link(10, 3, 0, "Old", "http://old/"));
    const std::string places = TFirefox::Places(folder);
    // The browser's own connection: WAL mode, a change not yet checkpointed, an exclusive lock held.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(places.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, Link(11, 3, 1, "New", "http://new/").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT INTO moz_places VALUES (99, 'http://pending/', NULL);",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(platform::FileExists(places + "-wal"));
    const std::string before = testenv::ReadFile(places), walBefore = testenv::ReadFile(places + "-wal");

    EXPECT_EQ(h.Read(), "Mozilla Firefox #3\n  Bookmarks Toolbar #4\n    Old #13 -> http://old/\n    New #13 -> http://new/\n");
    // Nothing was written to the browser's folder.
    EXPECT_EQ(testenv::ReadFile(places), before);
    EXPECT_EQ(testenv::ReadFile(places + "-wal"), walBefore);
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST(FirefoxReader, ProfilesIniRelativeAbsoluteAndSeveral) {
    TFirefox h;
    h.Profile("one", std::string(kModern) + Link(10, 3, 0, "a", "http://a/"));
    h.Profile("nothing");  // no places.sqlite: no profile item
    const std::string absolute = TStoreHarness::Folder(h.local, "Elsewhere/two");
    ExecSql(TFirefox::Places(absolute), std::string(kModern) + Link(10, 2, 0, "b", "http://b/"));
    h.profiles += "[Profile9]\r\nName=Two\r\nIsRelative=0\r\nPath=" + absolute + "\r\n";
    testenv::WriteFile(testenv::Join(h.ini, "profiles.ini"), h.profiles + "[Install1234]\r\nDefault=Profiles/one\r\n");
    EXPECT_EQ(h.Read(), "Mozilla Firefox #3\n  one #4\n    Bookmarks Toolbar #4\n      a #13 -> http://a/\n"
                        "  Two #4\n    Bookmarks Menu #4\n      b #13 -> http://b/\n");
}

// A database's bytes in memory read as the file reads; bytes that are no database, and a file
// cut short, are refused, and the bytes are left as they were.
TEST(FirefoxReader, PlacesFromMemoryReadAsFromTheFile) {
    const std::string path = testenv::Join(testenv::TempDir(), "image.sqlite");
    std::remove(path.c_str());
    ExecSql(path, std::string(kModern) + FolderRow(10, 3, 0, "F") + Link(11, 10, 0, "a", "http://a/") + Separator(12, 3, 1));
    firefox::Places fromFile, fromMemory;
    ASSERT_TRUE(firefox::ReadPlaces(path, fromFile));
    const std::string image = testenv::ReadFile(path);
    const std::string copy = image;
    TSqliteDatabase db;
    ASSERT_TRUE(db.OpenReadOnlyImage(image));
    ASSERT_TRUE(firefox::ReadPlaces(db, fromMemory));
    db.Close();
    EXPECT_EQ(image, copy);
    ASSERT_EQ(fromMemory.rows.size(), fromFile.rows.size());
    for (size_t i = 0; i < fromFile.rows.size(); ++i) {
        EXPECT_EQ(fromMemory.rows[i].id, fromFile.rows[i].id);
        EXPECT_EQ(fromMemory.rows[i].title, fromFile.rows[i].title);
        EXPECT_EQ(fromMemory.rows[i].url, fromFile.rows[i].url);
    }
    EXPECT_EQ(fromMemory.roots, fromFile.roots);
    for (const std::string& bad : {std::string("not a database at all"), image.substr(0, 100)})
        EXPECT_FALSE(db.OpenReadOnlyImage(bad)) << bad.size();
}

// A relative Path that climbs out of the profiles.ini folder names no profile, however its
// separators are written; a name with dots in it is only a name.
TEST(FirefoxReader, RelativeProfilesStayInsideTheirFolder) {
    const std::string ini = "[Profile0]\nIsRelative=1\nPath=../x\n[Profile1]\nIsRelative=1\nPath=Profiles\\..\\..\\y\n"
                            "[Profile2]\nIsRelative=1\nPath=..\n[Profile3]\nIsRelative=1\nPath=a/..b/c..\n"
                            "[Profile4]\nIsRelative=0\nPath=D:\\Moz\\..\\p\n";
    std::vector<std::string> folders;
    for (const firefox::Profile& p : firefox::ParseProfilesIni(ini, "F")) folders.push_back(p.folder);
    const std::string d(1, platform::kPathDelim);
    EXPECT_EQ(folders, (std::vector<std::string>{"F" + d + "a" + d + "..b" + d + "c..", "D:\\Moz\\..\\p"}));
}

TEST(FirefoxReader, OverflowAndExclusion) {
    std::string sql = kModern;
    for (int i = 0; i < 5; ++i) sql += Link(10 + i, 3, i, "L" + std::to_string(i), "http://" + std::to_string(i) + "/");
    sql += Link(20, 3, 9, "hidden", "http://ads.example/");
    TFirefox h;
    h.Profile("p", sql);
    h.Bookmarks.MaxMenuItems = 3;
    h.Bookmarks.Exclude() = {"ADS.", "l4"};
    EXPECT_EQ(h.Read(), "Mozilla Firefox #3\n  Bookmarks Toolbar #4\n    L0 #13 -> http://0/\n    L1 #13 -> http://1/\n"
                        "    >>\n      L2 #13 -> http://2/\n      L3 #13 -> http://3/\n");
}

TEST(FirefoxReader, SwitchedOffOrAbsentDoesNothing) {
    TFirefox off;
    off.Profile("p", std::string(kModern) + Link(10, 3, 0, "a", "http://a/"));
    off.Bookmarks.ReadFirefox = false;
    EXPECT_EQ(off.Read(), "");
    EXPECT_TRUE(off.StatusLog.Updates.empty());
    TFirefox absent;  // no profiles.ini
    EXPECT_EQ(absent.Read(), "");
    EXPECT_TRUE(absent.StatusLog.Updates.empty());
}

// A tag's use on a link: a bookmark under the tag's folder pointing at the place 'placeId'.
std::string Tagging(int id, int tagFolder, int pos, int placeId) {
    return "INSERT INTO moz_bookmarks VALUES (" + std::to_string(id) + ", 1, " + std::to_string(placeId) + ", " +
           std::to_string(tagFolder) + ", " + std::to_string(pos) + ", NULL, 'g" + std::to_string(id) + "');";
}

TEST(FirefoxTags, TheTagFoldersNameTheTagsOfTheirPlaces) {
    // Folder 4 holds the tags: "news" on two places, "daily" and "caf\xC3\xA9" on one of them, an
    // untitled tag and a tag given twice the same place; place 12 is bookmarked in two folders.
    const std::string links = std::string(kModern) + Link(10, 3, 0, "Front page", "https://news.example/") +
                              Link(11, 3, 1, "Weather", "https://weather.example/") +
                              Link(12, 2, 0, "Blog", "https://blog.example/") + FolderRow(13, 2, 1, "Reading") +
                              "INSERT INTO moz_bookmarks VALUES (14, 1, 12, 13, 0, 'Blog again', 'g14');";
    const std::string tags = FolderRow(30, 4, 0, "news") + Tagging(31, 30, 0, 10) + Tagging(32, 30, 1, 12) +
                             FolderRow(33, 4, 1, "daily") + Tagging(34, 33, 0, 10) + Tagging(35, 33, 1, 10) +
                             FolderRow(36, 4, 2, "caf\xC3\xA9") + Tagging(37, 36, 0, 10) +
                             "INSERT INTO moz_bookmarks VALUES (38, 2, NULL, 4, 3, NULL, 'g38');" + Tagging(39, 38, 0, 11);
    std::string tree;
    {
        TFirefox plain;  // one harness at a time: each names its folders in the registry
        plain.Profile("p", links);
        tree = plain.Read();
        EXPECT_TRUE(plain.Figures().Tags.Empty());
    }
    TFirefox tagged;
    tagged.Profile("p", links + tags);
    EXPECT_EQ(tagged.Read(), tree) << "the tags change nothing of the menu";
    const TLinkTags& found = tagged.Figures().Tags;
    EXPECT_EQ(found.Of(1, "https://news.example/"), "news, daily, caf\xC3\xA9");
    EXPECT_EQ(found.Of(1, "https://blog.example/"), "news");
    EXPECT_EQ(found.Of(1, "https://weather.example/"), "");
    EXPECT_EQ(found.Of(2, "https://news.example/"), "") << "another profile";
}

TEST(FirefoxTags, OlderDatabasesNameTheTagsRootInTheirTable) {
    TFirefox h;
    h.Profile("old",
              "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR);"
              "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,"
              " position INTEGER, title LONGVARCHAR);"
              "CREATE TABLE moz_bookmarks_roots (root_name VARCHAR(16) UNIQUE, folder_id INTEGER);"
              "INSERT INTO moz_bookmarks_roots VALUES ('places', 1), ('menu', 2), ('toolbar', 3), ('tags', 4);"
              "INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,''),(2,2,NULL,1,0,'Menu'),(3,2,NULL,1,1,'Toolbar'),"
              "(4,2,NULL,1,2,'Tags');"
              "INSERT INTO moz_places VALUES (10,'http://m/');"
              "INSERT INTO moz_bookmarks VALUES (10,1,10,2,0,'m'),(20,2,NULL,4,0,'old'),(21,1,10,20,0,NULL);");
    EXPECT_EQ(h.Read(), "Mozilla Firefox #3\n  Bookmarks Menu #4\n    m #13 -> http://m/\n");
    EXPECT_EQ(h.Figures().Tags.Of(1, "http://m/"), "old");
}

TEST(FirefoxTags, ManyTagsOnALinkAndALinkOfManyTagsAreBounded) {
    // Two hundred tags on one link, one of a kilobyte; one tag on two thousand links.
    std::string sql = kModern + Link(10, 3, 0, "Many", "https://many.example/");
    for (int t = 0; t < 200; ++t)
        sql += FolderRow(1000 + 2 * t, 4, t, t == 0 ? std::string(1024, 'x') : "t" + std::to_string(t)) +
               Tagging(1001 + 2 * t, 1000 + 2 * t, 0, 10);
    sql += FolderRow(20, 4, 200, "wide");
    for (int i = 0; i < 2000; ++i)
        sql += Link(2000 + i, 5, i, "L", "https://l.example/" + std::to_string(i)) + Tagging(6000 + i, 20, i, 2000 + i);
    TFirefox h;
    h.Profile("p", sql);
    h.Read();
    const TLinkTags& tags = h.Figures().Tags;
    const std::string_view many = tags.Of(1, "https://many.example/");
    EXPECT_LE(many.size(), TLinkTags::kMaxText);
    EXPECT_EQ(many.substr(0, 7), "t1, t2,") << "the tag too long for the text is left out";
    for (int i : {0, 1999}) EXPECT_EQ(tags.Of(1, "https://l.example/" + std::to_string(i)), "wide");
}

TEST(FirefoxReader, AFolderInsideItselfIsNotEnteredAgain) {
    // Without a primary key, ids repeat: folder 30 lists a folder 30 among its children.
    TFirefox h;
    h.Profile("loop",
              "CREATE TABLE moz_places (id INTEGER, url TEXT);"
              "CREATE TABLE moz_bookmarks (id INTEGER, type INTEGER, fk INTEGER, parent INTEGER, position INTEGER,"
              " title TEXT, guid TEXT);"
              "INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'','root________'),(3,2,NULL,1,0,'','toolbar_____'),"
              "(30,2,NULL,3,0,'Loop','a'),(30,2,NULL,30,0,'Again','b');");
    EXPECT_EQ(h.Read(), "Mozilla Firefox #3\n  Bookmarks Toolbar #4\n    Loop #4\n      Again #4\n");
}

}  // namespace

TEST(FirefoxReader, LinksRememberTheProfileName) {
    TFirefox h;
    h.Profile("default-release", std::string(kModern) + Link(10, 3, 0, "A", "http://a/"));
    h.Profile("Second profile", std::string(kModern) + Link(10, 2, 0, "B", "http://b/"));
    h.Read();
    ASSERT_EQ(h.Menu.Count(), 1);
    const TBookmarkNode& top = *h.Menu.Items(0);
    ASSERT_EQ(top.Count(), 2);
    const char* names[] = {"default-release", "Second profile"};
    for (int p = 0; p < 2; ++p) {
        const TBookmarkNode& link = *top.Items(p)->Items(0)->Items(0);
        ASSERT_FALSE(link.Address().empty());
        const TBrowserOrigin* origin = h.Builder.OriginOf(link);
        ASSERT_NE(origin, nullptr);
        EXPECT_EQ(origin->Row, FindSourceRow("Mozilla Firefox"));
        EXPECT_EQ(origin->Profile, names[p]);
    }
}

namespace {
TEST(FirefoxReader, ALiveReloadCopiesAChangedProfileAtMostOncePerInterval) {
    TFirefox h;
    const std::string folder = h.Profile("default", std::string(kModern) + Link(10, 3, 0, "A", "http://a/"));
    firefox::TPlacesCache cache;
    cache.MinInterval = std::chrono::milliseconds(400);
    h.PlacesCache = &cache;
    EXPECT_NE(h.Read().find("http://a/"), std::string::npos);
    EXPECT_FALSE(cache.NextCopy()) << "nothing waits while the database is as copied";

    ExecSql(TFirefox::Places(folder), Link(11, 3, 1, "B", "http://b/"));
    h.Menu.Clear();
    EXPECT_EQ(h.Read().find("http://b/"), std::string::npos) << "copied too recently: the last copy serves";
    const auto due = cache.NextCopy();
    ASSERT_TRUE(due);
    // One sleep may end a little early where the clock is coarse (Wine): wait until it is due.
    while (firefox::TPlacesCache::Clock::now() < *due) std::this_thread::sleep_until(*due);
    h.Menu.Clear();
    EXPECT_NE(h.Read().find("http://b/"), std::string::npos);
    EXPECT_FALSE(cache.NextCopy());
}
}  // namespace

namespace {
using firefox::TPlacesCache;

// The modern schema with 'n' links in the toolbar: enough rows for several pages.
std::string ManyLinks(int n, const std::string& host = "x") {
    std::string sql = kModern;
    for (int i = 0; i < n; ++i)
        sql += Link(100 + i, 3, i, "title " + std::to_string(i), "http://" + host + "/" + std::to_string(i));
    return sql;
}

size_t LinkCount(const TBookmarkNode& root) {
    size_t n = 0;
    ForEachNode(root, [&](const TBookmarkNode& item, int) { n += !item.Address().empty(); });
    return n;
}

TEST(FirefoxDamage, OneGarbledPageIsNeverASuccess) {
    const std::string older =
        "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR);"
        "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER, position INTEGER,"
        " title LONGVARCHAR);"
        "CREATE TABLE moz_bookmarks_roots (root_name VARCHAR(16) UNIQUE, folder_id INTEGER);"
        "INSERT INTO moz_bookmarks_roots VALUES ('places', 1), ('menu', 2), ('toolbar', 3);"
        "INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,''),(2,2,NULL,1,0,'Menu'),(3,2,NULL,1,1,'Toolbar');"
        "INSERT INTO moz_places VALUES (10,'http://t/');INSERT INTO moz_bookmarks VALUES (10,1,10,3,0,'t');";
    struct Case { const char* table; std::string sql; } cases[] = {
        {"moz_bookmarks", ManyLinks(2000)},
        {"moz_places", ManyLinks(2000)},
        {"moz_bookmarks_roots", older},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        TFirefox h;
        const std::string places = TFirefox::Places(h.Profile("p", c.sql));
        damagetest::GarbleTable(places, c.table);
        EXPECT_EQ(h.Read(), "");
        EXPECT_TRUE(h.Outcome.Incomplete);
        EXPECT_TRUE(h.Outcome.Missing) << "nothing stands in for it";
    }
}

TEST(FirefoxDamage, ALiveReadKeepsTheLastGoodPlacesOfADamagedProfile) {
    TFirefox h;
    const std::string places = TFirefox::Places(h.Profile("p", ManyLinks(300)));
    TPlacesCache cache;
    cache.MinInterval = std::chrono::hours(1);
    h.PlacesCache = &cache;
    const std::string good = h.Read();
    ASSERT_EQ(LinkCount(h.Menu), 300u);
    EXPECT_FALSE(h.Outcome.Incomplete);

    cache.MinInterval = std::chrono::seconds(0);  // copied again at once when written
    damagetest::GarbleTable(places, "moz_bookmarks");
    h.Menu.Clear();
    EXPECT_EQ(h.Read(), good);
    EXPECT_TRUE(h.Outcome.Incomplete);
    EXPECT_FALSE(h.Outcome.Missing);

    // After a Refresh nothing from before serves.
    cache.Clear();
    h.Menu.Clear();
    h.Outcome.Incomplete = false;
    EXPECT_EQ(h.Read(), "");
    EXPECT_TRUE(h.Outcome.Incomplete);
    EXPECT_TRUE(h.Outcome.Missing);
}

TEST(FirefoxDamage, AFailedCopyIsTriedAgainOncePerInterval) {
    TFirefox h;
    const std::string places = TFirefox::Places(h.Profile("p", ManyLinks(300)));
    damagetest::GarbleTable(places, "moz_bookmarks");
    TPlacesCache cache;
    cache.MinInterval = std::chrono::hours(1);
    h.PlacesCache = &cache;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(h.Read(), "");
        EXPECT_TRUE(h.Outcome.Missing);
        // Not a time already past, which would have a live reload read again at once, for ever.
        const auto next = cache.NextCopy();
        ASSERT_TRUE(next);
        EXPECT_GT(*next, TPlacesCache::Clock::now() + std::chrono::minutes(30));
    }
}

TEST(FirefoxDamage, TheLiveCacheKeepsOnlyTheProfilesOfTheLastRead) {
    struct Case { const char* what; bool moved; } cases[] = {{"removed from profiles.ini", false}, {"Path= changed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFirefox h;
        h.Profile("a", ManyLinks(3, "a"));
        const std::string b = h.Profile("b", ManyLinks(3, "b"));
        const std::string twoProfiles = h.profiles;
        TPlacesCache cache;
        cache.MinInterval = std::chrono::hours(1);
        h.PlacesCache = &cache;
        h.Load();
        ASSERT_EQ(LinkCount(h.Loaded()), 6u);
        ExecSql(TFirefox::Places(b), Link(50, 3, 50, "new", "http://b/new"));
        ASSERT_TRUE(cache.NextCopy()) << "b was written since its copy";

        h.profiles.clear();
        h.count = 0;
        h.Profile("a");
        if (c.moved) {
            const std::string moved = TStoreHarness::Folder(h.ini, "Profiles/b2");
            ExecSql(TFirefox::Places(moved), ManyLinks(1, "b2"));
            h.profiles += "[Profile7]\r\nName=b\r\nIsRelative=1\r\nPath=Profiles/b2\r\n";
            testenv::WriteFile(testenv::Join(h.ini, "profiles.ini"), h.profiles);
        }
        h.Load();
        EXPECT_FALSE(cache.NextCopy()) << "the old folder of b is forgotten";
        EXPECT_EQ(LinkCount(h.Loaded()), c.moved ? 4u : 3u);
    }
}

TEST(FirefoxHostile, GeneratedColumnsAndViewsAreRefusedBeforeTheyRun) {
    const std::string tables = "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR);";
    const std::string rows = "INSERT INTO moz_bookmarks (id, type, fk, parent, position, guid) VALUES "
                             "(1,2,NULL,0,0,'root________'),(3,2,NULL,1,0,'toolbar_____'),(10,1,10,3,0,'g');"
                             "INSERT INTO moz_places VALUES (10,'http://x/');";
    struct Case { const char* what; std::string sql; } cases[] = {
        // A billion characters per title: 2 GB held within seconds by a 32 KB file.
        {"title generated",
         tables + "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,"
                  " position INTEGER, guid TEXT);" + rows +
             "ALTER TABLE moz_bookmarks ADD COLUMN title AS (printf('%.*c', 1000000000, 'x'));"},
        {"url generated",
         "CREATE TABLE moz_places (id INTEGER PRIMARY KEY);"
         "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,"
         " position INTEGER, title TEXT, guid TEXT);" + rows.substr(0, rows.find("INSERT INTO moz_places")) +
             "INSERT INTO moz_places VALUES (10);"
             "ALTER TABLE moz_places ADD COLUMN url AS (printf('%.*c', 1000000000, 'x'));"},
        {"guid generated",
         tables + "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,"
                  " position INTEGER, title TEXT, g TEXT);"
                  "INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'',''),(3,2,NULL,1,0,'','');"
                  "ALTER TABLE moz_bookmarks ADD COLUMN guid AS (printf('%.*c', 1000000000, 'x'));"},
        {"the table a view without end",
         tables + "CREATE VIEW moz_bookmarks AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)"
                  " SELECT i AS id, 1 AS type, i AS fk, 3 AS parent, i AS position, 't' AS title, 'g' AS guid FROM n;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFirefox h;
        h.Profile("p", c.sql);
        sqlite3_memory_highwater(1);
        EXPECT_EQ(h.Read(), "");
        EXPECT_LT(sqlite3_memory_highwater(0), 16 * 1024 * 1024);
        EXPECT_TRUE(h.Outcome.Incomplete);
        EXPECT_TRUE(h.Outcome.Missing);
    }
}

TEST(FirefoxHostile, AProfileListedAgainIsReadOnce) {
    TFirefox h;
    h.Profile("x", ManyLinks(20));
    const std::string absolute = testenv::Join(testenv::Join(h.ini, "Profiles"), "x");
    const char* spellings[] = {"Profiles/x", "Profiles\\x", "profiles/X", "Profiles/./x", "Profiles//x/", "./Profiles/x",
                               "Profiles/x.", "Profiles/x /", "Profiles/y/../x"};
    std::string ini;
    for (int i = 0; i < 300; ++i) {
        const bool relative = i % 10 != 9;
        ini += "[Profile" + std::to_string(i) + "]\r\nName=n" + std::to_string(i) + "\r\nIsRelative=" + (relative ? "1" : "0") +
               "\r\nPath=" + (relative ? spellings[i % 9] : absolute) + "\r\n";
    }
    testenv::WriteFile(testenv::Join(h.ini, "profiles.ini"), ini);
    EXPECT_EQ(firefox::ParseProfilesIni(ini, h.ini).size(), 1u);
    h.Read();
    EXPECT_EQ(LinkCount(h.Menu), 20u);
}

TEST(FirefoxHostile, ProfilesThatEscapeOrReadAsOptionsAreRefused) {
    struct Case { const char* name; const char* relative; const char* path; bool kept; } cases[] = {
        {"plain", "1", "Profiles/a", true},
        {"-safe-mode", "1", "Profiles/b", false},
        {"-P", "1", "Profiles/c", false},
        {"x-y", "1", "Profiles/d", true},
        {"/safe-mode", "1", "Profiles/f", false},  // Firefox on Windows takes "/" for "-" too
        {"/P", "1", "Profiles/g", false},
        {"x/y", "1", "Profiles/h", true},
        {"up", "1", "../elsewhere", false},
        {"up later", "1", "Profiles/../../elsewhere", false},
        {"up backslash", "1", "Profiles\\..\\..\\elsewhere", false},
        {"drive", "1", "C:\\Users\\x", false},
        {"stream", "1", "Profiles/e:stream", false},
        {"absolute", "0", "C:\\Users\\x\\profile", true},
        {"absolute posix", "0", "/home/x/profile", true},
        {"absolute stream", "0", "C:\\Users\\x\\p::$DATA", false},
        {"absolute device", "0", "\\\\?\\C:\\x", false},
    };
    std::string ini;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        ini += std::string("[Profile]\r\nName=") + c.name + "\r\nIsRelative=" + c.relative + "\r\nPath=" + c.path + "\r\n";
        if (c.kept) expected.push_back(c.name);
    }
    std::vector<std::string> names;
    for (const firefox::Profile& p : firefox::ParseProfilesIni(ini, "F")) names.push_back(p.displayName);
    EXPECT_EQ(names, expected);
}

TEST(FirefoxHostile, OutOfMemoryInSqliteIsAnIncompleteRead) {
    TFirefox h;
    h.Profile("p", ManyLinks(3000));
    h.Bookmarks.ReadFavicons = false;
    const sqlite3_int64 old = sqlite3_hard_heap_limit64(-1);
    sqlite3_hard_heap_limit64(sqlite3_memory_used() + 256 * 1024);
    const std::string tree = h.Read();
    sqlite3_hard_heap_limit64(old);
    EXPECT_EQ(tree, "");
    EXPECT_TRUE(h.Outcome.Missing);
    EXPECT_NE(h.Read(), "") << "read whole once the memory is there";
}

}  // namespace

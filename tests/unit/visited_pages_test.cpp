// The visited pages of both families' history stores, of the schemas the browsers make: which
// rows are pages, their captions and scores, the stores refused before a statement runs, a stop.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "bookmarks/LinkScores.h"
#include "bookmarks/SqliteDatabase.h"
#include "bookmarks/TextDecoding.h"
#include "bookmarks/TreeBuilder.h"
#include "bookmarks/VisitedPages.h"
#include "damaged_store_support.h"

namespace {
constexpr std::int64_t kDay = 24LL * 3600 * 1000000;
const std::int64_t kNow = linkscore::ChromiumTime(1735000000);

std::string Fixture(const char* name) { return testenv::ReadFile(std::string(QUORVEL_FIXTURES) + "/" + name); }

// A row of the table of pages, in either family's terms.
struct TRow {
    std::string title, url;
    int visits = 1, hidden = 0;
    std::int64_t typed = 0, last = kNow, frecency = 100;
    bool nullTitle = false;
};

enum class TFamily { Chromium, Firefox };

// A store of the family's schema ('schema' when given), with 'rows' bound as they are, then 'extra' run.
std::string WriteStore(TFamily family, const std::vector<TRow>& rows, const std::string& extra = "",
                       const std::string& schema = "") {
    const std::string path = testenv::Join(testenv::TempDir(), family == TFamily::Chromium ? "History" : "places.sqlite");
    testenv::RemoveFile(path);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string tables = !schema.empty() ? schema
                               : Fixture(family == TFamily::Chromium ? "chromium/history.sql" : "firefox/places.sql");
    EXPECT_EQ(sqlite3_exec(db, ("BEGIN;" + tables).c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    const char* insert = family == TFamily::Chromium
        ? "INSERT INTO urls (title, url, visit_count, typed_count, last_visit_time, hidden) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
        : "INSERT INTO moz_places (title, url, visit_count, frecency, hidden) VALUES (?1, ?2, ?3, ?4, ?6)";
    sqlite3_stmt* stmt = nullptr;
    if (!rows.empty()) {
        EXPECT_EQ(sqlite3_prepare_v2(db, insert, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    for (const TRow& r : rows) {
        if (r.nullTitle) sqlite3_bind_null(stmt, 1);
        else sqlite3_bind_text(stmt, 1, r.title.data(), static_cast<int>(r.title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, r.url.data(), static_cast<int>(r.url.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 3, r.visits);
        sqlite3_bind_int64(stmt, 4, family == TFamily::Chromium ? r.typed : r.frecency);
        sqlite3_bind_int64(stmt, 5, r.last);
        sqlite3_bind_int(stmt, 6, r.hidden);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, (extra + "COMMIT;").c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    return path;
}

struct TRead {
    bool read = false;
    std::vector<TVisitedPage> pages;
};

TRead ReadStore(TFamily family, const std::string& path, const std::vector<std::string>& exclude = {},
                const std::atomic<bool>* stop = nullptr) {
    TSqliteDatabase db;
    EXPECT_TRUE(db.OpenReadOnly(path));
    TRead r;
    r.pages.push_back({"left", "https://from.before/", 1});  // replaced whatever the read gives
    r.read = family == TFamily::Chromium ? chromium::ReadVisitedPages(db, kNow, exclude, r.pages, stop)
                                         : firefox::ReadVisitedPages(db, exclude, r.pages, stop);
    return r;
}

const TFamily kFamilies[] = {TFamily::Chromium, TFamily::Firefox};
const char* Name(TFamily f) { return f == TFamily::Chromium ? "History" : "places.sqlite"; }

TEST(VisitedPages, TheRowsThatArePagesWithTheirCaptions) {
    const std::string longTitle = "A title of sixty characters that the caption rule shortens";
    const std::string longest = "https://long.example/" + std::string(8192 - 21, 'x');
    struct Case { const char* what; TRow row; bool kept; std::string title; } cases[] = {
        {"visited", {"Example", "https://a.example/"}, true, "Example"},
        {"visited often, typed", {"Often", "http://often.example/", 40, 0, 10}, true, "Often"},
        {"never visited", {"Unvisited", "https://b.example/", 0}, false, ""},
        {"a count below zero", {"Odd", "https://odd.example/", -3}, false, ""},
        {"hidden", {"Hidden", "https://c.example/frame", 5, 1}, false, ""},
        {"a browser page", {"Settings", "chrome://settings/"}, false, ""},
        {"a local file", {"File", "file:///C:/x.html"}, false, ""},
        {"a script", {"Script", "javascript:alert(1)"}, false, ""},
        {"a query of the browser's", {"Query", "place:sort=8"}, false, ""},
        {"excluded by its title", {"CASINO night", "https://d.example/"}, false, ""},
        {"excluded by its address", {"Plain", "https://ads.example/x"}, false, ""},
        {"a long title", {longTitle, "https://e.example/"}, true, TTreeBuilder::ShortenCaption(longTitle)},
        {"UTF-8 title", {"Caf\xC3\xA9 cr\xC3\xA8me", "https://f.example/"}, true,
         ToProcessText("Caf\xC3\xA9 cr\xC3\xA8me", TextEncoding::Utf8)},
        {"an empty title", {"", "https://g.example/"}, true, ""},
        {"no title", {"", "https://h.example/", 1, 0, 0, kNow, 100, true}, true, ""},
        {"a tab in the address", {"Tab", "https://i.example/a\tb"}, false, ""},
        {"a line end in the address", {"Line", "https://j.example/\r\n"}, false, ""},
        {"a DEL in the address", {"Del", "https://k.example/\x7F"}, false, ""},
        {"a tab in the title", {"Two\tparts", "https://l.example/"}, true, "Two\tparts"},
        {"the longest address", {"Longest", longest}, true, "Longest"},
        {"an address longer still", {"Longer", longest + "x"}, false, ""},
    };
    for (TFamily family : kFamilies) {
        SCOPED_TRACE(Name(family));
        std::vector<TRow> rows;
        for (const Case& c : cases) rows.push_back(c.row);
        const TRead r = ReadStore(family, WriteStore(family, rows), {"casino", "", "ADS."});
        ASSERT_TRUE(r.read);
        std::size_t at = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            if (!c.kept) {
                for (const TVisitedPage& p : r.pages) EXPECT_NE(p.address, c.row.url);
                continue;
            }
            ASSERT_LT(at, r.pages.size());  // in the store's order
            EXPECT_EQ(r.pages[at].address, c.row.url);
            EXPECT_EQ(r.pages[at].title, c.title);
            ++at;
        }
        EXPECT_EQ(at, r.pages.size());
    }
}

TEST(VisitedPages, Scores) {
    const TRead chrome = ReadStore(TFamily::Chromium, WriteStore(TFamily::Chromium, {
        {"Daily", "https://daily.example/", 40, 0, 10, kNow - kDay},
        {"Months ago", "https://once.example/", 1, 0, 0, kNow - 60 * kDay},
        {"Ahead", "https://ahead.example/", 2, 0, 0, kNow + kDay},
        {"No time", "https://none.example/", 3, 0, 0, 0},
    }));
    ASSERT_TRUE(chrome.read);
    ASSERT_EQ(chrome.pages.size(), 4u);
    EXPECT_FLOAT_EQ(chrome.pages[0].score, static_cast<float>(linkscore::FromChromium(40, 10, kNow - kDay, kNow)));
    EXPECT_NEAR(chrome.pages[1].score, 25.0, 0.01);  // two months: a quarter of 100
    EXPECT_FLOAT_EQ(chrome.pages[2].score, 200.0f);  // a visit ahead of now counts as now
    EXPECT_EQ(chrome.pages[3].score, 0.0f);          // visited, but when is not known

    TRow worked{"Worked out", "https://a.example/"}, pending{"Not yet", "https://b.example/"},
        huge{"Huge", "https://c.example/"};
    worked.frecency = 2000;
    pending.frecency = -1;
    huge.frecency = 1LL << 50;
    const TRead places = ReadStore(TFamily::Firefox, WriteStore(TFamily::Firefox, {worked, pending, huge}));
    ASSERT_TRUE(places.read);
    ASSERT_EQ(places.pages.size(), 3u);
    EXPECT_EQ(places.pages[0].score, 2000.0f);
    EXPECT_EQ(places.pages[1].score, 0.0f);
    EXPECT_EQ(places.pages[2].score, static_cast<float>(linkscore::kMaxScore));
}

TEST(VisitedPages, AStoreWithoutTheHiddenColumnHidesNone) {
    const std::string schema[] = {
        "CREATE TABLE urls(id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, visit_count INTEGER, "
        "typed_count INTEGER, last_visit_time INTEGER, hidden_not INTEGER);",
        "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, visit_count INTEGER, "
        "frecency INTEGER, hidden_not INTEGER);"};
    for (TFamily family : kFamilies) {
        SCOPED_TRACE(Name(family));
        const std::string& tables = schema[family == TFamily::Chromium ? 0 : 1];
        const std::string table = family == TFamily::Chromium ? "urls" : "moz_places";
        const std::string path = WriteStore(family, {}, "INSERT INTO " + table + " (url, title, visit_count, hidden_not) "
                                                    "VALUES ('https://a.example/', 'A', 1, 1);", tables);
        const TRead r = ReadStore(family, path);
        ASSERT_TRUE(r.read);
        ASSERT_EQ(r.pages.size(), 1u);
        EXPECT_EQ(r.pages[0].address, "https://a.example/");
    }
}

// Each would run for seconds or for ever, or fill the memory, if its statement ran.
TEST(VisitedPages, StoresNotThereInPlainFormAreRefusedBeforeAStatementRuns) {
    const std::vector<TRow> rows = {{"A", "https://a.example/"}};
    struct Case { const char* what; std::function<std::string(TFamily, const std::string& table)> write; } cases[] = {
        {"a view", [&](TFamily f, const std::string& table) {
             return WriteStore(f, {}, "", "CREATE VIEW " + table + " AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                      "SELECT i + 1 FROM n) SELECT 'x' AS title, 'https://a.example/' || i AS url, "
                                      "1 AS visit_count, 0 AS typed_count, 1 AS last_visit_time, 1 AS frecency, 0 AS hidden FROM n;");
         }},
        {"a generated title", [&](TFamily f, const std::string& table) {
             // Added after the rows, as a browser's update adds a column: an insert would compute it.
             return WriteStore(f, rows, "ALTER TABLE " + table + " RENAME COLUMN title TO old_title; ALTER TABLE " + table +
                                        " ADD COLUMN title AS (printf('%.*c', 1000000000, 'x'));");
         }},
        {"a generated hidden", [&](TFamily f, const std::string& table) {
             return WriteStore(f, rows, "ALTER TABLE " + table + " RENAME COLUMN hidden TO old_hidden; ALTER TABLE " + table +
                                        " ADD COLUMN hidden AS (length(printf('%.*c', 1000000000, 'x')) = 0);");
         }},
        {"a missing column", [&](TFamily f, const std::string& table) {
             return WriteStore(f, rows, "DROP INDEX IF EXISTS moz_places_frecencyindex; ALTER TABLE " + table + " DROP COLUMN " +
                                        (f == TFamily::Chromium ? "typed_count" : "frecency") + ";");
         }},
        {"no table", [&](TFamily f, const std::string& table) {
             return WriteStore(f, {}, "DROP TABLE " + table + ";");
         }},
    };
    for (TFamily family : kFamilies) {
        const std::string table = family == TFamily::Chromium ? "urls" : "moz_places";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(Name(family)) + ": " + c.what);
            const TRead r = ReadStore(family, c.write(family, table));
            EXPECT_FALSE(r.read);
            EXPECT_TRUE(r.pages.empty());
        }
    }
}

TEST(VisitedPages, ADamagedStoreOrAStopGivesNone) {
    std::vector<TRow> rows;
    // Titles of a kilobyte: the table's leaves are most of the file's pages.
    for (int i = 0; i < 2000; ++i) rows.push_back({std::string(1000, 'T'), "https://p" + std::to_string(i) + ".example/"});
    for (TFamily family : kFamilies) {
        SCOPED_TRACE(Name(family));
        const std::string path = WriteStore(family, rows);
        const std::string table = family == TFamily::Chromium ? "urls" : "moz_places";
        EXPECT_EQ(ReadStore(family, path).pages.size(), rows.size());
        const std::atomic<bool> stop{true};
        const TRead stopped = ReadStore(family, path, {}, &stop);
        EXPECT_FALSE(stopped.read);
        EXPECT_TRUE(stopped.pages.empty());
        // A leaf of the table half-way through its rows: the read fails part-way.
        damagetest::GarblePage(path, static_cast<int>(testenv::ReadFile(path).size() / 4096 / 2));
        const TRead damaged = ReadStore(family, path);
        EXPECT_FALSE(damaged.read);
        EXPECT_TRUE(damaged.pages.empty());
    }
}

}  // namespace

// The read-only SQLite connection against hostile files: what the schema may not make it run,
// the bounds on what one statement may build, the kinds of tables and columns it accepts, and
// a stop between two steps of a statement. (A generated column is refused before it is read:
// printf of a billion characters, though cut at the bound, still takes seconds of work.)
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <string>

#include "TestEnv.h"
#include "bookmarks/SqliteDatabase.h"

namespace {

// A database file made in a test folder with 'sql' run on it.
std::string MakeDatabase(const std::string& sql) {
    const std::string path = testenv::Join(testenv::TempDir(), "store.sqlite");
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    return path;
}

const char kSchema[] =
    "CREATE TABLE plain (id INTEGER PRIMARY KEY, title TEXT, n INTEGER);"
    "INSERT INTO plain VALUES (1, 'a', 1), (2, 'b', 2);"
    // Added after the row, as a browser's update would add it: an insert would compute it.
    "CREATE TABLE computed (id INTEGER PRIMARY KEY, twice INTEGER GENERATED ALWAYS AS (id * 2) STORED);"
    "INSERT INTO computed (id) VALUES (1);"
    "ALTER TABLE computed ADD COLUMN title AS (printf('%.*c', 1000000000, 'x'));"
    "CREATE VIEW endless AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i AS id FROM n;"
    "CREATE TRIGGER t AFTER INSERT ON plain BEGIN SELECT 1; END;";

TEST(SqliteDatabase, TablesAndColumnsOfThePlainKindOnly) {
    TSqliteDatabase db;
    ASSERT_TRUE(db.OpenReadOnly(MakeDatabase(kSchema)));
    EXPECT_TRUE(db.HasTable("plain"));
    EXPECT_TRUE(db.HasTable("computed"));
    EXPECT_FALSE(db.HasTable("endless")) << "a view";
    EXPECT_FALSE(db.HasTable("missing"));
    EXPECT_FALSE(db.HasTable("sqlite_master"));
    struct Case { const char* table; std::initializer_list<const char*> columns; bool plain; } cases[] = {
        {"plain", {"id", "title", "n"}, true},
        {"plain", {"ID", "Title"}, true},
        {"plain", {"id", "nothing"}, false},
        {"computed", {"id"}, true},
        {"computed", {"id", "title"}, false},   // generated, computed at every read
        {"computed", {"twice"}, false},         // generated, stored
        {"endless", {"id"}, false},
        {"missing", {"id"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + *c.columns.begin());
        EXPECT_EQ(db.PlainColumns(c.table, c.columns), c.plain);
    }
    EXPECT_TRUE(db.HasColumn("computed", "title")) << "there, of another kind";
    EXPECT_FALSE(db.HasColumn("computed", "nothing"));
}

TEST(SqliteDatabase, WhatNoStatementMayDoOrBuild) {
    TSqliteDatabase db;
    ASSERT_TRUE(db.OpenReadOnly(MakeDatabase(kSchema)));
    const char* refused[] = {
        "SELECT length(zeroblob(1000000000))",            // a billion bytes, past the bound
        "SELECT replace(printf('%.*c', 10000000, 'x'), 'x', 'xxxxxxxxxx')",
        "SELECT count(*) FROM endless",                   // views are off
        "SELECT load_extension('x')",
        "ATTACH DATABASE 'other.sqlite' AS other",
        "INSERT INTO plain VALUES (3, 'c', 3)",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        sqlite3_memory_highwater(1);
        TSqliteQuery query(db, sql);
        EXPECT_FALSE(query.Next());
        EXPECT_TRUE(query.Failed());
        // The bound is one value of 16 MiB; nothing near the billion asked for was taken.
        EXPECT_LT(sqlite3_memory_highwater(0), 4 * TSqliteDatabase::kMaxValueBytes);
    }
    TSqliteQuery fine(db, "SELECT title FROM plain ORDER BY id");
    ASSERT_TRUE(fine.Next());
    EXPECT_EQ(fine.Text(0), "a");
}

TEST(SqliteDatabase, AStopEndsAStatementBetweenSteps) {
    const std::string path = MakeDatabase("CREATE TABLE t (x INTEGER);");
    std::atomic<bool> stop{false};
    TSqliteDatabase db;
    db.StopWhen(&stop);
    ASSERT_TRUE(db.OpenReadOnly(path));
    // Sets the flag at the thousandth row of a query of a million.
    const auto trip = [](sqlite3_context* context, int, sqlite3_value** values) {
        if (sqlite3_value_int(values[0]) == 1000) static_cast<std::atomic<bool>*>(sqlite3_user_data(context))->store(true);
        sqlite3_result_int(context, sqlite3_value_int(values[0]));
    };
    ASSERT_EQ(sqlite3_create_function(db.Handle(), "trip", 1, SQLITE_UTF8, &stop, trip, nullptr, nullptr), SQLITE_OK);
    TSqliteQuery rows(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 1000000) "
                          "SELECT trip(i) FROM n");
    int count = 0;
    while (rows.Next()) ++count;
    EXPECT_TRUE(rows.Failed());
    EXPECT_GE(count, 999);
    EXPECT_LT(count, 100000);
}

}  // namespace

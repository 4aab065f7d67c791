// SQLite files damaged in a test the way a disk or a half-finished copy damages them: one page
// overwritten with bytes that no page holds.
#pragma once
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "TestEnv.h"

namespace damagetest {

// The root page (from 1) of the table or index 'name' of the database at 'path'.
inline int RootPage(const std::string& path, const std::string& name) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    int page = 0;
    if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) page = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_GT(page, 0) << name;
    return page;
}

// Overwrites page 'page' (from 1) of the file with 0xA5 bytes.
inline void GarblePage(const std::string& path, int page, size_t pageSize = 4096) {
    std::string data = testenv::ReadFile(path);
    const size_t at = static_cast<size_t>(page - 1) * pageSize;
    ASSERT_LE(at + pageSize, data.size());
    data.replace(at, pageSize, std::string(pageSize, '\xA5'));
    testenv::WriteFile(path, data);
}

// Garbles the root page of table 'name'.
inline void GarbleTable(const std::string& path, const std::string& name) { GarblePage(path, RootPage(path, name)); }

}  // namespace damagetest

// The read-only SQLite connection and statements used by the readers of today's browsers.
#include "bookmarks/SqliteDatabase.h"

#include <sqlite3.h>

TSqliteDatabase::~TSqliteDatabase() { Close(); }

bool TSqliteDatabase::OpenReadOnly(const std::string& path) {
    Close();
    // No URI parsing: a file name is only a file name.
    if (sqlite3_open_v2(path.c_str(), &FDb, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    // The header is checked only at the first read; read it now so a non-database fails here.
    TSqliteQuery probe(*this, "SELECT count(*) FROM sqlite_master");
    if (!probe.Prepared() || !probe.Next()) {
        Close();
        return false;
    }
    return true;
}

void TSqliteDatabase::Close() {
    if (FDb) sqlite3_close_v2(FDb);
    FDb = nullptr;
}

bool TSqliteDatabase::HasTable(const std::string& name) {
    if (!FDb) return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(FDb, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1,
                           &stmt, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

bool TSqliteDatabase::HasColumn(const std::string& table, const std::string& column) {
    if (!FDb) return false;
    // Column metadata needs a compile option; the table's statement tells the same.
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT * FROM \"" + table + "\" LIMIT 0";
    if (table.find('"') != std::string::npos ||
        sqlite3_prepare_v2(FDb, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    bool found = false;
    for (int i = 0; i < sqlite3_column_count(stmt) && !found; ++i)
        found = sqlite3_stricmp(sqlite3_column_name(stmt, i), column.c_str()) == 0;
    sqlite3_finalize(stmt);
    return found;
}

TSqliteQuery::TSqliteQuery(TSqliteDatabase& db, const char* sql) {
    if (!db.Handle() || sqlite3_prepare_v2(db.Handle(), sql, -1, &FStmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(FStmt);
        FStmt = nullptr;
        FFailed = true;
    }
}

TSqliteQuery::~TSqliteQuery() { sqlite3_finalize(FStmt); }

bool TSqliteQuery::Next() {
    if (!FStmt || FFailed) return false;
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) FFailed = true;
    return false;
}

std::int64_t TSqliteQuery::Int(int column) const { return sqlite3_column_int64(FStmt, column); }

bool TSqliteQuery::IsNull(int column) const { return sqlite3_column_type(FStmt, column) == SQLITE_NULL; }

std::string_view TSqliteQuery::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, column));
    if (!text) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(FStmt, column))};
}

std::string_view TSqliteQuery::Blob(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(FStmt, column));
    if (!data) return {};
    return {data, static_cast<size_t>(sqlite3_column_bytes(FStmt, column))};
}

void TSqliteQuery::Bind(int index, std::int64_t value) {
    if (FStmt) sqlite3_bind_int64(FStmt, index, value);
}

void TSqliteQuery::Reset() {
    if (!FStmt) return;
    sqlite3_reset(FStmt);
    FFailed = false;
}

bool TSqliteDatabase::OpenReadOnlyImage(std::string_view image) {
    Close();
    if (sqlite3_open_v2(":memory:", &FDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    // Read-only and not freed by SQLite: the bytes stay the caller's and are never written.
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<char*>(image.data()));
    const auto size = static_cast<sqlite3_int64>(image.size());
    if (sqlite3_deserialize(FDb, "main", bytes, size, size, SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        Close();
        return false;
    }
    TSqliteQuery probe(*this, "SELECT count(*) FROM sqlite_master");
    if (!probe.Prepared() || !probe.Next()) {
        Close();
        return false;
    }
    return true;
}

// A database file opened read-only through SQLite, and its statements. Nothing here writes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One read-only connection; closed by the destructor. Never waits for a lock: a busy database
// fails at once.
class TSqliteDatabase {
public:
    TSqliteDatabase() = default;
    ~TSqliteDatabase();
    TSqliteDatabase(const TSqliteDatabase&) = delete;
    TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;

    // False when the file is missing, not a database or cannot be read.
    bool OpenReadOnly(const std::string& path);
    // The same over a database file's bytes in memory, which must stay until Close; false
    // when they are not a database.
    bool OpenReadOnlyImage(std::string_view image);
    void Close();
    // True when a table of that name exists (false also for a file that is not a database).
    bool HasTable(const std::string& name);
    // True when the table has a column of that name.
    bool HasColumn(const std::string& table, const std::string& column);
    sqlite3* Handle() const { return FDb; }

private:
    sqlite3* FDb = nullptr;
};

// One prepared statement, stepped row by row; finalized by the destructor.
class TSqliteQuery {
public:
    TSqliteQuery(TSqliteDatabase& db, const char* sql);
    ~TSqliteQuery();
    TSqliteQuery(const TSqliteQuery&) = delete;
    TSqliteQuery& operator=(const TSqliteQuery&) = delete;

    bool Prepared() const { return FStmt != nullptr; }
    // Binds parameter 'index' (from 1) for the next run; outside text only ever enters this way.
    void Bind(int index, std::int64_t value);
    // Rewinds the statement for another run with new bindings.
    void Reset();
    // True while a row stands; false at the end and on any error (see Failed).
    bool Next();
    bool Failed() const { return FFailed; }
    std::int64_t Int(int column) const;
    bool IsNull(int column) const;
    // The column's text; empty for NULL. Valid until the next step.
    std::string_view Text(int column) const;
    // The column's bytes as stored; empty for NULL. Valid until the next step.
    std::string_view Blob(int column) const;

private:
    sqlite3_stmt* FStmt = nullptr;
    bool FFailed = false;
};

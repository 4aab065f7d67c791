// A database file opened read-only through SQLite, and its statements. Nothing here writes.
#pragma once
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One read-only connection; closed by the destructor. Never waits for a lock: a busy database
// fails at once. The file is outside input: the connection trusts nothing its schema says (no
// functions or virtual tables run from the schema, no views, no triggers, no extensions), and
// its memory is bounded whatever the file holds (a page cache of 2 MiB, no value or row over
// kMaxValueBytes, short statements).
class TSqliteDatabase {
public:
    static constexpr int kMaxValueBytes = 16 * 1024 * 1024;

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
    // From now on every statement of this connection ends with an error, between two of its
    // steps, once *flag is true. Not owned; nullptr: never.
    void StopWhen(const std::atomic<bool>* flag);
    // True when an ordinary table of that name exists: not a view, a virtual or a shadow table
    // (false also for a file that is not a database).
    bool HasTable(const std::string& name);
    // True when the table declares a column of that name, of whatever kind.
    bool HasColumn(const std::string& table, const std::string& column);
    // True when 'table' is an ordinary table and each of 'columns' is a column stored as it is:
    // not generated from other columns (whose expression would run at every read) nor hidden.
    bool PlainColumns(const std::string& table, std::initializer_list<const char*> columns);
    sqlite3* Handle() const { return FDb; }

private:
    // Applies the bounds and the distrust above to the connection just opened and reads the
    // header; closes it and returns false when that fails.
    bool Defend();
    // -1: no such column; else its "hidden" kind (0 stored, 1 hidden, 2 and 3 generated).
    int ColumnKind(const std::string& table, const std::string& column);
    sqlite3* FDb = nullptr;
    const std::atomic<bool>* FStop = nullptr;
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
    void Bind(int index, std::string_view text);
    // Rewinds the statement for another run with new bindings.
    void Reset();
    // True while a row stands; false at the end and on any error (see Failed).
    bool Next();
    // True when the statement could not be prepared or a step failed (a damaged page, memory,
    // a bound, a stop): what it gave is not all there is.
    bool Failed() const { return FFailed; }
    // True once a run stepped through a whole table rather than an index: a look-up that does
    // costs as much as the table is large.
    bool ScannedTable() const;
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

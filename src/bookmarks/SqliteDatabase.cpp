// The read-only SQLite connection and statements used by the readers of today's browsers.
#include "bookmarks/SqliteDatabase.h"

#include <sqlite3.h>

namespace {
// Statements check the stop flag this often (virtual machine steps): often enough to end within
// a fraction of a millisecond, seldom enough to cost nothing.
constexpr int kStopCheckSteps = 1000;

int StopRequested(void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load(std::memory_order_relaxed) ? 1 : 0; }
}  // namespace

TSqliteDatabase::~TSqliteDatabase() { Close(); }

bool TSqliteDatabase::OpenReadOnly(const std::string& path) {
    Close();
    // No URI parsing: a file name is only a file name.
    if (sqlite3_open_v2(path.c_str(), &FDb, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    return Defend();
}

bool TSqliteDatabase::Defend() {
    const struct { int op, value; } settings[] = {
        {SQLITE_DBCONFIG_DEFENSIVE, 1},
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
        {SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
        // A view named like an expected table could run any query at all, a recursive one too.
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
    };
    for (const auto& s : settings) {
        if (sqlite3_db_config(FDb, s.op, s.value, nullptr) != SQLITE_OK) {
            Close();
            return false;
        }
    }
    // What one statement may build: a printf of a billion characters fails at the bound instead
    // of taking the process's memory.
    const struct { int id, value; } limits[] = {
        {SQLITE_LIMIT_LENGTH, kMaxValueBytes},
        {SQLITE_LIMIT_SQL_LENGTH, 1024 * 1024},
        {SQLITE_LIMIT_COLUMN, 2000},
        {SQLITE_LIMIT_EXPR_DEPTH, 100},
        {SQLITE_LIMIT_COMPOUND_SELECT, 8},
        {SQLITE_LIMIT_VDBE_OP, 100000},
        {SQLITE_LIMIT_FUNCTION_ARG, 8},
        {SQLITE_LIMIT_ATTACHED, 0},
        {SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 256},
        {SQLITE_LIMIT_VARIABLE_NUMBER, 8},
        {SQLITE_LIMIT_TRIGGER_DEPTH, 1},
        {SQLITE_LIMIT_WORKER_THREADS, 0},
    };
    for (const auto& l : limits) sqlite3_limit(FDb, l.id, l.value);
    if (FStop) sqlite3_progress_handler(FDb, kStopCheckSteps, StopRequested, const_cast<std::atomic<bool>*>(FStop));
    // The header may ask for any cache size; a copy read once needs little. Run as the first
    // statement, it also reads the header, so a file that is not a database fails here.
    if (sqlite3_exec(FDb, "PRAGMA cache_size=-2048", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    TSqliteQuery probe(*this, "SELECT count(*) FROM sqlite_master");
    if (!probe.Next()) {
        Close();
        return false;
    }
    return true;
}

void TSqliteDatabase::Close() {
    if (FDb) sqlite3_close_v2(FDb);
    FDb = nullptr;
}

void TSqliteDatabase::StopWhen(const std::atomic<bool>* flag) {
    FStop = flag;
    if (!FDb) return;
    if (flag) sqlite3_progress_handler(FDb, kStopCheckSteps, StopRequested, const_cast<std::atomic<bool>*>(flag));
    else sqlite3_progress_handler(FDb, 0, nullptr, nullptr);
}

bool TSqliteDatabase::HasTable(const std::string& name) {
    if (!FDb) return false;
    TSqliteQuery query(*this, "SELECT type FROM pragma_table_list WHERE schema = 'main' AND name = ?1");
    query.Bind(1, name);
    return query.Next() && query.Text(0) == "table";
}

int TSqliteDatabase::ColumnKind(const std::string& table, const std::string& column) {
    if (!FDb) return -1;
    TSqliteQuery query(*this, "SELECT hidden FROM pragma_table_xinfo(?1) WHERE name = ?2 COLLATE NOCASE");
    query.Bind(1, table);
    query.Bind(2, column);
    return query.Next() ? static_cast<int>(query.Int(0)) : -1;
}

bool TSqliteDatabase::HasColumn(const std::string& table, const std::string& column) {
    return ColumnKind(table, column) >= 0;
}

bool TSqliteDatabase::PlainColumns(const std::string& table, std::initializer_list<const char*> columns) {
    if (!HasTable(table)) return false;
    for (const char* column : columns)
        if (ColumnKind(table, column) != 0) return false;
    return true;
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

bool TSqliteQuery::ScannedTable() const {
    return FStmt && sqlite3_stmt_status(FStmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0) > 0;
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

void TSqliteQuery::Bind(int index, std::string_view text) {
    if (FStmt) sqlite3_bind_text(FStmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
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
    return Defend();  // distrusted as a file is
}

// A browser's SQLite store for the benchmarks, made from the tests' schema with generated rows.
#pragma once
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

// Makes the database 'path' with the schema 'fixture' (under tests/fixtures) and 'rows' rows of
// 'insert', the k-th bound by 'bind(statement, k)'; prints its size, with 'what' the rows are.
inline void MakeStoreFile(const std::string& path, const char* fixture, const char* insert, int rows, const char* what,
                          const std::function<void(sqlite3_stmt*, int)>& bind) {
    std::ifstream schemaFile(std::string(QUORVEL_FIXTURES) + "/" + fixture);
    std::stringstream schema;
    schema << schemaFile.rdbuf();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, ("PRAGMA synchronous=OFF; BEGIN;" + schema.str()).c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, insert, -1, &row, nullptr);
    for (int k = 0; k < rows; ++k) {
        bind(row, k);
        sqlite3_step(row);
        sqlite3_reset(row);
    }
    sqlite3_finalize(row);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    std::printf("%s: %ld bytes, %d %s\n", path.substr(path.rfind('/') + 1).c_str(), std::ftell(f), rows, what);
    std::fclose(f);
}

// Icon stores made in a test: a Chromium-family "Favicons" and a Firefox "favicons.sqlite" with
// the tables and columns the readers use, filled row by row with real bound blobs.
#pragma once
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "png_writer.h"

namespace icontest {

// A solid picture of one colour, so that a test can tell which candidate was drawn.
inline std::string SolidPng(int width, int height, unsigned r, unsigned g, unsigned b) {
    return pngtest::Rgba(width, height, [=](int, int) { return std::vector<unsigned>{r, g, b, 255}; });
}

// One SQLite file opened for writing, as the browser would keep it.
class TStoreFile {
public:
    explicit TStoreFile(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &FDb), SQLITE_OK);
        Exec("PRAGMA synchronous=OFF");
    }
    ~TStoreFile() { sqlite3_close(FDb); }
    TStoreFile(const TStoreFile&) = delete;
    TStoreFile& operator=(const TStoreFile&) = delete;
    sqlite3* Handle() const { return FDb; }

    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(FDb, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
        sqlite3_free(error);
    }
    // Runs 'sql' with ?1 the text 'text', ?2 the blob 'blob' and ?3.. the numbers.
    void Row(const std::string& sql, const std::string& text, const std::string& blob,
             std::initializer_list<std::int64_t> numbers = {}) {
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(FDb, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
        sqlite3_bind_text(stmt, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(stmt, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        int index = 3;
        for (std::int64_t n : numbers) sqlite3_bind_int64(stmt, index++, n);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(FDb);
        sqlite3_finalize(stmt);
    }

private:
    sqlite3* FDb = nullptr;
};

// A Chromium-family "Favicons" store.
class TFavicons : public TStoreFile {
public:
    explicit TFavicons(const std::string& path) : TStoreFile(path) {
        Exec("CREATE TABLE meta (key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);"
             "CREATE TABLE favicons (id INTEGER PRIMARY KEY, url LONGVARCHAR NOT NULL, icon_type INTEGER DEFAULT 1);"
             "CREATE TABLE favicon_bitmaps (id INTEGER PRIMARY KEY, icon_id INTEGER NOT NULL, last_updated INTEGER "
             "DEFAULT 0, image_data BLOB, width INTEGER DEFAULT 0, height INTEGER DEFAULT 0);"
             "CREATE TABLE icon_mapping (id INTEGER PRIMARY KEY, page_url LONGVARCHAR NOT NULL, icon_id INTEGER);");
    }
    // An icon with the next number; returns it.
    std::int64_t Icon(const std::string& url = "https://site/favicon.ico") {
        Row("INSERT INTO favicons (id, url) VALUES (?3, ?1)", url, "", {++FIcons});
        return FIcons;
    }
    void Bitmap(std::int64_t icon, const std::string& data, int width, int height) {
        Row("INSERT INTO favicon_bitmaps (icon_id, image_data, width, height) VALUES (?3, ?2, ?4, ?5)", "", data,
            {icon, width, height});
    }
    void Map(const std::string& page, std::int64_t icon) {
        Row("INSERT INTO icon_mapping (page_url, icon_id) VALUES (?1, ?3)", page, "", {icon});
    }

private:
    std::int64_t FIcons = 0;
};

// A Firefox "favicons.sqlite" store.
class TFirefoxIcons : public TStoreFile {
public:
    explicit TFirefoxIcons(const std::string& path) : TStoreFile(path) {
        Exec("CREATE TABLE moz_icons (id INTEGER PRIMARY KEY, icon_url TEXT NOT NULL, width INTEGER NOT NULL "
             "DEFAULT 0, root INTEGER NOT NULL DEFAULT 0, data BLOB);"
             "CREATE TABLE moz_pages_w_icons (id INTEGER PRIMARY KEY, page_url TEXT NOT NULL UNIQUE);"
             "CREATE TABLE moz_icons_to_pages (page_id INTEGER NOT NULL, icon_id INTEGER NOT NULL, "
             "PRIMARY KEY (page_id, icon_id)) WITHOUT ROWID;");
    }
    // An icon row; returns its id.
    std::int64_t Icon(const std::string& url, const std::string& data, int width, bool root = false) {
        Row("INSERT INTO moz_icons (id, icon_url, width, root, data) VALUES (?3, ?1, ?4, ?5, ?2)", url, data,
            {++FIcons, width, root ? 1 : 0});
        return FIcons;
    }
    // Links the page 'url' (made on first use) to 'icon'.
    void Link(const std::string& url, std::int64_t icon) {
        Row("INSERT OR IGNORE INTO moz_pages_w_icons (page_url) VALUES (?1)", url, "");
        Row("INSERT INTO moz_icons_to_pages SELECT id, ?3 FROM moz_pages_w_icons WHERE page_url = ?1", url, "", {icon});
    }

private:
    std::int64_t FIcons = 0;
};

// A Chromium-family "Bookmarks" text whose bookmark bar holds one link per address.
inline std::string BookmarksText(const std::vector<std::string>& urls) {
    std::string children;
    for (const std::string& url : urls)
        children += std::string(children.empty() ? "" : ",") + R"({"name":"L","type":"url","url":")" + url + "\"}";
    return R"({"roots":{"bookmark_bar":{"name":"Bar","type":"folder","children":[)" + children + "]}}}";
}

// A Firefox "places.sqlite" whose toolbar holds one link per address.
inline void WritePlaces(const std::string& path, const std::vector<std::string>& urls) {
    TStoreFile places(path);
    places.Exec("CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR);"
                "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,"
                " position INTEGER, title LONGVARCHAR, guid TEXT);"
                "INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 'root________'),"
                " (2, 2, NULL, 1, 0, 'toolbar', 'toolbar_____');");
    for (size_t i = 0; i < urls.size(); ++i) {
        const auto id = static_cast<std::int64_t>(10 + i);
        places.Row("INSERT INTO moz_places VALUES (?3, ?1)", urls[i], "", {id});
        places.Row("INSERT INTO moz_bookmarks VALUES (?3, 1, ?3, 2, ?3, 'L', 'g' || ?3)", "", "", {id});
    }
}

}  // namespace icontest

// The visited pages of Chromium's "History" and Firefox's "places.sqlite": one query each over
// the table of pages, every row checked as a bookmark's link is.
#include "bookmarks/VisitedPages.h"

#include <algorithm>
#include <initializer_list>
#include <new>
#include <string_view>

#include "bookmarks/LinkScores.h"
#include "bookmarks/Picks.h"
#include "bookmarks/ReadOptions.h"
#include "bookmarks/SqliteDatabase.h"
#include "bookmarks/TextDecoding.h"
#include "bookmarks/TreeBuilder.h"
#include "bookmarks/WebAddress.h"

namespace {
// What the two stores have in common: the table, and its columns read besides title and url.
struct TPagesTable {
    const char* table;
    std::initializer_list<const char*> columns;  // read in this order after title and url
};

// The rows of 'table' that are visited pages, their title and url first; "" when its columns
// are not all there in plain form.
std::string PagesQuery(TSqliteDatabase& db, const TPagesTable& t) {
    if (!db.PlainColumns(t.table, {"title", "url", "visit_count"}) || !db.PlainColumns(t.table, t.columns)) return {};
    const bool hasHidden = db.HasColumn(t.table, "hidden");
    if (hasHidden && !db.PlainColumns(t.table, {"hidden"})) return {};
    std::string sql = "SELECT title, url";
    for (const char* column : t.columns) sql.append(", ").append(column);
    sql.append(" FROM ").append(t.table).append(" NOT INDEXED WHERE visit_count > 0");
    if (hasHidden) sql.append(" AND hidden = 0");
    return sql;
}

// The page of a row, unless its address or title rules it out.
bool MakePage(std::string_view title, std::string_view url, const std::vector<std::string>& exclude,
              TVisitedPage& page) {
    if (url.size() > TPicks::kMaxAddressBytes) return false;
    // Most addresses and titles are ASCII, or the process's text is UTF-8: no copy of them.
    std::string convertedAddress, convertedTitle;
    const std::string_view address = ToProcessText(url, TextEncoding::Utf8, convertedAddress);
    if (!IsWebAddress(address) || HasControlCharacter(address)) return false;
    const std::string_view text = ToProcessText(title, TextEncoding::Utf8, convertedTitle);
    if (!PassesExcludeTerms(exclude, text) || !PassesExcludeTerms(exclude, address)) return false;
    page.title = TTreeBuilder::ShortenCaption(text);
    page.address.assign(address);
    return true;
}

// Every row of the query that is a page, scored by 'score' (of the statement, its columns
// after title and url).
template <class Score>
bool ReadPages(TSqliteDatabase& db, const TPagesTable& table, const std::vector<std::string>& exclude,
               std::vector<TVisitedPage>& pages, const std::atomic<bool>* stop, Score score) {
    pages.clear();
    try {
        const std::string sql = PagesQuery(db, table);
        if (sql.empty()) return false;
        {
            // The table's rows bound the pages: one reserve, and the file's own size bounds it.
            // Counted in the table itself: a damaged index may hold fewer.
            TSqliteQuery count(db, (std::string("SELECT count(*) FROM ") + table.table + " NOT INDEXED").c_str());
            if (!count.Next()) return false;
            pages.reserve(static_cast<std::size_t>(std::min<std::int64_t>(
                std::max<std::int64_t>(count.Int(0), 0), static_cast<std::int64_t>(visitedpages::kMaxPages))));
        }
        TSqliteQuery rows(db, sql.c_str());
        std::size_t textBytes = 0;
        TVisitedPage page;
        while (pages.size() < visitedpages::kMaxPages && textBytes < visitedpages::kMaxTextBytes) {
            if (stop && stop->load(std::memory_order_relaxed)) {
                pages.clear();
                return false;
            }
            if (!rows.Next()) break;
            if (!MakePage(rows.Text(0), rows.Text(1), exclude, page)) continue;
            page.score = static_cast<float>(score(rows));
            textBytes += page.title.size() + page.address.size();
            pages.push_back(std::move(page));
        }
        if (!rows.Failed()) return true;
    } catch (const std::bad_alloc&) {
        // A store too large for the memory left is one that cannot be read now.
    }
    pages.clear();
    return false;
}
}  // namespace

namespace chromium {
bool ReadVisitedPages(TSqliteDatabase& db, std::int64_t now, const std::vector<std::string>& exclude,
                      std::vector<TVisitedPage>& pages, const std::atomic<bool>* stop) {
    return ReadPages(db, {"urls", {"visit_count", "typed_count", "last_visit_time"}}, exclude, pages, stop,
                     [now](const TSqliteQuery& row) { return linkscore::FromChromium(row.Int(2), row.Int(3), row.Int(4), now); });
}
}  // namespace chromium

namespace firefox {
bool ReadVisitedPages(TSqliteDatabase& db, const std::vector<std::string>& exclude,
                      std::vector<TVisitedPage>& pages, const std::atomic<bool>* stop) {
    return ReadPages(db, {"moz_places", {"frecency"}}, exclude, pages, stop,
                     [](const TSqliteQuery& row) { return linkscore::FromFirefox(row.Int(2)); });
}
}  // namespace firefox

// The visited pages of a History and a places.sqlite of 1,000,000 pages each: the readers, from
// the open to the last page, against the sqlite3 shell running the readers' query on the file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bookmarks/LinkScores.h"
#include "bookmarks/SqliteDatabase.h"
#include "bookmarks/VisitedPages.h"
#include "store_file.h"

std::string BenchTempDir();  // netscape_bench.cpp

namespace {
constexpr int kPages = 1000000;
const std::int64_t kNow = linkscore::ChromiumTime(1735000000);

const char kHistoryQuery[] = "SELECT title, url, visit_count, typed_count, last_visit_time FROM urls NOT INDEXED "
                             "WHERE visit_count > 0 AND hidden = 0";
const char kPlacesQuery[] = "SELECT title, url, frecency FROM moz_places NOT INDEXED WHERE visit_count > 0 AND hidden = 0";

// A store of the tests' schema 'fixture' with kPages visited pages, in the order they were first
// visited: addresses of some 60 to 90 bytes, a title in ten longer than a caption, some not ASCII.
std::string MakeStore(const char* name, const char* fixture, const char* insert) {
    const std::string path = BenchTempDir() + "/" + name;
    MakeStoreFile(path, fixture, insert, kPages, "pages", [](sqlite3_stmt* row, int k) {
        const int n = static_cast<int>((static_cast<long long>(k) * 7919) % kPages);
        const std::string url = "https://www.site" + std::to_string(n % 20000) + ".example.com/articles/" +
                                std::to_string(n) + (n % 3 ? "/index.html" : "?utm_source=feed&id=" + std::to_string(n));
        std::string title = "Article " + std::to_string(n) + (n % 10 ? " of a site" : " of a site whose pages have long titles, as news sites do");
        if (n % 7 == 0) title += " \xE2\x80\x94 caf\xC3\xA9";
        sqlite3_bind_text(row, 1, title.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 2, url.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(row, 3, 1 + n % 50);
        sqlite3_bind_int(row, 4, n % 7);
        sqlite3_bind_int64(row, 5, kNow - static_cast<std::int64_t>(n % 400) * 24 * 3600 * 1000000LL);
    });
    return path;
}

const std::string& History() {
    static const std::string path = MakeStore("History", "chromium/history.sql",
        "INSERT INTO urls (title, url, visit_count, typed_count, last_visit_time) VALUES (?1, ?2, ?3, ?4, ?5)");
    return path;
}
const std::string& Places() {
    static const std::string path = MakeStore("places.sqlite", "firefox/places.sql",
        "INSERT INTO moz_places (title, url, visit_count, frecency, last_visit_date) VALUES (?1, ?2, ?3, ?4 * 100, ?5)");
    return path;
}

// Open, read every page; the pages are freed outside the time.
template <class Read>
void ReadPages(benchmark::State& state, const std::string& path, Read read) {
    std::size_t pages = 0;
    for (auto _ : state) {
        std::vector<TVisitedPage> read_;
        {
            TSqliteDatabase db;
            if (!db.OpenReadOnly(path) || !read(db, read_)) state.SkipWithError("not read");
        }
        pages = read_.size();
        state.PauseTiming();
        read_ = {};
        state.ResumeTiming();
    }
    if (pages != static_cast<std::size_t>(kPages)) state.SkipWithError("not every page read");
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
}

void HistoryRead(benchmark::State& state) {
    ReadPages(state, History(), [](TSqliteDatabase& db, std::vector<TVisitedPage>& pages) {
        return chromium::ReadVisitedPages(db, kNow, {}, pages);
    });
}
void PlacesRead(benchmark::State& state) {
    ReadPages(state, Places(), [](TSqliteDatabase& db, std::vector<TVisitedPage>& pages) {
        return firefox::ReadVisitedPages(db, {}, pages);
    });
}

// The shell's output goes to a file, as the other shell yardsticks' does.
void Shell(benchmark::State& state, const std::string& path, const char* query) {
    const std::string command = "sqlite3 -readonly '" + path + "' \"" + query + "\" > '" + BenchTempDir() + "/shell.out'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("sqlite3 failed");
}
void HistoryShell(benchmark::State& state) { Shell(state, History(), kHistoryQuery); }
void PlacesShell(benchmark::State& state) { Shell(state, Places(), kPlacesQuery); }

BENCHMARK(HistoryRead)->Name("Ratio/History 1,000,000/read the visited pages")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(HistoryShell)->Name("Ratio/History 1,000,000/yardstick: sqlite3 shell, same query")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(PlacesRead)->Name("Ratio/places 1,000,000/read the visited pages")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(PlacesShell)->Name("Ratio/places 1,000,000/yardstick: sqlite3 shell, same query")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
}  // namespace

// Chromium "Bookmarks" and Firefox places.sqlite benchmarks: the readers into the bookmark tree,
// against the JSON library's bare parse of the same file and the sqlite3 shell running the
// reader's query; and Firefox's profile list with a large profile group.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/Bookmarks.h"
#include "bookmarks/FirefoxProfileList.h"
#include "framework/Controls.h"
#include "bookmarks/GivenInputs.h"
#include "platform/platform.h"
#include "reader_step.h"

std::string BenchTempDir();  // netscape_bench.cpp

namespace {
const char kQuery[] = "SELECT b.id, b.type, b.parent, b.position, b.title, p.url, b.guid FROM moz_bookmarks b "
                      "LEFT JOIN moz_places p ON p.id = b.fk ORDER BY b.parent, b.position, b.id";
}  // namespace

// 100,000 links in 5,000 folders (50 top folders of 100), in Chrome's own layout: about 20 MB.
// The local application-data folder that holds it; find_index_bench.cpp and site_icons_bench.cpp
// read it too. Link k's address is https://www.site<k>.example.com/page<k>.html.
const std::string& ChromeProfile() {
    static std::string local = [] {
        const std::string base = BenchTempDir() + "/Local";
        std::system(("mkdir -p '" + base + "/Google/Chrome/User Data/Default'").c_str());
        std::string d = "{\n   \"checksum\": \"0\",\n   \"roots\": {\n      \"bookmark_bar\": {\n         \"children\": [ ";
        unsigned n = 0;
        for (int top = 0; top < 50; ++top) {
            d += std::string(top ? ", " : "") + "{\n \"children\": [ ";
            for (int f = 0; f < 100; ++f) {
                d += std::string(f ? ", " : "") + "{\n   \"children\": [ ";
                for (int i = 0; i < 20; ++i, ++n) {
                    const std::string k = std::to_string(n);
                    d += std::string(i ? ", " : "") + "{\n   \"date_added\": \"13290000000000000\",\n"
                         "   \"guid\": \"0b1c2d3e-4f50-4a6b-8c7d-" + std::string(12 - k.size(), '0') + k +
                         "\",\n   \"id\": \"" + k + "\",\n   \"name\": \"Page " + k + " of an example site\",\n"
                         "   \"type\": \"url\",\n   \"url\": \"https://www.site" + k + ".example.com/page" + k + ".html\"\n   }";
                }
                d += " ],\n   \"date_added\": \"13290000000000000\",\n   \"guid\": \"f\",\n   \"id\": \"1\",\n"
                     "   \"name\": \"Folder " + std::to_string(top * 100 + f) + "\",\n   \"type\": \"folder\"\n}";
            }
            d += " ],\n \"name\": \"Top " + std::to_string(top) + "\",\n \"type\": \"folder\"\n}";
        }
        d += " ],\n \"name\": \"Bookmarks bar\",\n \"type\": \"folder\"\n},\n"
             " \"other\": { \"children\": [  ], \"name\": \"Other bookmarks\", \"type\": \"folder\" },\n"
             " \"synced\": { \"children\": [  ], \"name\": \"Mobile bookmarks\", \"type\": \"folder\" }\n   },\n   \"version\": 1\n}\n";
        std::FILE* out = std::fopen((base + "/Google/Chrome/User Data/Default/Bookmarks").c_str(), "wb");
        std::fwrite(d.data(), 1, d.size(), out);
        std::fclose(out);
        std::printf("Bookmarks: %zu bytes, %u links\n", d.size(), n);
        return base;
    }();
    return local;
}

namespace {
// 100,000 links in 5,000 folders under the menu root, in a places.sqlite of the modern schema;
// 'tagged': each link with three of a hundred tags.
std::string MakeFirefoxProfile(bool tagged) {
    const std::string base = BenchTempDir() + (tagged ? "/RoamingTagged" : "/Roaming"), ff = base + "/Mozilla/Firefox";
    std::system(("mkdir -p '" + ff + "/Profiles/bench'").c_str());
    std::FILE* ini = std::fopen((ff + "/profiles.ini").c_str(), "wb");
    std::fputs("[Profile0]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/bench\r\n", ini);
    std::fclose(ini);
    sqlite3* db = nullptr;
    sqlite3_open((ff + "/Profiles/bench/places.sqlite").c_str(), &db);
    sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN;"
                     "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR);"
                     "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL,"
                     " parent INTEGER, position INTEGER, title LONGVARCHAR, guid TEXT UNIQUE);"
                     "CREATE INDEX moz_bookmarks_itemindex ON moz_bookmarks (fk, type);"
                     "CREATE INDEX moz_bookmarks_parentindex ON moz_bookmarks (parent, position);"
                     "INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'','root________'),(2,2,NULL,1,0,'menu','menu________'),"
                     "(3,2,NULL,1,1,'toolbar','toolbar_____'),(4,2,NULL,1,2,'tags','tags________'),"
                     "(5,2,NULL,1,3,'unfiled','unfiled_____'),(6,2,NULL,1,4,'mobile','mobile______');",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *place = nullptr, *mark = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO moz_places VALUES (?1, ?2, NULL)", -1, &place, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO moz_bookmarks VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)", -1, &mark, nullptr);
    auto row = [&](int id, int type, int fk, int parent, int pos, const std::string& title) {
        const std::string guid = "g" + std::to_string(id);
        sqlite3_bind_int(mark, 1, id);
        sqlite3_bind_int(mark, 2, type);
        if (fk) sqlite3_bind_int(mark, 3, fk); else sqlite3_bind_null(mark, 3);
        sqlite3_bind_int(mark, 4, parent);
        sqlite3_bind_int(mark, 5, pos);
        sqlite3_bind_text(mark, 6, title.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(mark, 7, guid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(mark);
        sqlite3_reset(mark);
    };
    int id = 10;
    for (int f = 0; f < 5000; ++f) {
        const int folder = id++;
        row(folder, 2, 0, 2, f, "Folder " + std::to_string(f));
        for (int i = 0; i < 20; ++i) {
            const int k = id++;
            const std::string url = "https://www.site" + std::to_string(k) + ".example.com/path/to/page.html";
            sqlite3_bind_int(place, 1, k);
            sqlite3_bind_text(place, 2, url.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(place);
            sqlite3_reset(place);
            row(k, 1, k, folder, i, "Page " + std::to_string(k) + " of an example site with a title");
        }
    }
    if (tagged) {
        const int links = id;
        for (int t = 0; t < 100; ++t) row(id + t, 2, 0, 4, t, "tag" + std::to_string(t));
        const int tags = id;
        id += 100;
        std::vector<int> positions(100);
        for (int k = 10; k < links; ++k) {
            if ((k - 10) % 21 == 0) continue;  // a folder
            for (int n = 0; n < 3; ++n) {
                const int t = (k + n) % 100;
                row(id++, 1, k, tags + t, positions[static_cast<std::size_t>(t)]++, "");
            }
        }
    }
    sqlite3_finalize(place);
    sqlite3_finalize(mark);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return base;
}
const std::string& FirefoxProfile() {
    static const std::string roaming = MakeFirefoxProfile(false);
    return roaming;
}
const std::string& TaggedFirefoxProfile() {
    static const std::string roaming = MakeFirefoxProfile(true);
    return roaming;
}

// One reader's load into a fresh tree, with the tray's settings; 'read' runs its step.
// 'folder' stands for the shell folder 'name'.
TBookmarkTree ReadBenchTree(const char* name, const std::string& folder,
                            const std::function<void(TBookmarks&, TTreeBuilder&)>& read) {
    TGivenInputs inputs;
    inputs.ShellFolders[name] = folder;
    TBookmarks bm(nullptr);
    bm.Inputs = &inputs;
    TLabel status(nullptr);
    TEdit current(nullptr);
    bm.Status = &status;
    bm.Current = &current;
    bm.MaxMenuItems = 35;
    bm.ChromiumLinkImage = 12;
    bm.FirefoxLinkImage = 13;
    TTreeBuilder builder;
    read(bm, builder);
    return builder.Take();
}
}  // namespace

// The Chrome profile of ChromeProfile(), read.
TBookmarkTree ReadChromeBenchTree() {
    return ReadBenchTree("Local AppData", ChromeProfile(), [](TBookmarks& bm, TTreeBuilder& builder) {
        BenchStep(bm, builder, &TSourceReader::ReadChromiumBookmarks);
    });
}

namespace {
// One reload of a single reader into a fresh tree; the tree is freed outside the timing.
void ReadIntoTree(benchmark::State& state, const std::function<TBookmarkTree()>& load) {
    for (auto _ : state) {
        auto tree = std::make_unique<TBookmarkTree>(load());
        state.PauseTiming();
        if (tree->Root().Count() != 1) state.SkipWithError("no top item");
        tree.reset();
        state.ResumeTiming();
    }
}

void ChromiumRead(benchmark::State& state) {
    ReadIntoTree(state, ReadChromeBenchTree);
}
BENCHMARK(ChromiumRead)->Name("Ratio/Bookmarks 20 MB/read into the tree")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

void RapidJsonParse(benchmark::State& state) {
    const std::string path = ChromeProfile() + "/Google/Chrome/User Data/Default/Bookmarks";
    for (auto _ : state) {
        std::string text;
        platform::ReadWholeFile(path, text);
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
        if (doc.HasParseError()) state.SkipWithError("parse error");
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(RapidJsonParse)->Name("Ratio/Bookmarks 20 MB/yardstick: read + RapidJSON parse")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

void FirefoxRead(benchmark::State& state) {
    ReadIntoTree(state, [] {
        return ReadBenchTree("AppData", FirefoxProfile(), [](TBookmarks& bm, TTreeBuilder& builder) {
            BenchStep(bm, builder, &TSourceReader::ReadFirefoxBookmarks);
        });
    });
}
BENCHMARK(FirefoxRead)->Name("Ratio/places 100,000/copy + read into the tree")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

void FirefoxReadTagged(benchmark::State& state) {
    ReadIntoTree(state, [] {
        return ReadBenchTree("AppData", TaggedFirefoxProfile(), [](TBookmarks& bm, TTreeBuilder& builder) {
            BenchStep(bm, builder, &TSourceReader::ReadFirefoxBookmarks);
            if (builder.Figures().Tags.Of(1, "https://www.site11.example.com/path/to/page.html").empty())
                std::abort();  // the tags were not read
        });
    });
}
BENCHMARK(FirefoxReadTagged)->Name("Ratio/places 100,000/the same, each link with three tags")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

void SqliteShell(benchmark::State& state) {
    const std::string command = "sqlite3 -readonly '" + FirefoxProfile() + "/Mozilla/Firefox/Profiles/bench/places.sqlite' \"" +
                                kQuery + "\" > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("sqlite3 failed");
}
BENCHMARK(SqliteShell)->Name("Ratio/places 100,000/yardstick: sqlite3 shell, same query")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

// A profiles.ini of 200 profiles that all name one StoreID, whose group lists 200 profiles, half
// of them the file's own: the list the start-up load makes of it, without reading any places.
void FirefoxProfileGroupList(benchmark::State& state) {
    constexpr int kProfiles = 200;
    static const std::string folder = [] {
        const std::string ff = BenchTempDir() + "/Groups/Firefox";
        std::system(("mkdir -p '" + ff + "/Profile Groups'").c_str());
        sqlite3* db = nullptr;
        sqlite3_open((ff + "/Profile Groups/grp.sqlite").c_str(), &db);
        std::string sql = "PRAGMA synchronous=OFF; BEGIN; CREATE TABLE Profiles (id INTEGER NOT NULL, path TEXT NOT NULL UNIQUE,"
                          " name TEXT NOT NULL, PRIMARY KEY(id));";
        for (int i = 0; i < kProfiles; ++i)
            sql += "INSERT INTO Profiles VALUES (" + std::to_string(i) + ", 'Profiles/p" + std::to_string(i * 2) +
                   "', 'Profile " + std::to_string(i) + "');";
        sqlite3_exec(db, (sql + "COMMIT;").c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return ff;
    }();
    std::string ini;
    for (int i = 0; i < kProfiles; ++i)
        ini += "[Profile" + std::to_string(i) + "]\r\nName=p" + std::to_string(i) + "\r\nIsRelative=1\r\nPath=Profiles/p" +
               std::to_string(i) + "\r\nStoreID=grp\r\n";
    for (auto _ : state) {
        const firefox::ProfileList list = firefox::ListProfiles(*FindSourceRow("Mozilla Firefox"), ini, folder);
        if (list.profiles.size() != kProfiles + kProfiles / 2) state.SkipWithError("not the group's profiles");
    }
}
BENCHMARK(FirefoxProfileGroupList)->Name("Firefox/profile list: 200 profiles naming one group of 200")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace

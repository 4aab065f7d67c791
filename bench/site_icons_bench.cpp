// The site icons of a Chrome profile of 100,000 links whose "Favicons" holds 20,000 distinct
// icons (a 16 and a 32 pixel bitmap each, five links per icon): the read with icons against the
// same read without, and the heap the icons add, held after the read and at its peak.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "controls/Bookmarks.h"
#include "framework/Controls.h"
#include "bookmarks/GivenInputs.h"
#include "platform/platform.h"
#include "reader_step.h"

std::string BenchTempDir();           // netscape_bench.cpp
double HeapInUse();                   // netscape_bench.cpp
const std::string& ChromeProfile();  // browser_stores_bench.cpp

namespace {
constexpr int kLinks = 100000, kIcons = 20000;

void Put32(std::string& out, unsigned long v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}
std::string Chunk(const char* type, const std::string& data) {
    std::string out;
    Put32(out, data.size());
    const std::string body = type + data;
    out += body;
    Put32(out, crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    return out;
}
// An RGBA picture of icon n: a two-colour disc on a transparent square, compressed.
std::string IconPng(int n, int side) {
    std::string raw;
    for (int y = 0; y < side; ++y) {
        raw += '\0';
        for (int x = 0; x < side; ++x) {
            const int dx = 2 * x - side + 1, dy = 2 * y - side + 1;
            const bool inside = dx * dx + dy * dy < side * side;
            raw += static_cast<char>(n & 0xff);
            raw += static_cast<char>((n >> 8) & 0xff);
            raw += static_cast<char>(x < side / 2 ? 200 : 40);
            raw += static_cast<char>(inside ? 255 : 0);
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    packed.resize(size);
    std::string ihdr;
    Put32(ihdr, static_cast<unsigned long>(side));
    Put32(ihdr, static_cast<unsigned long>(side));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", packed) + Chunk("IEND", "");
}

// The "Local AppData" folder of the profile: its Bookmarks those of the Chrome benchmark.
const std::string& IconProfile() {
    static std::string local = [] {
        const std::string base = BenchTempDir() + "/LocalIcons", profile = base + "/Google/Chrome/User Data/Default";
        std::system(("mkdir -p '" + profile + "' && cp '" + ChromeProfile() +
                     "/Google/Chrome/User Data/Default/Bookmarks' '" + profile + "/'").c_str());
        sqlite3* db = nullptr;
        sqlite3_open((profile + "/Favicons").c_str(), &db);
        sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN;"
                         "CREATE TABLE favicons (id INTEGER PRIMARY KEY, url LONGVARCHAR NOT NULL, icon_type INTEGER DEFAULT 1);"
                         "CREATE TABLE favicon_bitmaps (id INTEGER PRIMARY KEY, icon_id INTEGER NOT NULL, last_updated"
                         " INTEGER DEFAULT 0, image_data BLOB, width INTEGER DEFAULT 0, height INTEGER DEFAULT 0,"
                         " last_requested INTEGER DEFAULT 0);"
                         "CREATE TABLE icon_mapping (id INTEGER PRIMARY KEY, page_url LONGVARCHAR NOT NULL, icon_id INTEGER);"
                         "CREATE INDEX favicon_bitmaps_icon_id ON favicon_bitmaps (icon_id);"
                         "CREATE INDEX icon_mapping_page_url_idx ON icon_mapping (page_url);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt *icon = nullptr, *bitmap = nullptr, *mapping = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO favicons VALUES (?1, ?2, 1)", -1, &icon, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO favicon_bitmaps (icon_id, image_data, width, height) VALUES (?1, ?2, ?3, ?3)",
                           -1, &bitmap, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO icon_mapping (page_url, icon_id) VALUES (?1, ?2)", -1, &mapping, nullptr);
        size_t bytes = 0;
        for (int n = 1; n <= kIcons; ++n) {
            const std::string url = "https://www.site" + std::to_string(n) + ".example.com/favicon.ico";
            sqlite3_bind_int(icon, 1, n);
            sqlite3_bind_text(icon, 2, url.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(icon);
            sqlite3_reset(icon);
            for (int side : {16, 32}) {
                const std::string png = IconPng(n, side);
                bytes += png.size();
                sqlite3_bind_int(bitmap, 1, n);
                sqlite3_bind_blob(bitmap, 2, png.data(), static_cast<int>(png.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int(bitmap, 3, side);
                sqlite3_step(bitmap);
                sqlite3_reset(bitmap);
            }
        }
        for (int k = 0; k < kLinks; ++k) {
            const std::string url = "https://www.site" + std::to_string(k) + ".example.com/page" + std::to_string(k) + ".html";
            sqlite3_bind_text(mapping, 1, url.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(mapping, 2, k % kIcons + 1);
            sqlite3_step(mapping);
            sqlite3_reset(mapping);
        }
        sqlite3_finalize(icon);
        sqlite3_finalize(bitmap);
        sqlite3_finalize(mapping);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        std::printf("Favicons: %d icons, %d bitmaps, %zu bytes of PNG, %d mappings\n", kIcons, 2 * kIcons, bytes, kLinks);
        return base;
    }();
    return local;
}

// A figure of /proc/self/status in kB.
double StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::string(key).size());
    return 0;
}

// Reads the profile into a fresh tree, with or without its icons. Besides the time: the heap
// held by tree and icons after the read, and the resident peak above the start of the read.
void ReadProfile(benchmark::State& state, bool icons) {
    TGivenInputs inputs;
    inputs.ShellFolders["Local AppData"] = IconProfile();
    double held = 0, peak = 0, withIcon = 0, pictures = 0;
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto bm = std::make_unique<TBookmarks>(nullptr);
        auto builder = std::make_unique<TTreeBuilder>();
        bm->Inputs = &inputs;
        bm->MaxMenuItems = 35;
        bm->ChromiumLinkImage = 12;
        bm->ReadFavicons = icons;
        malloc_trim(0);
        const double before = HeapInUse();
        if (first) {
            std::ofstream("/proc/self/clear_refs") << "5";  // the resident peak starts afresh
        }
        const double rssBefore = StatusKb("VmRSS:");
        state.ResumeTiming();
        BenchStep(*bm, *builder, &TSourceReader::ReadChromiumBookmarks);
        state.PauseTiming();
        if (first) peak = (StatusKb("VmHWM:") - rssBefore) / 1024;
        first = false;
        held = (HeapInUse() - before) / (1024 * 1024);
        withIcon = 0;
        ForEachNode(*builder->Root, [&](const TBookmarkNode& node, int) { withIcon += node.Picture >= kSiteIconBase; });
        pictures = static_cast<double>(builder->SiteIcons().Count());
        builder.reset();
        bm.reset();
        state.ResumeTiming();
    }
    state.counters["held MB"] = held;
    state.counters["peak RSS MB"] = peak;
    state.counters["links with icon"] = withIcon;
    state.counters["icons"] = pictures;
}

void WithoutIcons(benchmark::State& state) { ReadProfile(state, false); }
BENCHMARK(WithoutIcons)->Name("Ratio/icons 100,000 links, 20,000 icons/yardstick: read without icons")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

void WithIcons(benchmark::State& state) { ReadProfile(state, true); }
BENCHMARK(WithIcons)->Name("Ratio/icons 100,000 links, 20,000 icons/read with icons")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
}  // namespace

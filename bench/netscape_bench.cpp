// Reader benchmarks, each against grep on the same file in the same run, printed as ratios.
// This file holds the Netscape bookmark file benchmark and the program's main; opera_bench.cpp
// and nsreg_bench.cpp add theirs. A benchmark named "Ratio/LABEL/grep ..." is the yardstick of
// every other "Ratio/LABEL/..." benchmark, and so is one named "Ratio/LABEL/yardstick: ...".
// Run (Release, native): build/bench/bench/reader_bench
#include <benchmark/benchmark.h>

#include "interleaved.h"
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/Bookmarks.h"
#include "framework/Controls.h"
#include "reader_step.h"

// A folder removed with its files when the program ends. Shared with the other bench files.
std::string BenchTempDir() {
    static std::string dir = [] {
        char tmpl[] = "/tmp/quorvel-bench-XXXXXX";
        std::string d = mkdtemp(tmpl);
        static std::string cleanup = d;
        std::atexit([] { std::system(("rm -rf '" + cleanup + "'").c_str()); });
        return d;
    }();
    return dir;
}

// Times a shell command (run through system()), for the grep yardsticks. Its output goes to
// a file: GNU grep writing to /dev/null stops at the first match, as with -q.
void BenchShell(benchmark::State& state, const std::string& command) {
    const std::string full = command + " > '" + BenchTempDir() + "/shell.out'";
    for (auto _ : state)
        if (std::system(full.c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
}

namespace {
// 50 MB in the shape of a Netscape bookmark file: folders of about 40 links, some nested,
// description lines, rules; CR LF line ends. False when the file cannot be written.
bool WriteNetscapeFile(const std::string& p) {
    std::string d = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<TITLE>Bookmarks for Jo</TITLE>\r\n"
                    "<H1>Bookmarks for Jo</H1>\r\n\r\n<DL><p>\r\n";
    unsigned n = 0;
    while (d.size() < 50u * 1000 * 1000) {
        const std::string f = std::to_string(n);
        d += "    <DT><H3 ADD_DATE=\"903035588\">Folder " + f + "</H3>\r\n    <DL><p>\r\n";
        for (int i = 0; i < 40; ++i, ++n) {
            const std::string k = std::to_string(n);
            d += "        <DT><A HREF=\"http://www.site" + k + ".example.com/path/to/page" + k +
                 ".html\" ADD_DATE=\"1023456789\" LAST_VISIT=\"1034567890\" LAST_MODIFIED=\"1023456789\">"
                 "Page " + k + " of an example site with a title</A>\r\n";
            if (i % 10 == 3) d += "<DD>A description of page " + k + "\r\n";
            if (i == 20) d += "        <DT><H3 FOLDED ADD_DATE=\"1\">Nested " + k + "</H3>\r\n        <DL><p>\r\n";
            if (i == 30) d += "        </DL><p>\r\n";
        }
        d += "    </DL><p>\r\n    <HR>\r\n";
    }
    d += "</DL><p>\r\n";
    std::FILE* out = std::fopen(p.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(d.data(), 1, d.size(), out) == d.size();
    return std::fclose(out) == 0 && written;
}

const std::string& NetscapeFile() {
    static std::string path = [] {
        std::string p = BenchTempDir() + "/bookmark.htm";
        WriteNetscapeFile(p);
        return p;
    }();
    return path;
}

struct Host {
    Host() {
        bookmarks.Status = &status;
        bookmarks.Current = &current;
        bookmarks.MaxMenuItems = 35;  // a 768-pixel screen
        current.OnChange = [this](TObject*) { ++changes; };
    }
    TBookmarks bookmarks{nullptr};
    TLabel status{nullptr};
    TEdit current{nullptr};
    long changes = 0;
};

}  // namespace

// Heap bytes in use, as the allocator counts them. Shared with site_icons_bench.cpp.
double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

namespace {

// Besides the benchmark's own time: the reading and the freeing each timed on their own, and
// the bytes of the tree's arena, in all and per node (heap_MiB: all the heap the read holds).
void NetscapeParse(benchmark::State& state, bool free) {
    const std::string& path = NetscapeFile();
    using Clock = std::chrono::steady_clock;
    double readSeconds = 0, freeSeconds = 0, treeBytes = 0, heapBytes = 0, items = 0;
    for (auto _ : state) {
        state.PauseTiming();  // the allocator's count walks its lists
        auto h = std::make_unique<Host>();
        const double heapBefore = HeapInUse();
        state.ResumeTiming();
        const auto start = Clock::now();
        auto builder = std::make_unique<TTreeBuilder>();
        BenchStep(h->bookmarks, *builder, [&](TSourceReader& r) {
            r.BookmarkFile.Open(path);
            r.ParseNetscapeLevel(builder->Root);
            r.BookmarkFile.Close();
        });
        const auto read = Clock::now();
        state.PauseTiming();
        treeBytes = static_cast<double>(builder->Tree().Bytes());
        heapBytes = HeapInUse() - heapBefore;
        items = static_cast<double>(readertest::CountItems(*builder->Root));
        state.counters["links"] = static_cast<double>(h->changes);
        if (free) state.ResumeTiming();
        // The freeing counts what the allocator does with the freed memory, wherever it does it
        // (a trim may come with the host's last small blocks).
        const auto freeStart = Clock::now();
        builder.reset();
        h.reset();
        const auto freed = Clock::now();
        if (!free) state.ResumeTiming();
        readSeconds += std::chrono::duration<double>(read - start).count();
        freeSeconds += std::chrono::duration<double>(freed - freeStart).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = readSeconds / n * 1e3;
    state.counters["free_ms"] = freeSeconds / n * 1e3;
    state.counters["free/read"] = freeSeconds / readSeconds;
    state.counters["tree_MiB"] = treeBytes / (1024 * 1024);
    state.counters["heap_MiB"] = heapBytes / (1024 * 1024);
    state.counters["bytes/item"] = treeBytes / items;
}
BENCHMARK_CAPTURE(NetscapeParse, parse, false)->Name("Ratio/netscape 50 MB/parse")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(NetscapeParse, parse_free, true)->Name("Ratio/netscape 50 MB/parse + free")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
void GrepHref(benchmark::State& state) { BenchShell(state, "grep -c HREF " + NetscapeFile()); }
BENCHMARK(GrepHref)->Name("Ratio/netscape 50 MB/grep -c HREF")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

// Keeps the mean real time of every benchmark and prints the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With repetitions the median of them counts (an aggregate's time is already per
    // iteration), otherwise the mean of the iterations.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations <= 0) continue;
            const double s = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                seconds[r.run_name.function_name] = s;
            else if (r.run_type == Run::RT_Iteration && !seconds.count(r.run_name.function_name))
                seconds[r.run_name.function_name] = s;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    static bool IsYardstick(const std::string& name) {
        return name.find("/grep") != std::string::npos || name.find("/yardstick") != std::string::npos;
    }
    void PrintRatios() const {
        std::map<std::string, std::pair<std::string, double>> yardstick;  // label -> grep run
        // "Ratio/LABEL/WHAT/min_time:2.000/real_time": the options after WHAT are dropped.
        auto base = [](std::string name) {
            const size_t opt = name.find("/min_time");
            return opt == std::string::npos ? name : name.substr(0, opt);
        };
        auto label = [](const std::string& name) {
            const size_t a = name.find('/'), b = name.find('/', a + 1);
            return (name.rfind("Ratio/", 0) == 0 && b != std::string::npos)
                       ? name.substr(a + 1, b - a - 1) : std::string();
        };
        std::map<std::string, double> runs;
        for (const auto& [name, s] : seconds) runs[base(name)] = s;
        for (const auto& [name, s] : runs)
            if (!label(name).empty() && IsYardstick(name))
                yardstick[label(name)] = {name.substr(name.rfind('/') + 1), s};
        std::printf("\nRatios to the yardstick (grep, the bare parse, the sqlite3 shell) on the same file, same run:\n");
        for (const auto& [name, s] : runs) {
            const std::string l = label(name);
            if (l.empty() || IsYardstick(name) || !yardstick.count(l)) continue;
            const auto& [what, g] = yardstick.at(l);
            std::printf("  %-20s %-14s %8.1f ms   vs  %-26s %7.1f ms   = %.2fx\n", l.c_str(),
                        name.substr(name.rfind('/') + 1).c_str(), s * 1e3, what.c_str(), g * 1e3, s / g);
        }
    }
    std::map<std::string, double> seconds;
};
}  // namespace

int main(int argc, char** argv) {
    // "--write-netscape-file=PATH" only writes the Netscape benchmark file, for measuring
    // whole processes on it (bench/dump_peak.sh).
    const std::string writeFile = "--write-netscape-file=";
    if (argc == 2 && std::string(argv[1]).rfind(writeFile, 0) == 0)
        return WriteNetscapeFile(argv[1] + writeFile.size()) ? 0 : 1;
    RatioReporter reporter;
    if (!RunInterleaved(argc, argv, reporter)) return 1;
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

// The browsers' figures: reading a 100,000-link Chrome profile with a "History" of 300,000 pages
// against the same profile without one, and the time until its scores have come after the read
// (time, and peak memory each in a process of its own), and each keystroke's matching and
// ordering when every link has a score and picks.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controls/Bookmarks.h"
#include "bookmarks/FindIndex.h"
#include "bookmarks/LinkScores.h"
#include "bookmarks/Picks.h"
#include "framework/Controls.h"
#include "bookmarks/GivenInputs.h"
#include "platform/gui.h"
#include "reader_step.h"
#include "store_file.h"

std::string BenchTempDir();              // netscape_bench.cpp
const std::string& ChromeProfile();      // browser_stores_bench.cpp
TBookmarkTree ReadChromeBenchTree();

namespace {
constexpr int kLinks = 100000, kPages = 300000;

// ChromeProfile()'s "Bookmarks" beside a "History" of the schema of tests/fixtures/chromium:
// every bookmarked address visited (the first 100,000 pages), and 200,000 other pages.
const std::string& ChromeProfileWithHistory() {
    static std::string local = [] {
        const std::string base = BenchTempDir() + "/LocalHistory", profile = base + "/Google/Chrome/User Data/Default";
        std::system(("mkdir -p '" + profile + "' && cp '" + ChromeProfile() + "/Google/Chrome/User Data/Default/Bookmarks' '" +
                     profile + "/'").c_str());
        const std::int64_t now = linkscore::ChromiumTime(1735000000);
        MakeStoreFile(profile + "/History", "chromium/history.sql",
                      "INSERT INTO urls (url, title, visit_count, typed_count, last_visit_time) VALUES (?1, ?2, ?3, ?4, ?5)",
                      kPages, "pages", [&](sqlite3_stmt* row, int k) {
            // The pages in the order they were first visited, not in address order.
            const int n = static_cast<int>((static_cast<long long>(k) * 7919) % kPages);
            const std::string url = n < kLinks ? "https://www.site" + std::to_string(n) + ".example.com/page" + std::to_string(n) + ".html"
                                               : "https://other" + std::to_string(n) + ".example.org/a/longer/path?query=" + std::to_string(n);
            const std::string title = "Page " + std::to_string(n) + " of a site somewhere";
            sqlite3_bind_text(row, 1, url.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(row, 2, title.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(row, 3, 1 + n % 50);
            sqlite3_bind_int(row, 4, n % 7);
            sqlite3_bind_int64(row, 5, now - static_cast<std::int64_t>(n % 400) * 24 * 3600 * 1000000LL);
        });
        return base;
    }();
    return local;
}

// The profile under 'local' read into 'builder' as the tray reads it.
struct TProfileRead {
    TGivenInputs inputs;
    TLabel status{nullptr};
    TEdit current{nullptr};
    TBookmarks bm{nullptr};
    TTreeBuilder builder;
    void Read(const std::string& local) {
        inputs.ShellFolders["Local AppData"] = local;
        bm.Inputs = &inputs;
        bm.Status = &status;
        bm.Current = &current;
        bm.MaxMenuItems = 35;
        bm.ChromiumLinkImage = 12;
        BenchStep(bm, builder, &TSourceReader::ReadChromiumBookmarks);
    }
    // Waits for the History scores and takes them as the tray's message loop does; the links scored.
    std::size_t TakeScores() {
        bm.WaitForLookups();
        platform::PostQuit();
        platform::RunMessageLoop();
        return bm.Figures().Scores.Size();
    }
};

// The read's own cost ('untilScores' false: until the tree is there) or the time until the
// History scores have joined it.
void Read(benchmark::State& state, bool history, bool untilScores) {
    const std::string& local = history ? ChromeProfileWithHistory() : ChromeProfile();
    std::size_t scored = 0;
    for (auto _ : state) {
        auto read = std::make_unique<TProfileRead>();
        read->Read(local);
        if (untilScores) scored = read->TakeScores();
        state.PauseTiming();
        if (!untilScores) scored = read->TakeScores();
        read.reset();
        state.ResumeTiming();
    }
    if (history && scored != static_cast<std::size_t>(kLinks)) state.SkipWithError("not every link scored");
    state.counters["scored"] = static_cast<double>(scored);
}
BENCHMARK_CAPTURE(Read, without History, false, false)->Name("Ratio/figures 100,000/yardstick: read the profile without History")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Read, with History, true, false)->Name("Ratio/figures 100,000/read the profile with its History of 300,000 pages")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Read, until the scores, true, true)->Name("Figures 100,000/until the History scores of 300,000 pages have joined the read")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

// The peak resident memory of a process that reads the profile once and keeps its tree and
// figures, in kilobytes.
long PeakOfARead(const std::string& local) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        TProfileRead read;
        read.Read(local);
        read.TakeScores();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long peak = usage.ru_maxrss;
        (void)!write(pipeEnds[1], &peak, sizeof peak);
        _exit(0);
    }
    close(pipeEnds[1]);
    long peak = -1;
    if (read(pipeEnds[0], &peak, sizeof peak) != sizeof peak) peak = -1;
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return peak;
}

void PeakMemory(benchmark::State& state) {
    const std::string& plain = ChromeProfile();
    const std::string& history = ChromeProfileWithHistory();
    long without = 0, with = 0;
    for (auto _ : state) {
        without = PeakOfARead(plain);
        with = PeakOfARead(history);
    }
    state.counters["without MB"] = static_cast<double>(without) / 1024;
    state.counters["with MB"] = static_cast<double>(with) / 1024;
    state.counters["added MB"] = static_cast<double>(with - without) / 1024;
}
BENCHMARK(PeakMemory)->Name("Memory 100,000/peak of a read with History against without")->Iterations(1)->Unit(benchmark::kMillisecond);

// The index over the 100,000 links, every one scored, a hundred of them picked.
struct TRanked {
    TBookmarkTree tree;
    TLinkScores scores;
    TPicks picks;
    TFindIndex index;
};
TRanked& Ranked() {
    static TRanked r = [] {
        TRanked t;
        t.tree = ReadChromeBenchTree();
        std::vector<std::pair<std::uint64_t, float>> list;
        int n = 0;
        ForEachNode(t.tree.Root(), [&](TBookmarkNode& node, int) {
            if (!node.IsLink()) return;
            node.Origin = 1;
            list.push_back({linkscore::AddressHash(node.Address()), static_cast<float>(1 + (n++ * 7919) % 100000)});
            if (n % 1000 == 0) t.picks.Record(n % 2000 == 0 ? "page" : "e", node.Address(), 1735000000);
        });
        t.scores.AddProfile(1, TLinkScores::MakeProfile(list));
        t.index.Build({{&t.tree.Root(), false}}, &t.scores);
        t.index.UsePicks(&t.picks, 1735000000);
        return t;
    }();
    return r;
}

void RankedFind(benchmark::State& state, const char* query) {
    const TFindIndex& index = Ranked().index;
    std::vector<std::uint32_t> entries;
    for (auto _ : state) {
        index.Find(query, entries);
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["matches"] = static_cast<double>(entries.size());
}
BENCHMARK_CAPTURE(RankedFind, 1 character, "e")->Name("Find 100,000 ranked/1 character \"e\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(RankedFind, 3 characters, "pag")->Name("Find 100,000 ranked/3 characters \"pag\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(RankedFind, 8 characters, "example.")->Name("Find 100,000 ranked/8 characters \"example.\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(RankedFind, 8 characters few, "site4242")->Name("Find 100,000 ranked/8 characters \"site4242\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(RankedFind, two words, "page 99")->Name("Find 100,000 ranked/two words \"page 99\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(RankedFind, two words in the path, "folder 12")->Name("Find 100,000 ranked/two words \"folder 12\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);

void MostUsed(benchmark::State& state) {
    const TFindIndex& index = Ranked().index;
    std::vector<std::uint32_t> entries;
    for (auto _ : state) {
        index.MostUsed(entries);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(MostUsed)->Name("Find 100,000 ranked/the empty query's twenty most used")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
}  // namespace

// The search index over the 100,000-link Chrome "Bookmarks" file: building it against reading
// the file into the tree, matching and ordering queries, and its memory against the tree's.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "bookmarks/FindIndex.h"

TBookmarkTree ReadChromeBenchTree();  // browser_stores_bench.cpp

namespace {
// The bytes the heap has handed out and not taken back.
std::size_t HeapInUse() { return mallinfo2().uordblks; }

const TBookmarkTree& Tree() {
    static const TBookmarkTree tree = ReadChromeBenchTree();
    return tree;
}

std::vector<TFindIndex::TRoot> Roots() { return {{&Tree().Root(), false}}; }

void ReadTree(benchmark::State& state) {
    Tree();  // the file is made then
    for (auto _ : state) {
        auto tree = std::make_unique<TBookmarkTree>(ReadChromeBenchTree());
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ReadTree)->Name("Ratio/find index 100,000/yardstick: read Bookmarks into the tree")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

void BuildIndex(benchmark::State& state) {
    const auto roots = Roots();
    for (auto _ : state) {
        TFindIndex index;
        index.Build(roots);
        benchmark::DoNotOptimize(index.Size());
        state.PauseTiming();
        if (index.Size() != 100000) state.SkipWithError("not every link indexed");
        index.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildIndex)->Name("Ratio/find index 100,000/build the index")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

// Matching plus ordering of one query, as each keystroke asks for it.
void Find(benchmark::State& state, const char* query) {
    static const TFindIndex index = [] {
        TFindIndex i;
        i.Build(Roots());
        return i;
    }();
    std::vector<std::uint32_t> entries;
    for (auto _ : state) {
        index.Find(query, entries);
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["matches"] = static_cast<double>(entries.size());
}
BENCHMARK_CAPTURE(Find, 1 character, "e")->Name("Find 100,000/1 character \"e\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Find, 3 characters, "pag")->Name("Find 100,000/3 characters \"pag\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Find, 8 characters, "example.")->Name("Find 100,000/8 characters \"example.\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Find, 8 characters few, "site4242")->Name("Find 100,000/8 characters \"site4242\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Find, two words, "folder 12")->Name("Find 100,000/two words \"folder 12\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Find, two words, "page 99")->Name("Find 100,000/two words \"page 99\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);

// The heap the index takes against the bytes the tree takes; "ratio" at most 1.
void IndexMemory(benchmark::State& state) {
    const std::size_t tree = Tree().Bytes();
    std::size_t bytes = 0, counted = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        TFindIndex index;
        index.Build(Roots());
        bytes = HeapInUse() - before;
        counted = index.Bytes();
    }
    state.counters["tree MB"] = static_cast<double>(tree) / 1e6;
    state.counters["index MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["own count MB"] = static_cast<double>(counted) / 1e6;
    state.counters["ratio"] = static_cast<double>(bytes) / static_cast<double>(tree);
}
BENCHMARK(IndexMemory)->Name("Memory 100,000/index against tree")->Iterations(1);
}  // namespace

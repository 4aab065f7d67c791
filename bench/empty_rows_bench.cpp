// The start-up load on a machine with none of the browsers installed: every row of the source
// table asked for its folders, none there. Shows what the rows cost a user who has none of them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "controls/Bookmarks.h"
#include "framework/Controls.h"
#include "framework/Menus.h"
#include "bookmarks/GivenInputs.h"
#include "platform/platform.h"

namespace {
// Empty "Local AppData", "AppData", Favorites and Windows folders, made once.
const TReadInputs& EmptyFolders() {
    static const TGivenInputs inputs = [] {
        char pattern[] = "/tmp/quorvel-empty-rows-XXXXXX";
        const std::string base = mkdtemp(pattern);
        for (const char* name : {"Local", "Roaming", "Windows", "Favorites"})
            std::system(("mkdir -p '" + base + "/" + name + "'").c_str());
        TGivenInputs given;
        given.ShellFolders = {{"Local AppData", base + "/Local"}, {"AppData", base + "/Roaming"},
                              {"Favorites", base + "/Favorites"}};
        given.Windows = base + "/Windows";
        return given;
    }();
    return inputs;
}

void BM_StartupLoadWithNoBrowserInstalled(benchmark::State& state) {
    TMenuItem root;
    TLabel status(nullptr);
    TEdit current(nullptr);
    TBookmarks bookmarks(nullptr);
    bookmarks.Status = &status;
    bookmarks.Current = &current;
    bookmarks.ExcludeFileName = "/dev/null";
    bookmarks.Inputs = &EmptyFolders();
    bookmarks.SetMenu(&root);
    for (auto _ : state) {
        bookmarks.SetEnabled(true);  // the exclude list, then the whole load
        benchmark::DoNotOptimize(root.Count());
    }
}
BENCHMARK(BM_StartupLoadWithNoBrowserInstalled)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace

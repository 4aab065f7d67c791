// The start-up load on a machine with none of the browsers installed: every row of the source
// table asked for its folders, none there. Shows what the rows cost a user who has none of them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "bookmarks/Bookmarks.h"
#include "framework/Controls.h"
#include "framework/Menus.h"
#include "platform/overrides.h"
#include "platform/platform.h"

namespace {
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Empty "Local AppData", "AppData" and Windows folders, made once.
void PointAtEmptyFolders() {
    static const bool done = [] {
        char pattern[] = "/tmp/quorvel-empty-rows-XXXXXX";
        const std::string base = mkdtemp(pattern);
        for (const char* name : {"Local", "Roaming", "Windows", "Favorites"})
            std::system(("mkdir -p '" + base + "/" + name + "'").c_str());
        namespace ov = platform::overrides;
        ov::SetRegistryString(platform::RootKey::CurrentUser, kShellFolders, "Local AppData", base + "/Local");
        ov::SetRegistryString(platform::RootKey::CurrentUser, kShellFolders, "AppData", base + "/Roaming");
        ov::SetRegistryString(platform::RootKey::CurrentUser, kShellFolders, "Favorites", base + "/Favorites");
        ov::SetWindowsDirectory(base + "/Windows");
        return true;
    }();
    (void)done;
}

void BM_StartupLoadWithNoBrowserInstalled(benchmark::State& state) {
    PointAtEmptyFolders();
    TMenuItem root;
    TLabel status(nullptr);
    TEdit current(nullptr);
    TBookmarks bookmarks(nullptr);
    bookmarks.Status = &status;
    bookmarks.Current = &current;
    bookmarks.ExcludeFileName = "/dev/null";
    bookmarks.SetMenu(&root);
    for (auto _ : state) {
        bookmarks.SetEnabled(true);  // the exclude list, then the whole load
        benchmark::DoNotOptimize(root.Count());
    }
}
BENCHMARK(BM_StartupLoadWithNoBrowserInstalled)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace

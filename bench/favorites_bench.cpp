// Internet Explorer Favorites reader over a generated tree of 20,000 shortcuts in 1,000
// folders, against a plain loop that opens and reads the same files once; the run ends with
// the ratio of the two (target: at most 2). Build it in Release: the native preset has ASan.
#include <benchmark/benchmark.h>

#include "interleaved.h"
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "controls/Bookmarks.h"
#include "bookmarks/SourceKeys.h"
#include "framework/Controls.h"
#include "platform/portable/portable.h"
#include "reader_step.h"

namespace {
constexpr int kTopFolders = 50, kSubfolders = 19, kLinksPerFolder = 20;  // 50 * (1 + 19) = 1,000 folders

struct Tree {
    std::string root;
    std::vector<std::string> files;  // every shortcut, for the plain loop
};

void WriteShortcut(const std::string& path, int n) {
    std::ofstream out(path, std::ios::binary);
    out << "[DEFAULT]\r\nBASEURL=http://www.example" << n % 97 << ".com/section/page" << n << ".html\r\n"
        << "[InternetShortcut]\r\nURL=http://www.example" << n % 97 << ".com/section/page" << n << ".html\r\n"
        << "IDList=\r\nHotKey=0\r\nIconFile=http://www.example" << n % 97 << ".com/favicon.ico\r\nIconIndex=1\r\n";
}

const Tree& Generated() {
    static const Tree tree = [] {
        Tree t;
        char tmpl[] = "/tmp/quorvel-bench-XXXXXX";
        t.root = std::string(mkdtemp(tmpl)) + "/Favorites";
        int n = 0;
        auto fill = [&](const std::string& dir) {
            std::filesystem::create_directory(dir);
            for (int i = 0; i < kLinksPerFolder; ++i, ++n) {
                t.files.push_back(dir + "/Bookmark number " + std::to_string(n) + " - Example site.url");
                WriteShortcut(t.files.back(), n);
            }
        };
        std::filesystem::create_directory(t.root);
        for (int f = 0; f < kTopFolders; ++f) {
            const std::string top = t.root + "/Folder " + std::to_string(f);
            fill(top);
            for (int s = 0; s < kSubfolders; ++s) fill(top + "/Subfolder " + std::to_string(s));
        }
        std::atexit([] { std::filesystem::remove_all(std::filesystem::path(Generated().root).parent_path()); });
        return t;
    }();
    return tree;
}

void BM_ReadExplorerFavorites(benchmark::State& state) {
    const Tree& tree = Generated();
    platform::portable::SetString(platform::RootKey::CurrentUser,
                                  sourcekeys::kShellFolders,
                                  "Favorites", tree.root);
    int links = 0;
    for (auto _ : state) {
        TTreeBuilder builder;
        TLabel status(nullptr);
        TEdit current(nullptr);
        links = 0;
        current.OnChange = [&](TObject*) { ++links; };
        TBookmarks bookmarks(nullptr);
        bookmarks.Status = &status;
        bookmarks.Current = &current;
        bookmarks.ExplorerFolderImage = 4;
        bookmarks.ExplorerLinkImage = 5;
        bookmarks.MaxMenuItems = 35;
        BenchStep(bookmarks, builder, &TSourceReader::ReadExplorerFavorites);
        benchmark::DoNotOptimize(builder.Root->Count());
    }  // the tree is freed inside the timing: a reload replaces it too
    if (links != static_cast<int>(tree.files.size())) state.SkipWithError("not every link was read");
    state.counters["links"] = links;
}

void BM_PlainReadLoop(benchmark::State& state) {
    const Tree& tree = Generated();
    char buffer[4096];
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& path : tree.files) {
            const int fd = open(path.c_str(), O_RDONLY);
            ssize_t n;
            while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes += static_cast<size_t>(n);
            close(fd);
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["files"] = static_cast<double>(tree.files.size());
}

// Repeated, interleaved at random (see main), and compared by their medians: the machine may
// be busy with other work, and both sides should see the same of it.
BENCHMARK(BM_ReadExplorerFavorites)->Unit(benchmark::kMillisecond)->Repetitions(7)->MinTime(0.5);
BENCHMARK(BM_PlainReadLoop)->Unit(benchmark::kMillisecond)->Repetitions(7)->MinTime(0.5);

// Keeps the median real time of each benchmark (or its single time, when it is not repeated)
// so the ratio can close the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                singles[name] = run.GetAdjustedRealTime();
        }
    }
    double Time(const std::string& name) const {
        auto m = medians.find(name);
        if (m != medians.end()) return m->second;
        auto s = singles.find(name);
        return s != singles.end() ? s->second : 0;
    }
    std::map<std::string, double> medians, singles;
};
}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!RunInterleaved(argc, argv, reporter)) return 1;
    benchmark::Shutdown();
    const double reader = reporter.Time("BM_ReadExplorerFavorites");
    const double plain = reporter.Time("BM_PlainReadLoop");
    if (reader <= 0 || plain <= 0) return 0;  // one of them was filtered out
    std::printf("ratio reader / plain loop: %.2f (%.1f ms / %.1f ms; target at most 1.50)\n",
                reader / plain, reader, plain);
    return 0;
}

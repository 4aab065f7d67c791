// Opera hotlist benchmark: a generated 20 MB hotlist through ParseHotListLevel, against grep.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "controls/Bookmarks.h"
#include "framework/Controls.h"
#include "reader_step.h"

std::string BenchTempDir();                                             // netscape_bench.cpp
void BenchShell(benchmark::State& state, const std::string& command);  // netscape_bench.cpp

namespace {
// 20 MB in the shape of an Opera hotlist: folders of about 40 links, some nested; CR LF.
const std::string& HotListFile() {
    static std::string path = [] {
        std::string p = BenchTempDir() + "/opera6.adr";
        std::string d = "Opera Hotlist version 2.0\r\nOptions: encoding = utf8, version=3\r\n\r\n";
        unsigned n = 0;
        while (d.size() < 20u * 1000 * 1000) {
            d += "#FOLDER\r\n\tID=" + std::to_string(n) + "\r\n\tNAME=Folder " + std::to_string(n) +
                 "\r\n\tCREATED=1017764294\r\n\r\n";
            for (int i = 0; i < 40; ++i, ++n) {
                const std::string k = std::to_string(n);
                d += "#URL\r\n\tID=" + k + "\r\n\tNAME=Page " + k + " of an example site with a title\r\n"
                     "\tURL=http://www.site" + k + ".example.com/path/to/page" + k + ".html\r\n"
                     "\tCREATED=1017764294\r\n\tVISITED=1017764294\r\n\r\n";
                if (i == 20) d += "#FOLDER\r\n\tID=1\r\n\tNAME=Nested " + k + "\r\n\r\n";
                if (i == 30) d += "-\r\n\r\n";
            }
            d += "-\r\n\r\n";
        }
        std::FILE* out = std::fopen(p.c_str(), "wb");
        std::fwrite(d.data(), 1, d.size(), out);
        std::fclose(out);
        return p;
    }();
    return path;
}

void HotListParse(benchmark::State& state) {
    const std::string& path = HotListFile();
    for (auto _ : state) {
        TBookmarks bm(nullptr);
        TLabel status(nullptr);
        TEdit current(nullptr);
        bm.Status = &status;
        bm.Current = &current;
        bm.MaxMenuItems = 35;
        auto builder = std::make_unique<TTreeBuilder>();
        BenchStep(bm, *builder, [&](TSourceReader& r) {
            r.HotListFile.Open(path);
            r.ParseHotListLevel(builder->Root);
            r.HotListFile.Close();
        });
        state.PauseTiming();
        builder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(HotListParse)->Name("Ratio/hotlist 20 MB/parse")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
void GrepUrl(benchmark::State& state) { BenchShell(state, "grep -c URL= " + HotListFile()); }
BENCHMARK(GrepUrl)->Name("Ratio/hotlist 20 MB/grep -c URL=")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
}  // namespace

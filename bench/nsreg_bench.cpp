// "nsreg.dat" benchmarks: the profile registry file pass of ReadCommunicatorBookmarks over a
// generated 10 MB file, and over 10 MB of one endless match, against grep -c -i profilelocation.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <random>
#include <string>
using namespace std::string_literals;

#include "controls/Bookmarks.h"
#include "framework/Controls.h"
#include "reader_step.h"
#include "platform/portable/portable.h"

std::string BenchTempDir();                                             // netscape_bench.cpp
void BenchShell(benchmark::State& state, const std::string& command);  // netscape_bench.cpp

namespace {
// 10 MB of binary registry records (NUL-rich, with names and numbers) holding 1,000
// "ProfileLocation" entries, two of which name existing profiles with small bookmark files.
const std::string& NsregDir() {
    static std::string dir = [] {
        std::string d = BenchTempDir() + "/win";
        mkdir(d.c_str(), 0777);
        std::string data;
        std::mt19937 rng(7);
        const char* words[] = {"Users", "Common", "Version", "migrated", "CurrentUser", "Netscape",
                               "Profiles", "Software", "yes", "no", "4.79"};
        int entries = 0;
        while (data.size() < 10u * 1000 * 1000) {
            const unsigned r = rng() % 100;
            if (r < 40) data += std::string(1 + rng() % 8, '\0');
            else if (r < 70) data += words[rng() % 11] + std::string(1, '\0');
            else if (r < 99) for (int i = 0; i < 8; ++i) data += static_cast<char>(rng() % 256);
            if (data.size() > static_cast<size_t>(entries + 1) * 10000) {
                std::string value = (entries < 2 ? BenchTempDir() : std::string("C:\\Program Files\\Netscape\\Users")) +
                                    "/user_" + std::to_string(entries);
                if (entries < 2) {
                    mkdir(value.c_str(), 0777);
                    std::FILE* f = std::fopen((value + "/bookmark.htm").c_str(), "wb");
                    std::fputs("<DL><p>\r\n<DT><A HREF=\"http://x/\">x</A>\r\n</DL><p>\r\n", f);
                    std::fclose(f);
                }
                data += "\x10\x00\x00\x00ProfileLocation"s + std::string(2, '\0') + value + '\0';
                ++entries;
            }
        }
        std::FILE* out = std::fopen((d + "/nsreg.dat").c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), out);
        std::fclose(out);
        return d;
    }();
    return dir;
}

// 10 MB of "profilelocation" without a NUL: every value runs to the end of the data and holds
// the next match, so each search starts inside the value the last one found.
const std::string& HostileDir() {
    static std::string dir = [] {
        std::string d = BenchTempDir() + "/hostile";
        mkdir(d.c_str(), 0777);
        std::string data;
        while (data.size() < 10u * 1000 * 1000) data += "profilelocation";
        std::FILE* out = std::fopen((d + "/nsreg.dat").c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), out);
        std::fclose(out);
        return d;
    }();
    return dir;
}

void NsregHostile(benchmark::State& state) {
    platform::portable::SetWindowsDirectory(HostileDir());
    platform::portable::ClearRegistry();
    for (auto _ : state) {
        TBookmarks bm(nullptr);
        TTreeBuilder builder;
        BenchStep(bm, builder, &TSourceReader::ReadCommunicatorBookmarks);
    }
}
BENCHMARK(NsregHostile)->Name("Ratio/nsreg hostile 10 MB/scan")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
void GrepHostile(benchmark::State& state) {
    BenchShell(state, "grep -c -i profilelocation " + HostileDir() + "/nsreg.dat");
}
BENCHMARK(GrepHostile)->Name("Ratio/nsreg hostile 10 MB/grep -c -i profilelocation")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

void NsregPass(benchmark::State& state) {
    platform::portable::SetWindowsDirectory(NsregDir());
    platform::portable::ClearRegistry();
    for (auto _ : state) {
        TBookmarks bm(nullptr);
        TLabel status(nullptr);
        TEdit current(nullptr);
        TTreeBuilder builder;
        bm.Status = &status;
        bm.Current = &current;
        BenchStep(bm, builder, &TSourceReader::ReadCommunicatorBookmarks);
        const TBookmarkNode& top = *builder.Root;
        if (top.Count() != 1 || top.Items(0)->Count() != 2) state.SkipWithError("profiles not found");
    }
}
BENCHMARK(NsregPass)->Name("Ratio/nsreg 10 MB/scan")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
void GrepProfile(benchmark::State& state) {
    BenchShell(state, "grep -c -i profilelocation " + NsregDir() + "/nsreg.dat");
}
BENCHMARK(GrepProfile)->Name("Ratio/nsreg 10 MB/grep -c -i profilelocation")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
}  // namespace

// Benchmark runs whose repetitions are interleaved at random: the machine may be busy with other
// work meanwhile, and both sides of a ratio should see the same of it.
#pragma once
#include <benchmark/benchmark.h>

#include <vector>

// Runs every registered benchmark into 'reporter'; false when the arguments were not understood.
inline bool RunInterleaved(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);  // a later argument may still turn it off
    argc = static_cast<int>(args.size());
    benchmark::Initialize(&argc, args.data());
    if (benchmark::ReportUnrecognizedArguments(argc, args.data())) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return true;
}

#pragma once
// The benchmarks' targets: each benchmark states its target in its opening comment and
// reports every timed figure against it here. Run with --check, a benchmark program exits 1
// when any figure missed its target, so the numbers can be watched by a script.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

inline bool g_BenchCheck = false;    // --check was given

// The last figure reported under each name, with its target: the benchmark library runs a
// benchmark several times to settle its iterations, and only its last run counts.
struct BenchFigure {
    std::string name;
    double figure = 0;
    double target = 0;
};
inline std::vector<BenchFigure> g_BenchFigures;

// Takes --check out of the arguments before the benchmark library reads them.
inline void TakeCheckFlag(int& argc, char** argv)
{
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            g_BenchCheck = true;
        else
            argv[out++] = argv[i];
    }
    argc = out;
    argv[argc] = nullptr;
}

// A figure against its target, both in the same unit: the figure must be at most the target.
// The name, unique within the program, also names the benchmark's counter.
inline void CheckTarget(benchmark::State& state, const char* name, double figure, double target)
{
    state.counters[name] = figure;
    for (BenchFigure& f : g_BenchFigures) {
        if (f.name == name) {
            f.figure = figure;
            f.target = target;
            return;
        }
    }
    g_BenchFigures.push_back({name, figure, target});
}

// 1 when --check was given and a figure missed its target; each miss is written out.
inline int CheckedExitCode()
{
    bool missed = false;
    for (const BenchFigure& f : g_BenchFigures) {
        if (f.figure <= f.target)
            continue;
        missed = true;
        std::fprintf(stderr, "missed target: %s is %.3f, target %.3f\n", f.name.c_str(), f.figure, f.target);
    }
    return g_BenchCheck && missed ? 1 : 0;
}

// The main of the benchmarks that need no window system.
inline int RunBenchmarksChecked(int argc, char** argv)
{
    TakeCheckFlag(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return CheckedExitCode();
}

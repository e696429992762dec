#pragma once
// The benchmarks' targets: each benchmark states its target in its opening comment and
// reports every timed figure against it here. Run with --check, a benchmark program exits 1
// when any figure missed its target, so the numbers can be watched by a script.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

inline bool g_BenchCheck = false;    // --check was given
inline bool g_BenchMissed = false;   // a figure missed its target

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
// The figure is also shown as a counter of the benchmark.
inline void CheckTarget(benchmark::State& state, const char* what, double figure, double target)
{
    state.counters[what] = figure;
    if (figure <= target)
        return;
    g_BenchMissed = true;
    std::fprintf(stderr, "missed target: %s is %.3f, target %.3f\n", what, figure, target);
}

inline int CheckedExitCode()
{
    return g_BenchCheck && g_BenchMissed ? 1 : 0;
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

#pragma once
// The benchmarks' targets: each benchmark states its target in its opening comment and
// reports every timed figure against it here. Run with --check, a benchmark program exits 1
// when any figure missed its target, so the numbers can be watched by a script.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

inline bool g_BenchCheck = false;    // --check was given

// The figures reported under each name, with their target. The benchmark library runs a
// benchmark a few times with fewer iterations to settle their number, then measures it once,
// or once per repetition with the same number; the figure checked is the median of the
// measured runs, the ones with the most iterations.
struct BenchFigure {
    std::string name;
    double target = 0;
    benchmark::IterationCount iterations = 0;   // of the measured runs
    std::vector<double> figures;                // one a measured run
    double Checked() const
    {
        std::vector<double> sorted = figures;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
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
    auto found = std::find_if(g_BenchFigures.begin(), g_BenchFigures.end(),
                              [&](const BenchFigure& f) { return f.name == name; });
    if (found == g_BenchFigures.end())
        found = g_BenchFigures.insert(g_BenchFigures.end(), BenchFigure{name, target});
    if (state.iterations() > found->iterations) {
        found->iterations = state.iterations();
        found->figures.clear();
    }
    if (state.iterations() == found->iterations)
        found->figures.push_back(figure);
}

// 1 when --check was given and a figure missed its target; each miss is written out.
inline int CheckedExitCode()
{
    bool missed = false;
    for (const BenchFigure& f : g_BenchFigures) {
        if (f.Checked() <= f.target)
            continue;
        missed = true;
        std::fprintf(stderr, "missed target: %s is %.3f, target %.3f\n", f.name.c_str(), f.Checked(), f.target);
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

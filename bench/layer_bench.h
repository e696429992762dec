#include "shell/startup.h"
#pragma once
// The main of the benchmarks that draw: the platform layer started headless around the
// benchmark run, with an optional set-up after the start and tear-down before the stop. With
// --check it exits 1 when a figure missed its target (bench_targets.h).

#include "bench_targets.h"

#include "platform/system.h"

#include <benchmark/benchmark.h>

inline int RunBenchmarksHeadless(int argc, char** argv, void (*setUp)() = nullptr, void (*tearDown)() = nullptr)
{
    TakeCheckFlag(argc, argv);
    if (!plat::StartHeadless(argc, argv))
        return 1;
    ResetProgramState();
    if (setUp)
        setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (tearDown)
        tearDown();
    plat::StopLayer();
    return CheckedExitCode();
}

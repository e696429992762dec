// One pointer move over the table asks which of the program's windows lies under the
// pointer; run on the screen (under xvfb-run, or on a desktop) to see what the window system
// costs, headless otherwise. Target: under 0.02 ms a move, no round trip to the X server
// while the pointer is inside the program's own window. --check exits 1 on a miss.

#include "platform/message.h"
#include "platform/system.h"
#include "platform/window.h"

#include "bench/bench_targets.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace {

constexpr double TARGET_MOVE_MS = 0.02;

std::intptr_t BenchProc(const plat::Message& m)
{
    return plat::DefaultProc(m);
}

void BM_WindowUnderThePointer(benchmark::State& state)
{
    plat::DefineClass({"PointerBench", BenchProc, 0, plat::Rgb(0, 128, 0), nullptr});
    plat::WindowSpec spec;
    spec.className = "PointerBench";
    spec.outer = {40, 40, 840, 640};
    spec.visible = true;
    plat::Window window = plat::OpenWindow(spec);
    plat::Pause(200);   // until the window is on the screen
    int x = 0;
    int found = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        plat::Window under = plat::WindowAt(plat::ToScreen(window, {100 + x, 200}));
        found += under == window;
        x = (x + 7) % 400;
    }
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.counters["on_screen"] = plat::HasScreen() ? 1 : 0;
    state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    CheckTarget(state, "ms_a_move", took.count() / static_cast<double>(state.iterations()), TARGET_MOVE_MS);
    plat::Destroy(window);
}

BENCHMARK(BM_WindowUnderThePointer)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    TakeCheckFlag(argc, argv);
    if (!plat::StartLayer(argc, argv, plat::Display::Screen))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plat::StopLayer();
    return CheckedExitCode();
}

// Start-up to the first painted frame of the contents screen, headless, against the
// program's own shutdown-only run (start the layer, then quit at once). The ratio is what a
// user waits beyond the bare cost of a window system.
#include "shell/settings.h"
#include "shell/startup.h"
#include "window/window_state.h"

#include "platform/message.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"

#include "bench/layer_bench.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A start book without a book tag, so no modal splash waits for a click.
std::string MakeWorkingFolder()
{
    std::string folder = (std::filesystem::temp_directory_path() / "tenace_startup_bench").string();
    std::filesystem::create_directories(folder + "/BOOKS");
    std::filesystem::create_directories(folder + "/profiles");
    std::ofstream(folder + "/BOOKS/BOOK.LIN", std::ios::binary) << "nt|Welcome to Tenace.|pg||";
    return folder;
}

void DrainQueue()
{
    plat::Message m;
    while (plat::PeekInput(0xFFFF)) {
        if (!plat::NextMessage(m))
            break;
        MainLoopStep(m);
    }
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        ResetSettingsToDefaults();
        RegisterWindowClasses();
        InitInstance();
        plat::PaintNow(g_hDealWnd);
        state.PauseTiming();
        plat::Destroy(g_hDealWnd);
        ShutdownApp({});
        DrainQueue();
        state.ResumeTiming();
    }
}

void BM_ShutdownOnly(benchmark::State& state)
{
    for (auto _ : state) {
        ResetSettingsToDefaults();
        RegisterWindowClasses();
        ShutdownApp({});
    }
}

BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShutdownOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksHeadless(argc, argv, [] { std::filesystem::current_path(MakeWorkingFolder()); });
}

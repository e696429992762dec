// Start-up to the first painted frame: whole processes of this binary, headless and, when
// a display is there (run under xvfb-run, or on a desktop), on the screen as the user starts
// the program, each beside the program's own shutdown-only run (start, then quit at once),
// whose ratio is what start-up adds to the bare cost of starting the window system. Target:
// the first frame within 100 ms of the process's start, headless and on the screen; --check
// exits 1 on a miss. Each figure is the median of ten runs. On the screen this process stays
// connected to the display meanwhile, so that Xvfb does not reset between the children.
//
//   startup_bench                             runs the benchmarks
//   startup_bench --quit-at-once [--screen]   (child) starts the layer and stops it
//   startup_bench --first-frame DIR [--screen]
//                                             (child) starts the program in DIR up to its first frame
#include "model/settings.h"
#include "shell/startup.h"
#include "window/window_state.h"
#include "model/model_state.h"

#include "platform/system.h"
#include "platform/window.h"

#include "bench/bench_targets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

std::string g_Self;
std::string g_Folder;
double g_QuitSeconds = 0;

// A start book without a book tag, so no modal splash waits for a click.
std::string MakeWorkingFolder()
{
    std::string folder = (std::filesystem::temp_directory_path() / "tenace_startup_bench").string();
    std::filesystem::create_directories(folder + "/BOOKS");
    std::filesystem::create_directories(folder + "/profiles");
    std::ofstream(folder + "/BOOKS/BOOK.LIN", std::ios::binary) << "nt|Welcome to Tenace.|pg||";
    return folder;
}

// Runs this binary with the arguments and waits; the seconds it took, -1 when it failed.
double RunChild(const char* mode, const char* folder, bool screen)
{
    const char* argv[] = {g_Self.c_str(), mode, folder ? folder : "-", screen ? "--screen" : nullptr, nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, g_Self.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1;
}

constexpr int RUNS = 10;
constexpr double TARGET_FIRST_FRAME_MS = 100;

// The median of the runs' times in milliseconds, -1 when one failed.
double MedianRun(const char* mode, const char* folder, bool screen)
{
    std::vector<double> ms;
    for (int i = 0; i < RUNS; ++i) {
        double s = RunChild(mode, folder, screen);
        if (s < 0)
            return -1;
        ms.push_back(s * 1000);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void StartUp(benchmark::State& state, bool screen)
{
    if (screen && std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    double quit = 0, first = 0;
    for (auto _ : state) {
        quit = MedianRun("--quit-at-once", nullptr, screen);
        first = MedianRun("--first-frame", g_Folder.c_str(), screen);
    }
    if (quit < 0 || first < 0) {
        state.SkipWithError("a child failed");
        return;
    }
    state.counters["quit_at_once_ms"] = quit;
    state.counters["ratio_to_quit_at_once"] = first / quit;
    CheckTarget(state, screen ? "screen_first_frame_ms" : "headless_first_frame_ms", first, TARGET_FIRST_FRAME_MS);
}

void BM_Headless(benchmark::State& state)
{
    StartUp(state, false);
}

void BM_OnScreen(benchmark::State& state)
{
    StartUp(state, true);
}

BENCHMARK(BM_Headless)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_OnScreen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

bool ScreenChild(int argc, char** argv)
{
    return argc >= 4 && std::strcmp(argv[3], "--screen") == 0;
}

int FirstFrame(int argc, char** argv)
{
    bool screen = ScreenChild(argc, argv);
    if (!plat::StartLayer(argc, argv, screen ? plat::Display::Screen : plat::Display::Headless))
        return 1;
    std::filesystem::current_path(argv[2]);
    ResetSettingsToDefaults();
    RegisterWindowClasses();
    InitInstance();
    plat::PaintNow(g_hDealWnd);
    ShutdownApp({});
    plat::StopLayer();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--quit-at-once") == 0) {
        bool screen = ScreenChild(argc, argv);
        if (!plat::StartLayer(argc, argv, screen ? plat::Display::Screen : plat::Display::Headless))
            return 1;
        plat::StopLayer();
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--first-frame") == 0)
        return FirstFrame(argc, argv);
    g_Self = std::filesystem::canonical("/proc/self/exe").string();
    g_Folder = MakeWorkingFolder();
    // A desktop's X server always has other clients. Xvfb alone resets itself whenever its last
    // client leaves (and runs xkbcomp again), which the next child would wait for: 40-60 ms on
    // every on-screen run but the first, that no user ever waits for. This process keeps a
    // connection of its own open while the children run, as the desktop's clients do.
    bool screen = std::getenv("DISPLAY") != nullptr && plat::StartLayer(argc, argv, plat::Display::Screen);
    int code = RunBenchmarksChecked(argc, argv);
    if (screen)
        plat::StopLayer();
    return code;
}

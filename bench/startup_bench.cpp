// Start-up to the first painted frame, headless, as a ratio to the program's own
// shutdown-only run (start, then quit at once). Both are whole processes of this binary, so
// the ratio is what start-up adds to the bare cost of starting the window system.
//
//   startup_bench                      runs the two benchmarks
//   startup_bench --quit-at-once       (child) starts the layer and stops it
//   startup_bench --first-frame DIR    (child) starts the program in DIR up to its first frame
#include "model/settings.h"
#include "shell/startup.h"
#include "window/window_state.h"
#include "model/model_state.h"

#include "platform/system.h"
#include "platform/window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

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
double RunChild(const char* mode, const char* folder)
{
    const char* argv[] = {g_Self.c_str(), mode, folder, nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, g_Self.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1;
}

void BM_QuitAtOnce(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state)
        total += RunChild("--quit-at-once", nullptr);
    g_QuitSeconds = total / double(state.iterations());
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state)
        total += RunChild("--first-frame", g_Folder.c_str());
    double mean = total / double(state.iterations());
    if (g_QuitSeconds > 0)
        state.counters["ratio_to_quit_at_once"] = mean / g_QuitSeconds;
}

BENCHMARK(BM_QuitAtOnce)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

int FirstFrame(int argc, char** argv)
{
    if (!plat::StartHeadless(argc, argv))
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
        if (!plat::StartHeadless(argc, argv))
            return 1;
        plat::StopLayer();
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--first-frame") == 0)
        return FirstFrame(argc, argv);
    g_Self = std::filesystem::canonical("/proc/self/exe").string();
    g_Folder = MakeWorkingFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

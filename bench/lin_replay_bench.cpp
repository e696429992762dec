// Stepping back at the end of long scripts: each step back replays the script silently from
// its start, then the table is painted as the user sees it, so its cost is one silent run of
// the whole text and one repaint. Targets: a 130 KB script of 64 boards under 10 ms, the
// 500,000-byte limit under 40 ms (medians). --check exits 1 on a miss.
#include "fixtures/lin_scripts.h"
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "lessons/tag_executor.h"
#include "model/model_state.h"
#include "window/deal_window.h"
#include "window/table_colours.h"
#include "window/table_painter.h"
#include "window/window_state.h"

#include "platform/window.h"

#include "bench/layer_bench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr std::size_t SCRIPT_LIMIT = TEXT_BUF_SIZE - 1;
constexpr double TARGET_MATCH_MS = 10;
constexpr double TARGET_LIMIT_MS = 40;

std::string MatchScript()
{
    fixtures::GeneratedScript g;
    g.boards = 64;
    g.commentaryBytes = 111;   // about 2 KB a board: 130 KB in all
    return fixtures::GenerateScript(g);
}

std::string FullScript()
{
    fixtures::GeneratedScript g;
    g.boards = 1000;
    g.commentaryBytes = 80;
    g.maxBytes = SCRIPT_LIMIT;
    std::string s = fixtures::GenerateScript(g);
    // Fill the rest of the buffer with text, so the replay reads all 500,000 bytes.
    while (s.size() + 20 <= SCRIPT_LIMIT)
        s += "at|filler text|pg||";
    return s;
}

// Loads the script and steps to its end, headless and silently, as a user at its last step.
void GoToEnd(const std::string& script)
{
    g_PerformEffects = 0;
    LoadMovieText(script.data(), static_cast<int>(script.size()));
    g_ReplayMode = REPLAY_SILENT;
    while (g_ResumeOffset != 0)
        ContinueMovie();
    g_ReplayMode = REPLAY_NORMAL;
}

void StepBackAtTheEnd(benchmark::State& state, const std::string& script, const char* name, double target)
{
    GoToEnd(script);
    int last = g_MovieStep;
    state.counters["bytes"] = static_cast<double>(script.size());
    state.counters["steps"] = last;
    double ms = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        StepBack();                    // one silent replay of the whole text
        PaintDealWnd(g_hDealWnd);      // and the picture it leaves
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        StepForward();                 // back to the end for the next round
        state.ResumeTiming();
    }
    if (g_MovieStep != last)
        state.SkipWithError("the step back and forward did not return to the end");
    // Each repetition reports its own mean; the last one decides under --check.
    CheckTarget(state, name, ms / static_cast<double>(state.iterations()), target);
}

void BM_StepBackAtEndOf130KBMatch(benchmark::State& state)
{
    static const std::string script = MatchScript();
    StepBackAtTheEnd(state, script, "match_step_back_ms", TARGET_MATCH_MS);
}

void BM_StepBackAtEndOf500KBScript(benchmark::State& state)
{
    static const std::string script = FullScript();
    StepBackAtTheEnd(state, script, "limit_step_back_ms", TARGET_LIMIT_MS);
}

}  // namespace

BENCHMARK(BM_StepBackAtEndOf130KBMatch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StepBackAtEndOf500KBScript)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
int main(int argc, char** argv)
{
    return RunBenchmarksHeadless(argc, argv, [] {
        SetDefaultTableColours();
        CreateDealWnd();
    }, [] { plat::Destroy(g_hDealWnd); });
}

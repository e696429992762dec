// Stepping back at the end of long scripts: each step back replays the script silently from
// its start, so its cost is the cost of one silent run of the whole text. Targets: a 130 KB
// script of 64 boards under 10 ms, the 500,000-byte limit under 40 ms (medians).
#include "fixtures/lin_scripts.h"
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "lessons/tag_executor.h"
#include "model/model_state.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::size_t SCRIPT_LIMIT = TEXT_BUF_SIZE - 1;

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

void StepBackAtTheEnd(benchmark::State& state, const std::string& script)
{
    GoToEnd(script);
    int last = g_MovieStep;
    state.counters["bytes"] = static_cast<double>(script.size());
    state.counters["steps"] = last;
    for (auto _ : state) {
        StepBack();                    // one silent replay of the whole text
        state.PauseTiming();
        StepForward();                 // back to the end for the next round
        state.ResumeTiming();
    }
    if (g_MovieStep != last)
        state.SkipWithError("the step back and forward did not return to the end");
}

void BM_StepBackAtEndOf130KBMatch(benchmark::State& state)
{
    static const std::string script = MatchScript();
    StepBackAtTheEnd(state, script);
}

void BM_StepBackAtEndOf500KBScript(benchmark::State& state)
{
    static const std::string script = FullScript();
    StepBackAtTheEnd(state, script);
}

}  // namespace

BENCHMARK(BM_StepBackAtEndOf130KBMatch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StepBackAtEndOf500KBScript)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();

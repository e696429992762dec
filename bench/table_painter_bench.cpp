// A full repaint of the table view at the default size, as every pointer move over a card and
// every blink tick asked for it: hands as card pictures, a complete trick on the table with its
// message box and running lights, an auction of four rounds, the pile and the score box
// (target: at most 5 times one plain copy of the window's 794 x 519 picture, the floor any
// paint pays, both timed in the same run); and a tick of the running lights, which draws the
// lights alone (target under 0.1 ms). --check exits 1 on a miss.
#include "fixtures/table_deal.h"
#include "lessons/lessons_state.h"
#include "model/auction.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "shell/shell_state.h"
#include "window/table_colours.h"
#include "window/card_animation.h"
#include "window/deal_window.h"
#include "window/fonts.h"
#include "window/table_painter.h"
#include "window/window_state.h"

#include "platform/canvas.h"
#include "platform/system.h"
#include "platform/window.h"

#include "bench/layer_bench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

namespace {

// The deal of the table pictures (tests/fixtures/table_deal.h): six tricks are played, the
// sixth complete and blinking.
void SetUpTable()
{
    SetDefaultTableColours();
    g_CardPictures = 1;
    g_BigDeal = -1;
    g_FancyDeck = 1;
    CreateDealWnd();
    fixtures::StartTableBoard();
    fixtures::BidTableCalls(int(sizeof fixtures::TABLE_CALLS / sizeof fixtures::TABLE_CALLS[0]));
    fixtures::PlayTableCards(24);
    g_HandVisibility[SEAT_NORTH] = VIS_FACE_UP;
}

constexpr int COPIES_TIMED = 200;   // plain copies timed for the ratio's base
constexpr double TARGET_RATIO_TO_COPY = 5;
constexpr double TARGET_LIGHTS_TICK_MS = 0.1;

double PlainCopyNs(int copies)
{
    plat::Dc window = plat::WindowDc(g_hDealWnd);
    plat::Dc picture = plat::MemoryDc();
    plat::Bitmap old = plat::Use(picture, TablePicture());
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < copies; ++i)
        plat::Blit(window, {0, 0, 794, 519}, picture, {0, 0}, plat::Rop::Copy);
    std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    plat::Use(picture, old);
    plat::DeleteDc(picture);
    plat::ReleaseDc(g_hDealWnd, window);
    return took.count() / copies;
}

void BM_FullRepaint(benchmark::State& state)
{
    PaintDealWnd(g_hDealWnd);
    double copyNs = PlainCopyNs(COPIES_TIMED);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        InvalidateDealWnd(0);
        PaintDealWnd(g_hDealWnd);
    }
    std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    CheckTarget(state, "ratio_to_copy", took.count() / static_cast<double>(state.iterations()) / copyNs,
                TARGET_RATIO_TO_COPY);
    state.counters["blink"] = g_BlinkCount;
    state.counters["trickPos"] = g_TrickPos;
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LightsTick(benchmark::State& state)
{
    PaintDealWnd(g_hDealWnd);
    int drawn = 1;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        g_BlinkPhase = -g_BlinkPhase;
        drawn &= RedrawRunningLights(g_hDealWnd);
    }
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (!drawn)
        state.SkipWithError("the lights were not drawn alone");
    CheckTarget(state, "lights_tick_ms", took.count() / static_cast<double>(state.iterations()), TARGET_LIGHTS_TICK_MS);
}
BENCHMARK(BM_LightsTick)->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& state)
{
    plat::Dc window = plat::WindowDc(g_hDealWnd);
    plat::Dc picture = plat::MemoryDc();
    plat::Bitmap old = plat::Use(picture, TablePicture());
    for (auto _ : state)
        plat::Blit(window, {0, 0, 794, 519}, picture, {0, 0}, plat::Rop::Copy);
    plat::Use(picture, old);
    plat::DeleteDc(picture);
    plat::ReleaseDc(g_hDealWnd, window);
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksHeadless(argc, argv, SetUpTable, [] { plat::Destroy(g_hDealWnd); });
}

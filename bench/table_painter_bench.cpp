// A full repaint of the table view at the default size, as every pointer move over a card and
// every blink tick asks for it: hands as card pictures, a complete trick on the table with its
// message box and running lights, an auction of four rounds, the pile and the score box
// (target: median under 3 ms). Beside it, one plain copy of the window's 794 x 519 picture,
// the floor any paint pays.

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

void BM_FullRepaint(benchmark::State& state)
{
    for (auto _ : state) {
        InvalidateDealWnd(0);
        PaintDealWnd(g_hDealWnd);
    }
    state.counters["blink"] = g_BlinkCount;
    state.counters["trickPos"] = g_TrickPos;
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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

// A full repaint of the table view at the default size, as every pointer move over a card and
// every blink tick asks for it: hands as card pictures, a complete trick on the table with its
// message box and running lights, an auction of four rounds, the pile and the score box
// (target: median under 3 ms). Beside it, one plain copy of the window's 794 x 519 picture,
// the floor any paint pays.

#include "lessons/lessons_state.h"
#include "model/auction.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "shell/shell_state.h"
#include "shell/table_colours.h"
#include "window/card_animation.h"
#include "window/deal_window.h"
#include "window/fonts.h"
#include "window/table_painter.h"
#include "window/window_state.h"

#include "platform/canvas.h"
#include "platform/system.h"
#include "platform/window.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// South declares four hearts after 1H P 2C P / 2D P 3H P / 4H P P P; six tricks are played,
// the sixth complete and blinking.
const char* const HANDS[5] = {nullptr, "A82.KQJ104.K73.A6", "KQJ10.83.Q1092.K84", "9643.A975.A5.Q73",
                              "75.62.J864.J10952"};
const int CALLS[] = {12, 1, 24, 1, 23, 1, 32, 1, 42, 1, 1, 1};
const int PLAY[][2] = {
    {1, 13}, {1, 3}, {1, 5}, {1, 2}, {1, 12}, {1, 4}, {1, 7}, {1, 14}, {2, 13}, {2, 3}, {2, 5}, {2, 2},
    {2, 12}, {2, 8}, {2, 7}, {2, 6}, {4, 14}, {4, 4}, {4, 3}, {4, 2}, {4, 6}, {4, 8}, {4, 12}, {4, 5},
};

void SetUpTable()
{
    SetDefaultTableColours();
    g_CardPictures = 1;
    g_BigDeal = -1;
    g_FancyDeck = 1;
    CreateDealWnd();
    ClearAuctionAndDeal();
    g_DocMode = DOC_MOVIE;
    g_Dealer = SEAT_SOUTH;
    g_DealerColumn = 4;
    g_AuctionColumn = 4;
    g_PassCount = -1;
    g_LastAuctionRound = 1;
    g_VulNS = 1;
    const char* letters = "23456789TJQKA";
    for (int seat = 1; seat <= 4; ++seat) {
        int suit = 1;
        for (const char* p = HANDS[seat]; *p; ++p) {
            if (*p == '.')
                ++suit;
            else if (p[0] == '1' && p[1] == '0')
                g_CardOwner[suit][10] = seat, ++p;
            else
                g_CardOwner[suit][std::strchr(letters, *p) - letters + 2] = seat;
        }
    }
    ResetPlay();
    g_HandVisibility[SEAT_SOUTH] = VIS_FACE_UP;
    g_RecordedCallCount = int(sizeof CALLS / sizeof CALLS[0]);
    g_RecordedCallIndex = 0;
    std::memcpy(g_RecordedCalls, CALLS, sizeof CALLS);
    while (IsCallDue())
        AdvanceAuction();
    for (const auto& card : PLAY) {
        if (g_TrickPos == 5)
            StopTrickBlink();
        g_SelSuit = card[0];
        g_SelRank = card[1];
        PlaySelectedCard();
    }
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
    plat::StartHeadless(argc, argv);
    SetUpTable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plat::Destroy(g_hDealWnd);
    plat::StopLayer();
    return 0;
}

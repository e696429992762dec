// Card moves: the frame loop restores, saves and draws one card's block and copies it with a
// margin to the window (target at most 0.5 ms a frame, the sleep not counted). Each move
// repaints the table once before its first frame; the frame rate below includes that paint.
#include "window/card_animation.h"

#include "model/deal_model.h"
#include "model/model_state.h"
#include "shell/shell_state.h"
#include "window/table_colours.h"
#include "window/deal_window.h"
#include "window/table_layout.h"
#include "window/window_state.h"

#include "platform/system.h"
#include "platform/window.h"

#include "bench/layer_bench.h"

#include <benchmark/benchmark.h>

namespace {

// A card taken back 300 pixels straight down from the trick: 100 frames of 3 pixels.
void BM_CardMoveFrames(benchmark::State& state)
{
    SetDefaultTableColours();
    CreateDealWnd();
    plat::Show(g_hDealWnd, plat::ShowMode::Normal);
    g_CardPictures = 1;
    g_AnimateCards = 1;
    g_AnimationDelay = 0;
    g_CardOwner[SUIT_SPADES][RANK_ACE] = SEAT_SOUTH;
    int x = GetTrickCardPos(POS_BOTTOM, 0), y = 20;
    constexpr int FRAMES = 100;
    for (auto _ : state) {
        g_HighlightSuit = SUIT_SPADES;
        g_HighlightRank = RANK_ACE;
        g_MovingCardX = x;
        g_MovingCardY = y + 3 * FRAMES;
        MoveCardPicture(MOVE_TAKE_BACK);
    }
    state.SetItemsProcessed(state.iterations() * FRAMES);
    plat::Destroy(g_hDealWnd);
}

BENCHMARK(BM_CardMoveFrames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksHeadless(argc, argv);
}

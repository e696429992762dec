// Card moves: the frame loop restores, saves and draws one card's block and copies it with a
// margin to the window (target at most 0.5 ms a frame, the sleep not counted), counted in the
// frames the move really has. Each move repaints the table once before its first frame; the
// frame time below includes that paint. --check exits 1 on a miss.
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

#include <chrono>
#include <cstdint>

namespace {

constexpr double TARGET_FRAME_MS = 0.5;

// A card taken back from the trick to South's hand.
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
    std::int64_t frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        g_HighlightSuit = SUIT_SPADES;
        g_HighlightRank = RANK_ACE;
        g_MovingCardX = x;
        g_MovingCardY = y + 300;
        MoveCardPicture(MOVE_TAKE_BACK);
        frames += LastMoveFrames();
    }
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.SetItemsProcessed(frames);
    state.counters["frames_a_move"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    if (frames > 0)
        CheckTarget(state, "ms_a_frame", took.count() / static_cast<double>(frames), TARGET_FRAME_MS);
    plat::Destroy(g_hDealWnd);
}

BENCHMARK(BM_CardMoveFrames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksHeadless(argc, argv);
}

// Card decks: what the first paint of the table pays for them, reading both decks and building
// the normal look of each (at the first paint after the deal window's creation or a change of
// language; target at most 25 ms); all three looks of both decks (target at most 50 ms); and
// drawing one card whole, and one card of a fanned hand under the next (some 40 per paint of
// the table; targets 10 and 5 us).
#include "window/card_decks.h"

#include "model/deal_model.h"
#include "shell/shell_state.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/system.h"

#include "bench/layer_bench.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr double TARGET_FIRST_PAINT_MS = 25;
constexpr double TARGET_ALL_LOOKS_MS = 50;
constexpr double TARGET_WHOLE_CARD_US = 10;
constexpr double TARGET_COVERED_CARD_US = 5;

struct Canvas {
    plat::Bitmap bitmap = plat::NewBitmap(794, 519);
    plat::Dc dc = plat::MemoryDc();
    plat::Bitmap old = plat::Use(dc, bitmap);
    ~Canvas()
    {
        plat::Use(dc, old);
        plat::DeleteDc(dc);
        plat::Delete(bitmap);
    }
};

// Runs the body once an iteration and checks the mean time of one against the target.
template <typename Body>
void Timed(benchmark::State& state, const char* what, double scale, double target, Body body)
{
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    CheckTarget(state, what, took.count() * scale / static_cast<double>(state.iterations()), target);
}

void BM_FirstPaintDecks(benchmark::State& state)
{
    Canvas c;
    Timed(state, "first_paint_ms", 1e3, TARGET_FIRST_PAINT_MS, [&] {
        LoadCardDecks();
        DrawCardPicture(c.dc, SUIT_HEARTS, RANK_ACE, 280, 317, CARD_NORMAL);
        DrawCardPicture(c.dc, 0, BACK_UPRIGHT, 80, 317, CARD_NORMAL);
    });
    DeleteCardDecks();
}

void BM_AllLooksOfBothDecks(benchmark::State& state)
{
    Canvas c;
    Timed(state, "all_looks_ms", 1e3, TARGET_ALL_LOOKS_MS, [&] {
        LoadCardDecks();
        for (int fancy : {0, 1}) {
            g_FancyDeck = fancy;
            for (int look : {CARD_NORMAL, CARD_HIGHLIGHTED, CARD_DIMMED})
                DrawCardPicture(c.dc, SUIT_HEARTS, RANK_ACE, 280, 317, look);
        }
    });
    g_FancyDeck = 1;
    DeleteCardDecks();
}

void BM_DrawCard(benchmark::State& state)
{
    LoadCardDecks();
    Canvas c;
    int rank = 2;
    Timed(state, "whole_card_us", 1e6, TARGET_WHOLE_CARD_US, [&] {
        DrawCardPicture(c.dc, SUIT_HEARTS, rank, 280 + 14 * (rank - 2), 317, CARD_NORMAL);
        rank = rank == 14 ? 2 : rank + 1;
    });
    DeleteCardDecks();
}

void BM_DrawCoveredCard(benchmark::State& state)
{
    LoadCardDecks();
    Canvas c;
    int rank = 2;
    Timed(state, "covered_card_us", 1e6, TARGET_COVERED_CARD_US, [&] {
        int x = 280 + 14 * (rank - 2);
        CardCover next = {x + 14, 317, 80};
        DrawCardPictureCovered(c.dc, SUIT_HEARTS, rank, x, 317, 80, CARD_NORMAL, &next);
        rank = rank == 14 ? 2 : rank + 1;
    });
    DeleteCardDecks();
}

BENCHMARK(BM_FirstPaintDecks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllLooksOfBothDecks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawCoveredCard)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksHeadless(argc, argv);
}

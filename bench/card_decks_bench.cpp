// Card decks: loading both decks with their looks and masks (at the deal window's creation
// and at every change of language; target at most 50 ms), and drawing one card through its
// mask (some 60 per paint of the table).
#include "window/card_decks.h"

#include "model/deal_model.h"
#include "shell/shell_state.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/system.h"

#include "bench/layer_bench.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoadCardDecks(benchmark::State& state)
{
    for (auto _ : state)
        LoadCardDecks();
    DeleteCardDecks();
}

void BM_DrawCard(benchmark::State& state)
{
    LoadCardDecks();
    plat::Bitmap canvas = plat::NewBitmap(794, 519);
    plat::Dc dc = plat::MemoryDc();
    plat::Bitmap old = plat::Use(dc, canvas);
    int rank = 2;
    for (auto _ : state) {
        DrawCardPicture(dc, SUIT_HEARTS, rank, 280 + 14 * (rank - 2), 317, CARD_NORMAL);
        rank = rank == 14 ? 2 : rank + 1;
    }
    plat::Use(dc, old);
    plat::DeleteDc(dc);
    plat::Delete(canvas);
    DeleteCardDecks();
}

BENCHMARK(BM_LoadCardDecks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCard)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksHeadless(argc, argv);
}

// Layout and paint of the text panel, as every repaint of the table view does it: a typical
// lesson page (about 2,000 bytes with a block, a hand diagram, an auction diagram and five
// links; target under 0.3 ms) and a full 100,000-byte panel text (target under 0.5 ms, which
// needs the layout kept between paints). --check exits 1 on a miss.
#include "shell/shell_state.h"
#include "window/fonts.h"
#include "window/text_panel.h"
#include "window/window_state.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/system.h"

#include "bench/layer_bench.h"
#include "lessons/lessons_state.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include <cstring>
#include <string>

namespace {

constexpr double TARGET_TYPICAL_MS = 0.3;
constexpr double TARGET_FULL_MS = 0.5;

std::string TypicalPage()
{
    std::string page =
        "^-^*BThe finesse^*N^-\r\n"
        "Look at the spade suit in the diagram: ^@SAQ2,,SJ76,@ you hold the ace and queen and "
        "dummy holds three small cards. Lead towards the ^*Bfinesse^*N position and play the "
        "queen when West follows low.\r\n"
        "{The odds: a finesse works half of the time; two finesses give three chances in four.}\r\n"
        "The auction was ^!-1SP2S@ and West led the @HK. See ^*Gdeal12,this deal^*N, the "
        "^*Fmovie2,movie^*N and ^*Hwww.example.org^*N, or read about the ^*Bsqueeze^*N.\r\n";
    // Whole sentences are appended, so the page ends at 2,000 bytes or up to one sentence beyond.
    // The filler holds suit symbols but no links, which keeps the number of links independent of
    // the length.
    while (page.size() < 2000)
        page += "When the finesse loses, the defenders take their @D tricks and lead a @C through "
                "dummy's king; count your tricks again before you play to the next one.\r\n";
    return page;
}

// The drawing target and inputs shared by both benchmarks. The bitmap stays selected into dc, so
// the two must live equally long.
struct Bench {
    plat::Bitmap bitmap;
    plat::Dc dc;
    TextPanelInputs in;
};

Bench& Setup()
{
    // Built once, on the first call from a running benchmark, and kept until the process ends.
    // Font and bitmap creation therefore stays outside the timed loops, whichever benchmark a
    // filter selects.
    static Bench b = [] {
        Bench s;
        CreateMainFonts();
        CreateDealFonts();
        s.bitmap = plat::NewBitmap(794, 519);
        s.dc = plat::MemoryDc();
        plat::Use(s.dc, s.bitmap);
        GatherTextPanelInputs(s.in);
        // These two fields are set after the gathering so that they override what it stored: the
        // panel is the bottom strip of the 519-pixel picture, 519 - 406 = 113 pixels high.
        s.in.panel = plat::Rect{0, 406, 794, 519};
        s.in.tableHeight = 519;
        return s;
    }();
    return b;
}

void SetText(const std::string& text)
{
    // Longer text is cut to PANEL_TEXT_SIZE - 1 bytes, which bounds the copy below.
    int n = static_cast<int>(std::min<std::size_t>(text.size(), PANEL_TEXT_SIZE - 1));
    std::memcpy(g_PanelText, text.data(), static_cast<std::size_t>(n));
    g_PanelTextLength = n;
}

void BM_TypicalLessonPage(benchmark::State& state)
{
    Bench& b = Setup();
    SetText(TypicalPage());
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        DrawTextPanel(b.dc, b.in);
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // Total time over iterations gives the mean per paint: 1,000 paints in 200 ms are 0.2 ms,
    // within the target. The first paint of the new text is averaged in.
    CheckTarget(state, "typical_ms", took.count() / static_cast<double>(state.iterations()), TARGET_TYPICAL_MS);
    state.counters["links"] = g_LinkCount + 1;
}
BENCHMARK(BM_TypicalLessonPage)->Unit(benchmark::kMillisecond);

void BM_FullPanelText(benchmark::State& state)
{
    Bench& b = Setup();
    std::string text;
    std::string page = TypicalPage();
    // Whole pages are added until the buffer's limit is reached or passed; SetText then cuts the
    // excess, possibly in the middle of a page.
    while (text.size() < PANEL_TEXT_SIZE - 1)
        text += page;
    SetText(text);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        DrawTextPanel(b.dc, b.in);
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    CheckTarget(state, "full_ms", took.count() / static_cast<double>(state.iterations()), TARGET_FULL_MS);
    state.counters["bytes"] = g_PanelTextLength;
}
BENCHMARK(BM_FullPanelText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // No set-up function is passed, because each benchmark calls Setup() itself before its clock
    // starts.
    return RunBenchmarksHeadless(argc, argv);
}

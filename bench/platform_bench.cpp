// The cost of one full view: an 800 x 600 off-screen paint of rectangles, text and 52 masked card
// blits, then one copy to the window, against one plain 800 x 600 copy (the "ratio_to_copy"
// counter); and 25 lines of text drawn over themselves, which Qt draws every time. Every card
// here goes whole through its mask, as the table never draws one (its repaint has its own
// target in table_painter_bench). Targets: the view at most 8 times the plain copy, the lines
// under 0.25 ms. Run headless; --check exits 1 on a miss.

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/message.h"
#include "platform/system.h"
#include "platform/window.h"

#include "bench/layer_bench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

namespace {

constexpr int VIEW_W = 800, VIEW_H = 600;
constexpr int CARD_W = 71, CARD_H = 96;
constexpr int CARDS = 52;
constexpr int COPIES_TIMED = 200;   // plain copies timed for the ratio's base
constexpr double TARGET_RATIO_TO_COPY = 8;
constexpr double TARGET_LINES_MS = 0.25;

struct Setup {
    plat::Window window;
    plat::Dc view, cards, maskDc;
    plat::Bitmap picture, sheet, mask;
    plat::Brush felt, ivory, box;
    plat::Font font;
};

std::intptr_t BenchProc(const plat::Message& m) { return plat::DefaultProc(m); }

Setup Make()
{
    Setup s;
    plat::DefineClass({"PlatformBench", BenchProc, 0, plat::Rgb(0, 128, 0), nullptr});
    plat::WindowSpec spec;
    spec.className = "PlatformBench";
    spec.outer = {0, 0, VIEW_W + 2 * plat::FIXED_FRAME, VIEW_H + plat::CAPTION_HEIGHT + 2 * plat::FIXED_FRAME};
    spec.visible = true;
    s.window = plat::OpenWindow(spec);
    s.view = plat::MemoryDc();
    s.picture = plat::NewDib(VIEW_W, VIEW_H, 24);
    plat::Use(s.view, s.picture);
    s.cards = plat::MemoryDc();
    s.sheet = plat::NewBitmap(CARD_W * 13, CARD_H * 4);
    s.mask = plat::NewMonoBitmap(CARD_W * 13, CARD_H * 4);
    plat::Use(s.cards, s.sheet);
    s.maskDc = plat::MemoryDc();
    plat::Use(s.maskDc, s.mask);
    s.felt = plat::NewBrush(plat::Rgb(0, 128, 0));
    s.ivory = plat::NewBrush(plat::Rgb(255, 250, 235));
    s.box = plat::NewBrush(plat::Rgb(192, 192, 192));
    plat::Fill(s.cards, {0, 0, CARD_W * 13, CARD_H * 4}, s.ivory);
    plat::FontSpec f;
    f.height = -16;
    std::strcpy(f.face, "Arial");
    s.font = plat::MakeFont(f);
    plat::Use(s.view, s.font);
    return s;
}

void PlainCopy(Setup& s)
{
    plat::Dc dc = plat::WindowDc(s.window);
    plat::Blit(dc, {0, 0, VIEW_W, VIEW_H}, s.view, {0, 0}, plat::Rop::Copy);
    plat::ReleaseDc(s.window, dc);
}

void FullPaint(Setup& s)
{
    plat::Fill(s.view, {0, 0, VIEW_W, VIEW_H}, s.felt);
    plat::Use(s.view, s.box);
    for (int i = 0; i < 8; ++i)
        plat::DrawRect(s.view, {10 + i * 95, 10, 95 + i * 95, 60});
    plat::SetBackMode(s.view, plat::BackMode::Transparent);
    for (int line = 0; line < 10; ++line)
        plat::TextAt(s.view, {560, 400 + line * 18}, "The quick brown fox 10 AKQJ");
    for (int c = 0; c < CARDS; ++c) {
        int x = 20 + (c % 13) * 40, y = 80 + (c / 13) * 100;
        plat::Rect r{x, y, x + CARD_W, y + CARD_H};
        plat::Point from{(c % 13) * CARD_W, (c / 13) * CARD_H};
        plat::BlitMasked(s.view, r, s.cards, s.maskDc, from);
    }
    PlainCopy(s);
}

void BM_PlainCopy(benchmark::State& state)
{
    Setup s = Make();
    for (auto _ : state)
        PlainCopy(s);
    plat::Destroy(s.window);
}

void BM_FullPaint(benchmark::State& state)
{
    Setup s = Make();
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    for (int i = 0; i < COPIES_TIMED; ++i)
        PlainCopy(s);
    double copyNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / COPIES_TIMED;
    double paintNs = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        FullPaint(s);
        paintNs += std::chrono::duration<double, std::nano>(Clock::now() - t).count();
    }
    CheckTarget(state, "ratio_to_copy", paintNs / double(state.iterations()) / copyNs, TARGET_RATIO_TO_COPY);
    plat::Destroy(s.window);
}

// A text panel's worth of text: 25 lines of 60 characters.
void BM_TextLines(benchmark::State& state)
{
    Setup s = Make();
    plat::SetBackMode(s.view, plat::BackMode::Transparent);
    const char* line = "West leads the king of hearts against three notrump, and now";
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (int i = 0; i < 25; ++i)
            plat::TextAt(s.view, {10, 10 + i * 18}, line);
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    CheckTarget(state, "lines_ms", took.count() / static_cast<double>(state.iterations()), TARGET_LINES_MS);
    plat::Destroy(s.window);
}

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextLines)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksHeadless(argc, argv);
}

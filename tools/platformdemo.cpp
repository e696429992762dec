// platformdemo: opens a window and draws shapes, text and masked cards through the platform
// layer, the way the deal window draws: the whole view into an off-screen bitmap, then one copy.
//
//   platformdemo              shows the window (under X), until it is closed
//   platformdemo OUT.png      draws headless and writes the window's picture to OUT.png

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/message.h"
#include "platform/system.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Fonts and a card picture with its mask are built once into g_Demo, and each paint message then
// redraws the whole view from them. MakeCard needs the fonts, and painting needs the card, so main
// fills g_Demo before it opens the window. The drawing functions share one device context whose
// selected pen, brush, font and colours carry over from call to call. Each therefore sets what it
// needs and puts back the objects it found before deleting its own. With a file argument main
// paints once and saves; otherwise a message loop runs until DemoProc asks to quit.
constexpr int VIEW_W = 794;               // the deal window's client width
constexpr int VIEW_H = 519;
constexpr int CARD_W = 71, CARD_H = 96;   // one card of the demo's sheet
constexpr plat::Colour FELT = plat::Rgb(0, 0x80, 0);
// Must differ from IVORY: the mask tells card from surroundings by this exact colour, so a pure
// white card body would turn see-through.
constexpr plat::Colour KEY = plat::Rgb(255, 255, 255);   // the sheet's see-through colour
constexpr plat::Colour IVORY = plat::Rgb(255, 250, 235);

struct Demo {
    plat::Bitmap sheet, mask;     // one card: the picture with its key blackened, and its mask
    plat::Font text, bold, suits;
};

Demo g_Demo;

plat::Font MakeFont(const char* face, int height, int weight)
{
    plat::FontSpec spec;
    spec.height = height;
    spec.weight = weight;
    // A face name longer than the array is cut to fit.
    std::strncpy(spec.face, face, sizeof spec.face - 1);
    return plat::MakeFont(spec);
}

// Draws a card on a key-coloured sheet, then makes its mask (white where the table shows) and
// blackens the key colour, as the deck loader does.
void MakeCard()
{
    plat::Dc dc = plat::MemoryDc();
    g_Demo.sheet = plat::NewBitmap(CARD_W, CARD_H);
    plat::Bitmap oldBitmap = plat::Use(dc, g_Demo.sheet);
    plat::Brush key = plat::NewBrush(KEY), ivory = plat::NewBrush(IVORY);
    plat::Fill(dc, {0, 0, CARD_W, CARD_H}, key);
    plat::Pen outline = plat::NewPen(1, plat::Rgb(0, 0, 0));
    plat::Pen oldPen = plat::Use(dc, outline);
    plat::Brush oldBrush = plat::Use(dc, ivory);
    plat::DrawRoundRect(dc, {0, 0, CARD_W, CARD_H}, 12, 12);
    plat::Font oldFont = plat::Use(dc, g_Demo.suits);
    // Otherwise each character's cell would be filled with the background colour over the ivory.
    plat::SetBackMode(dc, plat::BackMode::Transparent);
    plat::SetTextColour(dc, plat::Rgb(200, 0, 0));
    plat::TextAt(dc, {6, 4}, "\xA9");                  // the heart in the Symbol face
    plat::Use(dc, g_Demo.bold);
    plat::TextAt(dc, {8, 30}, "A");
    // This font has no variable of its own; it is caught again as the return value when the suits
    // font replaces it, and deleted then.
    plat::Use(dc, MakeFont("Symbol", -40, 400));
    plat::TextAt(dc, {24, 40}, "\xA9");
    plat::Font big = plat::Use(dc, g_Demo.suits);
    plat::Delete(big);

    plat::Dc maskDc = plat::MemoryDc();
    g_Demo.mask = plat::NewMonoBitmap(CARD_W, CARD_H);
    plat::Bitmap oldMask = plat::Use(maskDc, g_Demo.mask);
    // In a colour to mono copy, pixels equal to the source's background colour become white and
    // all others black. The corners outside the round outline turn white; ivory, red and black
    // turn black.
    plat::SetBackColour(dc, KEY);
    plat::Blit(maskDc, {0, 0, CARD_W, CARD_H}, dc, {0, 0}, plat::Rop::Copy);
    // In a mono to colour copy, black takes the text colour and white the background colour. These
    // two settings thus invert the mask: And with white keeps the card's pixels, And with black
    // clears the corners.
    plat::SetTextColour(dc, plat::Rgb(255, 255, 255));
    plat::SetBackColour(dc, plat::Rgb(0, 0, 0));
    plat::Blit(dc, {0, 0, CARD_W, CARD_H}, maskDc, {0, 0}, plat::Rop::And);

    // Bitmaps, pens and brushes are unselected before their contexts or they themselves are
    // deleted; the card and mask stay alive in g_Demo.
    plat::Use(maskDc, oldMask);
    plat::DeleteDc(maskDc);
    plat::Use(dc, oldFont);
    plat::Use(dc, oldPen);
    plat::Use(dc, oldBrush);
    plat::Use(dc, oldBitmap);
    plat::DeleteDc(dc);
    plat::Delete(outline);
    plat::Delete(key);
    plat::Delete(ivory);
}

// Two steps make the corners see-through. And with the mask keeps the table where it is white and
// blackens the card's shape; Or with the sheet then fills that black shape, while the sheet's
// black corners change nothing. Leaves the sheet selected in cards, so the caller must put the old
// bitmap back.
void DrawCard(plat::Dc view, plat::Dc cards, plat::Point at)
{
    plat::Rect r{at.x, at.y, at.x + CARD_W, at.y + CARD_H};
    plat::Use(cards, g_Demo.mask);
    plat::SetTextColour(view, plat::Rgb(0, 0, 0));
    plat::SetBackColour(view, plat::Rgb(255, 255, 255));
    plat::Blit(view, r, cards, {0, 0}, plat::Rop::And);
    plat::Use(cards, g_Demo.sheet);
    plat::Blit(view, r, cards, {0, 0}, plat::Rop::Or);
}

void DrawShapes(plat::Dc view)
{
    plat::Brush felt = plat::NewBrush(FELT);
    plat::Fill(view, {0, 0, VIEW_W, VIEW_H}, felt);
    plat::Pen pen = plat::NewPen(2, plat::Rgb(0, 0, 0));
    plat::Brush yellow = plat::NewBrush(plat::Rgb(255, 255, 128));
    plat::Pen oldPen = plat::Use(view, pen);
    // Only this first call's result is kept: the later brush changes return the demo's own
    // brushes, not the one to restore.
    plat::Brush oldBrush = plat::Use(view, yellow);
    plat::DrawRect(view, {20, 20, 250, 120});
    plat::Brush green = plat::NewBrush(plat::Rgb(64, 255, 64));
    plat::Use(view, green);
    plat::DrawRoundRect(view, {262, 20, 342, 60}, 10, 10);
    plat::Brush blue = plat::NewBrush(plat::Rgb(48, 48, 207));
    plat::Use(view, blue);
    plat::DrawEllipse(view, {360, 20, 440, 100});
    // The points visit every second tip, so the edges cross and form a star instead of a pentagon.
    const plat::Point star[] = {{500, 20}, {520, 90}, {460, 45}, {540, 45}, {480, 90}};
    plat::DrawPolygon(view, star, 5);
    plat::Use(view, plat::StockPen(plat::StockPenId::White));
    for (int i = 0; i < 5; ++i) {
        plat::MovePen(view, {560, 20 + i * 20});
        plat::DrawLineTo(view, {760, 30 + i * 20});
    }
    plat::Use(view, oldPen);
    plat::Use(view, oldBrush);
    plat::Delete(pen);
    plat::Delete(felt);
    plat::Delete(yellow);
    plat::Delete(green);
    plat::Delete(blue);
}

void DrawTexts(plat::Dc view)
{
    plat::Font old = plat::Use(view, g_Demo.text);
    plat::SetBackMode(view, plat::BackMode::Transparent);
    plat::SetTextColour(view, plat::Rgb(0, 0, 0));
    plat::TextAt(view, {30, 30}, "The quick brown fox 10 AKQJ");
    // Measured while the text font is still selected; after the switch to bold the width would be
    // that of another face.
    plat::Size s = plat::TextSize(view, "The quick brown fox 10 AKQJ");
    plat::Use(view, g_Demo.bold);
    std::string width = "measured " + std::to_string(s.width) + " px";
    plat::TextAt(view, {30, 60}, width);
    plat::Use(view, g_Demo.suits);
    plat::SetTextColour(view, plat::Rgb(0, 0, 0));
    plat::TextAt(view, {30, 88}, "\xAA");
    plat::SetTextColour(view, plat::Rgb(200, 0, 0));
    plat::TextAt(view, {50, 88}, "\xA9\xA8");
    plat::SetTextColour(view, plat::Rgb(0, 0, 0));
    plat::TextAt(view, {90, 88}, "\xA7");
    // Suits beside text at the same top: they sit on the text's line.
    plat::Font large = MakeFont("Arial", -32, 700), largeSuits = MakeFont("Symbol", -32, 400);
    // Running left edge: a letter w wide puts its suit at 20 + w, and the next letter starts 8
    // pixels after that suit.
    int x = 20;
    const char* runs[][2] = {{"A", "\xAA"}, {"K", "\xA9"}, {"Q", "\xA8"}, {"J", "\xA7"}};
    for (const auto& run : runs) {
        plat::Use(view, large);
        plat::SetTextColour(view, plat::Rgb(255, 255, 255));
        plat::TextAt(view, {x, 320}, run[0]);
        x += plat::TextSize(view, run[0]).width;
        plat::Use(view, largeSuits);
        plat::TextAt(view, {x, 320}, run[1]);
        x += plat::TextSize(view, run[1]).width + 8;
    }
    // Frees both large fonts for deletion and sets the face for the boxed text.
    plat::Use(view, g_Demo.text);
    plat::Delete(large);
    plat::Delete(largeSuits);
    plat::SetTextColour(view, plat::Rgb(255, 255, 255));
    plat::Rect box{20, 400, 420, 500};
    plat::TextInBox(view, "Text in a box breaks at blanks and never splits a word; "
                          "\"&Continue\" underlines its hot key.",
                    box, plat::TEXT_WORD_BREAK);
    plat::Use(view, old);
}

void PaintView(plat::Window w)
{
    plat::PaintInfo paint = plat::StartPaint(w);
    plat::Dc view = plat::MemoryDc();
    plat::Bitmap picture = plat::NewDib(VIEW_W, VIEW_H, 24);
    plat::Bitmap old = plat::Use(view, picture);
    DrawShapes(view);
    DrawTexts(view);
    plat::Dc cards = plat::MemoryDc();
    plat::Bitmap oldCard = plat::Use(cards, g_Demo.sheet);
    // Cards lie 20 pixels apart and 71 wide, so each covers 51 pixels of the one before. Tops
    // alternate between 180 and 190, and the last card spans x 440 to 511.
    for (int i = 0; i < 13; ++i)
        DrawCard(view, cards, {200 + i * 20, 180 + (i % 2) * 10});
    DrawCard(view, cards, {600, 380});
    plat::Use(cards, oldCard);
    plat::DeleteDc(cards);
    plat::Blit(paint.dc, {0, 0, VIEW_W, VIEW_H}, view, {0, 0}, plat::Rop::Copy);
    plat::Use(view, old);
    plat::DeleteDc(view);
    plat::Delete(picture);
    plat::FinishPaint(w, paint);
}

// Escape doesn't quit directly: it destroys the window, whose Destroy message then requests the
// quit that ends main's loop.
std::intptr_t DemoProc(const plat::Message& m)
{
    switch (m.kind) {
    case plat::Msg::Paint:
        PaintView(m.window);
        return 0;
    case plat::Msg::KeyDown:
        if (m.key == plat::KEY_ESCAPE)
            plat::Destroy(m.window);
        return 0;
    case plat::Msg::Destroy:
        plat::RequestQuit(0);
        return 0;
    default:
        return plat::DefaultProc(m);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    bool headless = argc > 1;
    // A leading dash is refused, so a mistyped option isn't taken as a file name.
    if (argc > 2 || (headless && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: platformdemo [OUT.png]\n");
        return 1;
    }
    if (!plat::StartLayer(argc, argv, headless ? plat::Display::Headless : plat::Display::Screen)) {
        std::fprintf(stderr, "platformdemo: the platform layer could not start\n");
        return 1;
    }
    g_Demo.text = MakeFont("Arial", -16, 400);
    g_Demo.bold = MakeFont("Arial", -16, 700);
    g_Demo.suits = MakeFont("Symbol", -16, 400);
    MakeCard();
    plat::DefineClass({"PlatformDemo", DemoProc, 0, FELT, nullptr});
    plat::WindowSpec spec;
    spec.className = "PlatformDemo";
    spec.title = "Platform demo";
    // The outer size adds the frame on both sides and the caption once, leaving a client area of
    // exactly 794 x 519 for the view.
    spec.outer = {0, 0, VIEW_W + 2 * plat::FIXED_FRAME, VIEW_H + plat::CAPTION_HEIGHT + 2 * plat::FIXED_FRAME};
    spec.visible = true;
    plat::Window w = plat::OpenWindow(spec);
    int code = 0;
    if (headless) {
        // No message loop runs here, so the picture has to be painted by force before it is saved.
        plat::PaintNow(w);
        if (!plat::SaveWindowPng(w, argv[1])) {
            std::fprintf(stderr, "platformdemo: cannot write %s\n", argv[1]);
            code = 1;
        }
    } else {
        plat::Message m;
        while (plat::NextMessage(m)) {
            plat::Translate(m);
            plat::Dispatch(m);
        }
        // The loop ends on the quit message, which still sits in m and carries the code given to
        // RequestQuit.
        code = m.quitCode;
    }
    plat::StopLayer();
    return code;
}

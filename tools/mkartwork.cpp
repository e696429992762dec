// mkartwork: draws the program's own built-in artwork through the platform layer, headless:
//
//   mkartwork OUTDIR                      120.bmp (the toolbar's button pictures, one 40 x 16
//                                         cell per picture index), TOOLBAR.bmp (the same
//                                         pictures in toolbar order, for lesson text) and
//                                         HVARD.bmp (the about box's 393 x 200 picture)
//   mkartwork --book OUTDIR FOLDER TITLE  FOLDER.bmp (the book's cover) and spFOLDER.bmp
//                                         (its splash) for a book folder
//
// Exit 0 when every picture was written, 1 with one line on standard error otherwise.
#include "tools/bmp_writer.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/system.h"
#include "platform/testing.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Draws fixed pictures into memory bitmaps and saves them through WriteBmp24. Each picture follows
// the same path: OpenCanvas, drawing calls on its dc, a snapshot written to disk, CloseCanvas. The
// drawing helpers select their own pen, brush or font and put the former one back, so they can be
// called in sequence without affecting each other's tools. All of this has to happen between
// StartHeadless and StopLayer in main, which turns the combined write results into the exit code.
constexpr int CELL_W = 40;
constexpr int CELL_H = 16;
// Picture indices run from 0 to 26, which makes 120.bmp 27 * 40 = 1080 pixels wide. Indices
// without a picture still take up a cell, so a cell's x is always index * CELL_W.
constexpr int CELLS = 27;
constexpr plat::Colour FACE = plat::Rgb(239, 239, 239);   // the toolbar's button face
constexpr plat::Colour INK = plat::Rgb(24, 48, 96);
constexpr plat::Colour ACCENT = plat::Rgb(0, 128, 64);
constexpr plat::Colour RED = plat::Rgb(200, 24, 24);

// The picture index of each toolbar button in toolbar order; -1 marks the two empty cells
// after the tenth button.
const int TOOLBAR_ORDER[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, -1, 11, 12, 13, 16, 17, 18, 19, 20, 22, 25};

// A bitmap selected into a memory dc, with the bitmap the dc held before. It declares no
// destructor, so each OpenCanvas needs its CloseCanvas.
struct Canvas {
    plat::Bitmap bitmap;
    plat::Dc dc;
    plat::Bitmap old;
};

Canvas OpenCanvas(int w, int h, plat::Colour background)
{
    Canvas c;
    c.bitmap = plat::NewBitmap(w, h);
    c.dc = plat::MemoryDc();
    c.old = plat::Use(c.dc, c.bitmap);
    plat::Brush b = plat::NewBrush(background);
    plat::Fill(c.dc, {0, 0, w, h}, b);
    plat::Delete(b);
    return c;
}

// Puts the former bitmap back first, so that c.bitmap is no longer selected in the dc when the two
// are deleted. Take the snapshot before this call.
void CloseCanvas(Canvas& c)
{
    plat::Use(c.dc, c.old);
    plat::DeleteDc(c.dc);
    plat::Delete(c.bitmap);
}

// Pen and brush share one colour, so the outline merges with the filled shape.
void Polygon(plat::Dc dc, std::vector<plat::Point> pts, plat::Colour colour)
{
    plat::Brush b = plat::NewBrush(colour);
    plat::Pen p = plat::NewPen(1, colour);
    plat::Brush ob = plat::Use(dc, b);
    plat::Pen op = plat::Use(dc, p);
    plat::DrawPolygon(dc, pts.data(), int(pts.size()));
    plat::Use(dc, ob);
    plat::Use(dc, op);
    plat::Delete(b);
    plat::Delete(p);
}

// Passing the same colour for fill and edge gives a solid block, which is how Bar and the thin
// lines in DrawCell are made.
void Box(plat::Dc dc, plat::Rect r, plat::Colour fill, plat::Colour edge)
{
    plat::Brush b = plat::NewBrush(fill);
    plat::Pen p = plat::NewPen(1, edge);
    plat::Brush ob = plat::Use(dc, b);
    plat::Pen op = plat::Use(dc, p);
    plat::DrawRect(dc, r);
    plat::Use(dc, ob);
    plat::Use(dc, op);
    plat::Delete(b);
    plat::Delete(p);
}

void Text(plat::Dc dc, plat::Rect box, const char* text, int px, int weight, plat::Colour colour, const char* face = "Arial")
{
    plat::FontSpec spec;
    spec.height = -px;
    spec.weight = weight;
    // A face name too long for spec.face is cut to fit and still terminated.
    std::snprintf(spec.face, sizeof spec.face, "%s", face);
    plat::Font f = plat::MakeFont(spec);
    plat::Font of = plat::Use(dc, f);
    plat::SetBackMode(dc, plat::BackMode::Transparent);
    plat::SetTextColour(dc, colour);
    plat::TextInBox(dc, text, box, plat::TEXT_CENTRE | plat::TEXT_VCENTRE | plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
    plat::Use(dc, of);
    plat::Delete(f);
}

// Triangles pointing left (dir -1) or right (1) with their tip at x.
void Arrow(plat::Dc dc, int x, int dir, plat::Colour c)
{
    // With x = 20 and dir = 1 the corners are (20, 8), (14, 2) and (14, 14); dir = -1 moves the
    // base to x = 26. The arrow therefore takes up 6 pixels behind its tip, which callers allow
    // for when placing two side by side.
    Polygon(dc, {{x, 8}, {x - 6 * dir, 2}, {x - 6 * dir, 14}}, c);
}

void Bar(plat::Dc dc, int x, plat::Colour c)
{
    Box(dc, {x, 2, x + 2, 14}, c, c);
}

// Paints one picture over whatever is already there, in the cell whose left edge is x0. The index
// selects the picture and x0 alone the place, so both strips can use it. Shapes are placed from
// the cell's middle m: for x0 = 80, m is 100. Indices without a case, such as 1, 14 or 26, draw
// nothing and leave the background.
void DrawCell(plat::Dc dc, int index, int x0)
{
    int m = x0 + CELL_W / 2;
    switch (index) {
    case 0: Text(dc, {x0, 0, x0 + CELL_W, CELL_H}, "Film", 11, 700, INK); break;        // open movie
    case 2:                                                                              // contents
        Box(dc, {m - 9, 2, m, 14}, plat::Rgb(250, 250, 250), INK);
        Box(dc, {m, 2, m + 9, 14}, plat::Rgb(250, 250, 250), INK);
        // y takes the values 5, 8 and 11, giving three text lines on each page.
        for (int y = 5; y <= 11; y += 3) {
            Box(dc, {m - 7, y, m - 2, y + 1}, INK, INK);
            Box(dc, {m + 2, y, m + 7, y + 1}, INK, INK);
        }
        break;
    // The tips at m - 6 and m + 1 put the arrows at m - 6 to m and m + 1 to m + 7, side by side
    // without overlap.
    case 3: Arrow(dc, m - 6, -1, INK); Arrow(dc, m + 1, -1, INK); break;               // previous entry
    case 4: Arrow(dc, m + 6, 1, INK); Arrow(dc, m - 1, 1, INK); break;                 // next entry
    case 5: Bar(dc, m - 10, ACCENT); Arrow(dc, m - 7, -1, ACCENT); Arrow(dc, m, -1, ACCENT); break;   // chapter
    case 6: Bar(dc, m - 7, INK); Arrow(dc, m - 4, -1, INK); break;                     // restart
    case 7: Arrow(dc, m + 3, 1, INK); Arrow(dc, m + 9, 1, INK); break;                 // play on
    case 8: Arrow(dc, m - 3, -1, INK); break;                                          // step back
    case 9: Box(dc, {m - 5, 3, m + 5, 13}, RED, RED); break;                           // stop
    case 10: Arrow(dc, m + 3, 1, INK); break;                                          // step forward
    case 11: Text(dc, {x0, 0, x0 + CELL_W, CELL_H}, "Movie", 10, 700, INK); break;
    case 12: Text(dc, {x0, 0, x0 + CELL_W, CELL_H}, "Score", 10, 700, INK); break;
    case 13: Text(dc, {x0, 0, x0 + CELL_W, CELL_H}, "Room", 10, 700, INK); break;
    case 16: Text(dc, {x0, 0, x0 + CELL_W, CELL_H}, "Opt", 11, 700, INK); break;       // options
    case 17:                                                                             // pictures of cards
        Box(dc, {m - 8, 2, m + 1, 14}, plat::Rgb(255, 255, 255), INK);
        // Drawn after the first card, so it covers that card's right part and looks as if it lies
        // on top.
        Box(dc, {m - 2, 1, m + 7, 13}, plat::Rgb(255, 255, 255), INK);
        Text(dc, {m - 2, 1, m + 7, 13}, "\xA9", 10, 400, RED, "Symbol");
        break;
    case 18: Text(dc, {x0, 0, x0 + CELL_W, CELL_H}, "Big", 11, 700, INK); break;
    case 19:                                                                             // played cards
        Box(dc, {m - 8, 3, m, 13}, plat::Rgb(200, 200, 200), plat::Rgb(128, 128, 128));
        Box(dc, {m - 3, 2, m + 5, 12}, plat::Rgb(200, 200, 200), plat::Rgb(128, 128, 128));
        // The white card has to come last, or the grey ones would cover it.
        Box(dc, {m + 1, 4, m + 9, 14}, plat::Rgb(255, 255, 255), INK);
        break;
    case 20:                                                                             // sound
        Box(dc, {m - 8, 6, m - 4, 11}, INK, INK);
        Polygon(dc, {{m - 4, 6}, {m + 1, 2}, {m + 1, 14}, {m - 4, 10}}, INK);
        Box(dc, {m + 3, 5, m + 4, 11}, INK, INK);
        Box(dc, {m + 6, 3, m + 7, 13}, INK, INK);
        break;
    case 22:                                                                             // print
        Box(dc, {m - 6, 1, m + 6, 6}, plat::Rgb(255, 255, 255), INK);
        Box(dc, {m - 9, 6, m + 9, 12}, plat::Rgb(150, 150, 160), INK);
        Box(dc, {m - 6, 10, m + 6, 15}, plat::Rgb(255, 255, 255), INK);
        break;
    case 25: Text(dc, {x0, 0, x0 + CELL_W, CELL_H}, "?", 14, 700, ACCENT); break;      // help
    default: break;
    }
}

bool WriteStrips(const std::string& outDir)
{
    Canvas cells = OpenCanvas(CELL_W * CELLS, CELL_H, FACE);
    for (int i = 0; i < CELLS; ++i)
        DrawCell(cells.dc, i, i * CELL_W);
    // The result is only remembered here: the canvas must still be closed, and the second strip is
    // drawn even when this write fails.
    bool ok = WriteBmp24(outDir + "/120.bmp", plat::test::Snapshot(cells.dc));
    CloseCanvas(cells);
    int n = int(sizeof TOOLBAR_ORDER / sizeof TOOLBAR_ORDER[0]);
    Canvas strip = OpenCanvas(CELL_W * n, CELL_H, FACE);
    // An entry of -1 skips DrawCell and its cell keeps the FACE background; slot 10, for example,
    // stays blank from x = 400 to 440. The x comes from the slot and not from the picture index,
    // so picture 25 in slot 21 starts at x = 840.
    for (int i = 0; i < n; ++i)
        if (TOOLBAR_ORDER[i] >= 0)
            DrawCell(strip.dc, TOOLBAR_ORDER[i], i * CELL_W);
    // The write stands to the left of "&& ok", so it runs even after the first one failed.
    // Swapping the operands would skip it.
    ok = WriteBmp24(outDir + "/TOOLBAR.bmp", plat::test::Snapshot(strip.dc)) && ok;
    CloseCanvas(strip);
    return ok;
}

// Four suit symbols in a row, red and black, centred on the box.
void SuitRow(plat::Dc dc, plat::Rect box, int px)
{
    static const char* suits[4] = {"\xAA", "\xA9", "\xA8", "\xA7"};
    // Whole pixels only: the cover's box is 159 wide, so each symbol gets 39 and 3 pixels stay
    // unused at the right.
    int w = plat::Width(box) / 4;
    for (int i = 0; i < 4; ++i) {
        plat::Rect r = {box.left + i * w, box.top, box.left + (i + 1) * w, box.bottom};
        // The codes stand for suits only in the Symbol face, so it has to be passed here instead
        // of the default Arial. Positions 1 and 2 are the red ones.
        Text(dc, r, suits[i], px, 400, (i == 1 || i == 2) ? RED : plat::Rgb(16, 16, 16), "Symbol");
    }
}

bool WriteLogo(const std::string& outDir)
{
    Canvas c = OpenCanvas(393, 200, plat::Rgb(0, 110, 60));
    Box(c.dc, {6, 6, 387, 194}, plat::Rgb(0, 128, 72), plat::Rgb(230, 200, 90));
    Text(c.dc, {0, 24, 393, 100}, "Tenace", 56, 700, plat::Rgb(255, 255, 255), "Times New Roman");
    Text(c.dc, {0, 100, 393, 128}, "Learn to play the cards", 18, 400, plat::Rgb(240, 230, 190));
    // The white panel reaches 4 pixels beyond the suit row's box on the left and right, and must
    // be drawn before the row.
    Box(c.dc, {116, 140, 277, 182}, plat::Rgb(255, 255, 255), plat::Rgb(230, 200, 90));
    SuitRow(c.dc, {120, 142, 273, 180}, 30);
    bool ok = WriteBmp24(outDir + "/HVARD.bmp", plat::test::Snapshot(c.dc));
    CloseCanvas(c);
    return ok;
}

// Draws cover and splash one after the other, closing the first canvas before opening the second.
// The folder name goes into both file names as given. Text draws on a single line, so a long title
// is not wrapped.
bool WriteBookPictures(const std::string& outDir, const std::string& folder, const char* title)
{
    Canvas cover = OpenCanvas(419, 170, plat::Rgb(0, 110, 60));
    Box(cover.dc, {4, 4, 415, 166}, plat::Rgb(0, 128, 72), plat::Rgb(230, 200, 90));
    Text(cover.dc, {0, 20, 419, 90}, title, 34, 700, plat::Rgb(255, 255, 255), "Times New Roman");
    SuitRow(cover.dc, {130, 100, 289, 150}, 34);
    bool ok = WriteBmp24(outDir + "/" + folder + ".bmp", plat::test::Snapshot(cover.dc));
    CloseCanvas(cover);
    Canvas splash = OpenCanvas(600, 360, plat::Rgb(0, 100, 55));
    Box(splash.dc, {8, 8, 592, 352}, plat::Rgb(0, 128, 72), plat::Rgb(230, 200, 90));
    Text(splash.dc, {0, 60, 600, 150}, title, 48, 700, plat::Rgb(255, 255, 255), "Times New Roman");
    Text(splash.dc, {0, 160, 600, 200}, "Tenace", 24, 400, plat::Rgb(240, 230, 190));
    Box(splash.dc, {200, 230, 400, 300}, plat::Rgb(255, 255, 255), plat::Rgb(230, 200, 90));
    SuitRow(splash.dc, {205, 235, 395, 295}, 44);
    // As in WriteStrips, the splash is written even if the cover failed, and either failure makes
    // the result false.
    ok = WriteBmp24(outDir + "/sp" + folder + ".bmp", plat::test::Snapshot(splash.dc)) && ok;
    CloseCanvas(splash);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    // The count is tested first, so argv[1] is compared only when all four arguments are present.
    bool book = argc == 5 && std::strcmp(argv[1], "--book") == 0;
    if (argc != 2 && !book) {
        std::fprintf(stderr, "usage: mkartwork OUTDIR | mkartwork --book OUTDIR FOLDER TITLE\n");
        return 1;
    }
    plat::StartHeadless(argc, argv);
    // Without --book, a failure in WriteStrips skips the logo.
    bool ok = book ? WriteBookPictures(argv[2], argv[3], argv[4]) : (WriteStrips(argv[1]) && WriteLogo(argv[1]));
    // Runs before the result is looked at, so the layer is stopped on failure too.
    plat::StopLayer();
    if (!ok) {
        std::fprintf(stderr, "mkartwork: cannot write the pictures\n");
        return 1;
    }
    return 0;
}

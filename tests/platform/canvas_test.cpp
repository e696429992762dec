// Drawing: the coverage each layout relies on, raster operations on exact pixel values, the
// monochrome conversions behind masked cards, stretched blits and the object rules.

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/testing.h"

#include "platform/font.h"
#include "platform/qt/internal.h"

#include <QFile>
#include <QPrinter>
#include <gtest/gtest.h>

#include <string>

namespace {

const plat::Colour WHITE = plat::Rgb(255, 255, 255);
const plat::Colour BLACK = plat::Rgb(0, 0, 0);
const plat::Colour RED = plat::Rgb(255, 0, 0);
const plat::Colour BLUE = plat::Rgb(0, 0, 255);
const plat::Colour TABLE = plat::Rgb(0, 0x80, 0);

struct Canvas {
    plat::Dc dc;
    plat::Bitmap bmp;
};

Canvas MakeCanvas(int w, int h, plat::Colour fill = WHITE)
{
    Canvas c{plat::MemoryDc(), plat::NewBitmap(w, h)};
    plat::Use(c.dc, c.bmp);
    plat::Brush b = plat::NewBrush(fill);
    plat::Fill(c.dc, {0, 0, w, h}, b);
    plat::Delete(b);
    return c;
}

// The picture as rows of characters: '#' for the colour asked for, '.' otherwise.
std::string Map(plat::Dc dc, plat::Rect r, plat::Colour ink)
{
    auto img = plat::test::Snapshot(dc);
    std::string out;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x)
            out += plat::test::Pixel(img, x, y) == ink ? '#' : '.';
        out += '\n';
    }
    return out;
}

}  // namespace

TEST(Canvas, RectangleCoverageFollowsWindows)
{
    struct Row { const char* name; int penWidth; bool nullPen; bool nullBrush; const char* red; const char* blue; };
    // Each case draws Rect{1, 1, 6, 5} on a 7 x 6 canvas: pen red, brush blue.
    const Row rows[] = {
        {"1-px pen: the outermost ring, brush inside", 1, false, false,
         ".......\n.#####.\n.#...#.\n.#...#.\n.#####.\n.......\n",
         ".......\n.......\n..###..\n..###..\n.......\n.......\n"},
        {"null pen: brush one pixel smaller right and bottom", 1, true, false,
         ".......\n.......\n.......\n.......\n.......\n.......\n",
         ".......\n.####..\n.####..\n.####..\n.......\n.......\n"},
        {"2-px pen straddles the edge", 2, false, false,
         "#######\n#######\n##...##\n##...##\n#######\n#######\n",
         ".......\n.......\n..###..\n..###..\n.......\n.......\n"},
        {"null brush: outline only", 1, false, true,
         ".......\n.#####.\n.#...#.\n.#...#.\n.#####.\n.......\n",
         ".......\n.......\n.......\n.......\n.......\n.......\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Canvas c = MakeCanvas(7, 6);
        plat::Pen pen = r.nullPen ? plat::StockPen(plat::StockPenId::Null) : plat::NewPen(r.penWidth, RED);
        plat::Brush brush = r.nullBrush ? plat::StockBrush(plat::StockBrushId::Null) : plat::NewBrush(BLUE);
        plat::Use(c.dc, pen);
        plat::Use(c.dc, brush);
        plat::DrawRect(c.dc, {1, 1, 6, 5});
        EXPECT_EQ(Map(c.dc, {0, 0, 7, 6}, RED), r.red);
        EXPECT_EQ(Map(c.dc, {0, 0, 7, 6}, BLUE), r.blue);
    }
}

TEST(Canvas, FillsAndLinesCoverWhatTheLayoutsAssume)
{
    Canvas c = MakeCanvas(6, 4);
    plat::Brush red = plat::NewBrush(RED);
    plat::Fill(c.dc, {1, 1, 4, 3}, red);
    EXPECT_EQ(Map(c.dc, {0, 0, 6, 4}, RED), "......\n.###..\n.###..\n......\n");
    Canvas l = MakeCanvas(6, 4);
    plat::Use(l.dc, plat::NewPen(1, RED));
    plat::MovePen(l.dc, {0, 1});
    plat::DrawLineTo(l.dc, {5, 1});   // the end point is left out
    plat::MovePen(l.dc, {2, 3});
    plat::DrawLineTo(l.dc, {2, 2});
    EXPECT_EQ(Map(l.dc, {0, 0, 6, 4}, RED), "......\n#####.\n......\n..#...\n");
    // A clip limits every kind of drawing.
    Canvas k = MakeCanvas(6, 4);
    plat::Rect clip{2, 0, 4, 4};
    plat::SetClip(k.dc, &clip);
    plat::Fill(k.dc, {0, 0, 6, 4}, red);
    EXPECT_EQ(Map(k.dc, {0, 0, 6, 4}, RED), "..##..\n..##..\n..##..\n..##..\n");
}

TEST(Canvas, ShapesAreNotAntialiased)
{
    Canvas c = MakeCanvas(40, 30);
    plat::Use(c.dc, plat::NewPen(2, BLACK));
    plat::Use(c.dc, plat::NewBrush(RED));
    plat::DrawRoundRect(c.dc, {2, 2, 38, 28}, 10, 10);
    plat::DrawEllipse(c.dc, {5, 5, 20, 20});
    const plat::Point tri[] = {{25, 5}, {35, 25}, {15, 25}};
    plat::DrawPolygon(c.dc, tri, 3);
    auto img = plat::test::Snapshot(c.dc);
    int other = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            plat::Colour p = plat::test::Pixel(img, x, y);
            if (!(p == WHITE) && !(p == BLACK) && !(p == RED))
                ++other;
        }
    EXPECT_EQ(other, 0);
    EXPECT_EQ(plat::test::Pixel(img, 2, 2), WHITE) << "the rounded corner is cut";
    // The 2-px pen straddles the top edge as it does on rectangles: rows 1 and 2.
    EXPECT_EQ(plat::test::Pixel(img, 20, 0), WHITE);
    EXPECT_EQ(plat::test::Pixel(img, 20, 1), BLACK);
    EXPECT_EQ(plat::test::Pixel(img, 20, 2), BLACK);
    EXPECT_EQ(plat::test::Pixel(img, 20, 3), RED);
}

TEST(Canvas, RasterOperationsCombineExactPixelValues)
{
    const plat::Colour dst = plat::Rgb(0x12, 0x34, 0x56), src = plat::Rgb(0xF0, 0x0F, 0x3C);
    struct Row { plat::Rop rop; plat::Colour expect; };
    const Row rows[] = {
        {plat::Rop::Copy, src},
        {plat::Rop::And, plat::Rgb(0x12 & 0xF0, 0x34 & 0x0F, 0x56 & 0x3C)},
        {plat::Rop::Or, plat::Rgb(0x12 | 0xF0, 0x34 | 0x0F, 0x56 | 0x3C)},
        {plat::Rop::Xor, plat::Rgb(0x12 ^ 0xF0, 0x34 ^ 0x0F, 0x56 ^ 0x3C)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.rop));
        Canvas d = MakeCanvas(4, 4, dst);
        Canvas s = MakeCanvas(4, 4, src);
        plat::Blit(d.dc, {1, 1, 3, 3}, s.dc, {0, 0}, r.rop);
        auto img = plat::test::Snapshot(d.dc);
        EXPECT_EQ(plat::test::Pixel(img, 1, 1), r.expect);
        EXPECT_EQ(plat::test::Pixel(img, 2, 2), r.expect);
        EXPECT_EQ(plat::test::Pixel(img, 3, 3), dst);
        EXPECT_EQ(plat::test::Pixel(img, 0, 0), dst);
    }
}

TEST(Canvas, MaskedCardLeavesTheTableAndShowsThePicture)
{
    // A 4 x 1 "card": key colour white at x 0 and 3, a picture in between.
    const plat::Colour face = plat::Rgb(0x12, 0x34, 0x56);
    Canvas sheet = MakeCanvas(4, 1, WHITE);
    plat::Brush faceBrush = plat::NewBrush(face), redBrush = plat::NewBrush(RED);
    plat::Fill(sheet.dc, {1, 0, 2, 1}, faceBrush);
    plat::Fill(sheet.dc, {2, 0, 3, 1}, redBrush);
    // The mask: colour to mono gives white where the sheet has the key (its Dc's back colour).
    plat::Dc maskDc = plat::MemoryDc();
    plat::Bitmap mask = plat::NewMonoBitmap(4, 1);
    plat::Use(maskDc, mask);
    plat::SetBackColour(sheet.dc, WHITE);
    plat::Blit(maskDc, {0, 0, 4, 1}, sheet.dc, {0, 0}, plat::Rop::Copy);
    EXPECT_EQ(Map(maskDc, {0, 0, 4, 1}, WHITE), "#..#\n");
    // Blacken the key colour in the sheet: mono to colour paints white bits in the back colour
    // (black here) and black bits in the text colour (white), so an And clears only the key.
    plat::SetTextColour(sheet.dc, WHITE);
    plat::SetBackColour(sheet.dc, BLACK);
    plat::Blit(sheet.dc, {0, 0, 4, 1}, maskDc, {0, 0}, plat::Rop::And);
    EXPECT_EQ(Map(sheet.dc, {0, 0, 4, 1}, BLACK), "#..#\n");
    // Draw onto the table: And with the mask (black text, white back), then Or with the sheet.
    Canvas table = MakeCanvas(6, 1, TABLE);
    plat::SetTextColour(table.dc, BLACK);
    plat::SetBackColour(table.dc, WHITE);
    plat::Blit(table.dc, {1, 0, 5, 1}, maskDc, {0, 0}, plat::Rop::And);
    plat::Blit(table.dc, {1, 0, 5, 1}, sheet.dc, {0, 0}, plat::Rop::Or);
    auto img = plat::test::Snapshot(table.dc);
    EXPECT_EQ(plat::test::Pixel(img, 0, 0), TABLE);
    EXPECT_EQ(plat::test::Pixel(img, 1, 0), TABLE) << "the key colour shows the table";
    EXPECT_EQ(plat::test::Pixel(img, 2, 0), face) << "the picture combines exactly";
    EXPECT_EQ(plat::test::Pixel(img, 3, 0), RED);
    EXPECT_EQ(plat::test::Pixel(img, 4, 0), TABLE);
    EXPECT_EQ(plat::test::Pixel(img, 5, 0), TABLE);
}

TEST(Canvas, StretchBlitDuplicatesPixelsEvenInPlace)
{
    Canvas c = MakeCanvas(8, 2);
    plat::Brush red = plat::NewBrush(RED), blue = plat::NewBrush(BLUE);
    plat::Fill(c.dc, {0, 0, 1, 1}, red);
    plat::Fill(c.dc, {1, 0, 2, 1}, blue);
    // x2 in place: the source is read before anything is written.
    plat::StretchBlit(c.dc, {0, 0, 4, 2}, c.dc, {0, 0, 2, 1});
    EXPECT_EQ(Map(c.dc, {0, 0, 8, 2}, RED), "##......\n##......\n");
    EXPECT_EQ(Map(c.dc, {0, 0, 8, 2}, BLUE), "..##....\n..##....\n");
}

TEST(Canvas, ObjectRulesCatchLeaksAndDoubleDeletes)
{
    int before = plat::test::LiveObjects();
    plat::Dc dc = plat::MemoryDc();
    plat::Bitmap b = plat::NewBitmap(4, 4);
    plat::Brush brush = plat::NewBrush(RED);
    plat::Bitmap old = plat::Use(dc, b);
    plat::Brush oldBrush = plat::Use(dc, brush);
    EXPECT_FALSE(plat::Delete(brush)) << "a selected object cannot be deleted";
    EXPECT_FALSE(plat::Delete(b));
    plat::Dc other = plat::MemoryDc();
    EXPECT_EQ(plat::Use(other, b).id, 0u) << "a bitmap is in one memory Dc at a time";
    plat::Use(dc, oldBrush);
    plat::Use(dc, old);
    EXPECT_TRUE(plat::Delete(brush));
    EXPECT_FALSE(plat::Delete(brush)) << "a second delete fails";
    EXPECT_TRUE(plat::Delete(plat::StockBrush(plat::StockBrushId::Black))) << "stock objects ignore deletes";
    EXPECT_TRUE(plat::Delete(b));
    plat::DeleteDc(dc);
    plat::DeleteDc(other);
    EXPECT_EQ(plat::test::LiveObjects(), before);
    plat::Fill(dc, {0, 0, 1, 1}, brush);   // stale handles do nothing
}

TEST(Canvas, PrinterPagesTakeTheWindowPictureOnce)
{
    // The test printer: pages become images the test can read.
    plat::Dc page = plat::qt::NewImagePageDc(400, 300);
    ASSERT_NE(page.id, 0u);
    Canvas picture = MakeCanvas(40, 30, RED);
    ASSERT_TRUE(plat::StartDocument(page, "Deal"));
    ASSERT_TRUE(plat::StartSheet(page));
    plat::StretchBlit(page, {0, 0, 400, 300}, picture.dc, {0, 0, 40, 30});
    ASSERT_TRUE(plat::EndSheet(page));
    ASSERT_TRUE(plat::EndDocument(page));
    auto pages = plat::test::PrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(plat::test::Pixel(pages[0], 200, 150), RED);
    EXPECT_EQ(plat::DeviceSize(page), (plat::Size{400, 300}));
    plat::DeleteDc(page);

    // A PDF writer as a real printer would be: one page with the picture on it.
    std::string folder = plat::test::MakeTempFolder();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folder + "/page.pdf"));
    plat::Dc pdf = plat::qt::NewDeviceDc(&printer);
    plat::Size size = plat::DeviceSize(pdf);
    EXPECT_GT(size.width, 1000) << "the printable area in device pixels";
    ASSERT_TRUE(plat::StartDocument(pdf, "Deal"));
    ASSERT_TRUE(plat::StartSheet(pdf));
    plat::StretchBlit(pdf, {0, 0, size.width, size.width * 3 / 4}, picture.dc, {0, 0, 40, 30});
    plat::TextAt(pdf, {0, size.width}, "Tenace");
    ASSERT_TRUE(plat::EndSheet(pdf));
    ASSERT_TRUE(plat::EndDocument(pdf));
    plat::DeleteDc(pdf);
    QFile file(QString::fromStdString(folder + "/page.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray head = file.read(5);
    EXPECT_EQ(head.toStdString(), "%PDF-");
}

TEST(Canvas, SquareCorneredShapesCoverWhatRectanglesDo)
{
    // Rounded rectangles and polygons go through Qt; with square corners they must land on the
    // same pixels as the rectangle rule, or adjacent shapes of a layout overlap or gap.
    for (int penWidth : {1, 2, 3}) {
        SCOPED_TRACE(penWidth);
        Canvas a = MakeCanvas(12, 10), b = MakeCanvas(12, 10), p = MakeCanvas(12, 10);
        for (plat::Dc dc : {a.dc, b.dc, p.dc}) {
            plat::Use(dc, plat::NewPen(penWidth, RED));
            plat::Use(dc, plat::NewBrush(BLUE));
        }
        plat::DrawRect(a.dc, {2, 2, 10, 8});
        plat::DrawRoundRect(b.dc, {2, 2, 10, 8}, 0, 0);
        const plat::Point box[] = {{2, 2}, {9, 2}, {9, 7}, {2, 7}};
        plat::DrawPolygon(p.dc, box, 4);
        EXPECT_EQ(Map(b.dc, {0, 0, 12, 10}, RED), Map(a.dc, {0, 0, 12, 10}, RED));
        EXPECT_EQ(Map(b.dc, {0, 0, 12, 10}, BLUE), Map(a.dc, {0, 0, 12, 10}, BLUE));
        if (penWidth % 2) {   // a polygon runs through its points' pixels
            EXPECT_EQ(Map(p.dc, {0, 0, 12, 10}, RED), Map(a.dc, {0, 0, 12, 10}, RED));
        }
    }
}

// A shape is drawn the same wherever it stands, cut by the clip alone, and on a monochrome
// bitmap in the nearer of black and white.
TEST(Canvas, ShapesDrawTheSameWhereverTheyStand)
{
    const plat::Point arrow[] = {{0, 6}, {9, 0}, {9, 4}, {17, 4}, {17, 8}, {9, 8}, {9, 12}};
    for (int penWidth : {1, 2, 3}) {
        auto draw = [&](plat::Dc dc, int dx, int dy) {
            plat::Pen pen = plat::NewPen(penWidth, BLACK);
            plat::Brush brush = plat::NewBrush(RED);
            plat::Pen oldPen = plat::Use(dc, pen);
            plat::Brush oldBrush = plat::Use(dc, brush);
            plat::DrawRoundRect(dc, {dx + 2, dy + 2, dx + 30, dy + 20}, 9, 7);
            plat::DrawEllipse(dc, {dx + 34, dy + 3, dx + 52, dy + 19});
            plat::Point moved[7];
            for (int i = 0; i < 7; ++i)
                moved[i] = {arrow[i].x + dx + 56, arrow[i].y + dy + 4};
            plat::DrawPolygon(dc, moved, 7);
            plat::Use(dc, oldPen);
            plat::Use(dc, oldBrush);
            plat::Delete(pen);
            plat::Delete(brush);
        };
        Canvas near = MakeCanvas(80, 24), far = MakeCanvas(300, 200), cut = MakeCanvas(80, 24);
        draw(near.dc, 0, 0);
        draw(far.dc, 211, 163);
        plat::Rect clip{10, 5, 60, 15};
        plat::SetClip(cut.dc, &clip);
        draw(cut.dc, 0, 0);
        auto a = plat::test::Snapshot(near.dc), b = plat::test::Snapshot(far.dc), c = plat::test::Snapshot(cut.dc);
        int moved = 0, clipped = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 80; ++x) {
                moved += !(plat::test::Pixel(a, x, y) == plat::test::Pixel(b, x + 211, y + 163));
                bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                clipped += !(plat::test::Pixel(c, x, y) == (inside ? plat::test::Pixel(a, x, y) : WHITE));
            }
        EXPECT_EQ(moved, 0) << "pen " << penWidth;
        EXPECT_EQ(clipped, 0) << "pen " << penWidth;
        EXPECT_EQ(plat::test::Pixel(a, 16, 11), RED);
        // On a monochrome bitmap the red brush is black, as the black pen is.
        plat::Dc monoDc = plat::MemoryDc();
        plat::Bitmap mono = plat::NewMonoBitmap(80, 24);
        plat::Bitmap old = plat::Use(monoDc, mono);
        plat::Fill(monoDc, {0, 0, 80, 24}, plat::StockBrush(plat::StockBrushId::White));
        draw(monoDc, 0, 0);
        auto m = plat::test::Snapshot(monoDc);
        int wrong = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 80; ++x)
                wrong += !(plat::test::Pixel(m, x, y) == (plat::test::Pixel(a, x, y) == WHITE ? WHITE : BLACK));
        EXPECT_EQ(wrong, 0) << "pen " << penWidth;
        plat::Use(monoDc, old);
        plat::Delete(mono);
        plat::DeleteDc(monoDc);
    }
}

namespace {

// A colour canvas of many colours, each pixel its own.
Canvas MakeMixed(int w, int h, int seed)
{
    Canvas c = MakeCanvas(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            plat::SetPixelAt(c.dc, {x, y}, plat::Rgb((x * 37 + seed) & 0xFF, (y * 91 + seed * 3) & 0xFF, (x * y * 13 + seed) & 0xFF));
    return c;
}

// A mono canvas with a pattern of black and white, through colour to mono.
Canvas MakeMonoPattern(int w, int h)
{
    Canvas c{plat::MemoryDc(), plat::NewMonoBitmap(w, h)};
    plat::Use(c.dc, c.bmp);
    Canvas from = MakeCanvas(w, h, BLACK);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x * 7 + y * 3) % 5 < 2)
                plat::SetPixelAt(from.dc, {x, y}, WHITE);
    plat::SetBackColour(from.dc, WHITE);
    plat::Blit(c.dc, {0, 0, w, h}, from.dc, {0, 0}, plat::Rop::Copy);
    return c;
}

bool OnlyBlackAndWhite(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.constScanLine(y)[x] != 0 && img.constScanLine(y)[x] != 255)
                return false;
    return true;
}

}  // namespace

// A monochrome bitmap keeps a byte a pixel; what is drawn on it and read from it follows the
// black and white rules as before.
TEST(Canvas, MonoBitmapsKeepAByteAPixelAndReadBackTheSame)
{
    plat::Bitmap fresh = plat::NewMonoBitmap(37, 5);
    ASSERT_NE(plat::qt::ImageOf(fresh), nullptr);
    EXPECT_EQ(plat::qt::ImageOf(fresh)->format(), QImage::Format_Grayscale8);
    EXPECT_EQ(plat::test::CountColour(plat::test::Snapshot(fresh), {0, 0, 37, 5}, BLACK), 37 * 5);
    plat::Dc stock = plat::MemoryDc();
    plat::qt::ObjectRecord* stockDc = plat::qt::FindObject(stock.id, plat::qt::ObjectKind::Dc);
    ASSERT_NE(stockDc, nullptr);
    EXPECT_EQ(plat::qt::TargetImage(*stockDc)->format(), QImage::Format_Grayscale8) << "a new memory Dc's 1 x 1";
    plat::DeleteDc(stock);
    plat::Delete(fresh);

    // Colour to mono is white where the source has its back colour; mono to colour paints
    // black bits in the text colour and white ones in the back colour.
    Canvas mixed = MakeMixed(12, 6, 5);
    const plat::Colour key = plat::test::Pixel(plat::test::Snapshot(mixed.dc), 3, 2);
    plat::Fill(mixed.dc, {6, 1, 9, 4}, plat::NewBrush(key));
    Canvas mono{plat::MemoryDc(), plat::NewMonoBitmap(12, 6)};
    plat::Use(mono.dc, mono.bmp);
    plat::SetBackColour(mixed.dc, key);
    plat::Blit(mono.dc, {0, 0, 12, 6}, mixed.dc, {0, 0}, plat::Rop::Copy);
    auto from = plat::test::Snapshot(mixed.dc), m = plat::test::Snapshot(mono.dc);
    int wrong = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) {
            plat::Colour want = plat::test::Pixel(from, x, y) == key ? WHITE : BLACK;
            wrong += !(plat::test::Pixel(m, x, y) == want) + !(plat::PixelAt(mono.dc, {x, y}) == want);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(plat::test::CountColour(m, {0, 0, 12, 6}, WHITE), 10) << "the key block and the pixel it came from";
    Canvas back = MakeCanvas(12, 6, TABLE);
    plat::SetTextColour(back.dc, RED);
    plat::SetBackColour(back.dc, BLUE);
    plat::Blit(back.dc, {0, 0, 12, 6}, mono.dc, {0, 0}, plat::Rop::Copy);
    EXPECT_EQ(Map(back.dc, {5, 0, 10, 5}, BLUE), ".....\n.###.\n.###.\n.###.\n.....\n");
    EXPECT_EQ(plat::test::CountColour(plat::test::Snapshot(back.dc), {0, 0, 12, 6}, RED), 12 * 6 - 10);

    // Mono to mono: each raster operation on the bits.
    struct Row { plat::Rop rop; const char* white; };
    const Row rows[] = {{plat::Rop::Copy, "..##\n"}, {plat::Rop::And, "...#\n"}, {plat::Rop::Or, ".###\n"},
                        {plat::Rop::Xor, ".##.\n"}};
    for (const Row& r : rows) {
        Canvas a{plat::MemoryDc(), plat::NewMonoBitmap(4, 1)}, b{plat::MemoryDc(), plat::NewMonoBitmap(4, 1)};
        plat::Use(a.dc, a.bmp);
        plat::Use(b.dc, b.bmp);
        plat::Fill(a.dc, {1, 0, 2, 1}, plat::StockBrush(plat::StockBrushId::White));   // dst .#.#
        plat::Fill(a.dc, {3, 0, 4, 1}, plat::StockBrush(plat::StockBrushId::LightGrey));
        plat::Fill(b.dc, {2, 0, 4, 1}, plat::StockBrush(plat::StockBrushId::White));   // src ..##
        plat::Blit(a.dc, {0, 0, 4, 1}, b.dc, {0, 0}, r.rop);
        EXPECT_EQ(Map(a.dc, {0, 0, 4, 1}, WHITE), r.white) << int(r.rop);
        EXPECT_TRUE(OnlyBlackAndWhite(*plat::qt::ImageOf(a.bmp)));
    }

    // Stretched both ways, and a mono picture drawn by Qt (text), which comes out as the colour
    // drawing on the same black ground made black or white by luminance.
    Canvas big{plat::MemoryDc(), plat::NewMonoBitmap(24, 12)};
    plat::Use(big.dc, big.bmp);
    plat::StretchBlit(big.dc, {0, 0, 24, 12}, mono.dc, {0, 0, 12, 6});
    EXPECT_EQ(Map(big.dc, {10, 0, 20, 10}, WHITE),
              "..........\n..........\n..######..\n..######..\n..######..\n..######..\n"
              "..######..\n..######..\n..........\n..........\n");
    const plat::Colour ink = plat::Rgb(90, 200, 120), paper = plat::Rgb(40, 60, 250);
    Canvas colourText = MakeCanvas(80, 20, BLACK);
    Canvas monoText{plat::MemoryDc(), plat::NewMonoBitmap(80, 20)};
    plat::Use(monoText.dc, monoText.bmp);
    for (plat::Dc dc : {colourText.dc, monoText.dc}) {
        plat::SetTextColour(dc, ink);
        plat::SetBackColour(dc, paper);
        plat::SetBackMode(dc, plat::BackMode::Transparent);
        plat::TextAt(dc, {2, 2}, "Whist 7NT");
    }
    auto ct = plat::test::Snapshot(colourText.dc), mt = plat::test::Snapshot(monoText.dc);
    int mismatched = 0, white = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) {
            plat::Colour c = plat::test::Pixel(ct, x, y);
            plat::Colour want = (c.r * 30 + c.g * 59 + c.b * 11) / 100 >= 128 ? WHITE : BLACK;
            mismatched += !(plat::test::Pixel(mt, x, y) == want);
            white += want == WHITE;
        }
    EXPECT_EQ(mismatched, 0);
    EXPECT_GT(white, 20) << "the text shows";
    EXPECT_EQ(plat::qt::ImageOf(monoText.bmp)->format(), QImage::Format_Grayscale8);
    EXPECT_TRUE(OnlyBlackAndWhite(*plat::qt::ImageOf(monoText.bmp)));
}

// Masked drawing in one pass gives what the And with the mask and the Or with the picture give,
// at the picture's edges and through a clip too.
TEST(Canvas, BlitMaskedEqualsAndThenOr)
{
    struct Row {
        const char* name;
        plat::Rect to;
        plat::Point at;
        bool clip;
        int maskWidth;   // of the 14-wide picture
    };
    const Row rows[] = {
        {"inside", {3, 2, 12, 9}, {1, 1}, false, 14},
        {"through a clip", {0, 0, 14, 10}, {0, 0}, true, 14},
        {"past the target's edges", {-3, 6, 9, 14}, {2, 0}, false, 14},
        {"past the picture's edges", {4, 1, 18, 11}, {6, 3}, true, 14},
        {"a narrower mask", {0, 0, 14, 10}, {0, 0}, false, 9},
    };
    Canvas picture = MakeMixed(14, 10, 11);
    for (const Row& r : rows) {
        Canvas mask = MakeMonoPattern(r.maskWidth, 10);
        Canvas one = MakeMixed(16, 12, 77), two = MakeMixed(16, 12, 77);
        const plat::Rect clip{2, 3, 11, 8};
        for (plat::Dc dc : {one.dc, two.dc}) {
            plat::SetTextColour(dc, plat::Rgb(0x0F, 0xF0, 0x33));
            plat::SetBackColour(dc, plat::Rgb(0xFF, 0x7F, 0x00));
            if (r.clip)
                plat::SetClip(dc, &clip);
        }
        plat::BlitMasked(one.dc, r.to, picture.dc, mask.dc, r.at);
        plat::Blit(two.dc, r.to, mask.dc, r.at, plat::Rop::And);
        plat::Blit(two.dc, r.to, picture.dc, r.at, plat::Rop::Or);
        auto a = plat::test::Snapshot(one.dc), b = plat::test::Snapshot(two.dc), before = plat::test::Snapshot(MakeMixed(16, 12, 77).dc);
        EXPECT_EQ(a.pixels, b.pixels) << r.name;
        EXPECT_NE(a.pixels, before.pixels) << r.name << ": something is drawn";
    }
}

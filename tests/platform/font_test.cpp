// Fonts: the faces used, text extents in integer pixels, placement from the top of the cell and
// the Symbol face's suit bytes.

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/testing.h"
#include "platform/qt/internal.h"

#include <QFontInfo>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds a font from the few fields the tests vary and leaves the rest of FontSpec at its
// defaults. Heights are passed with either sign: a positive one is checked against the whole cell
// in PositiveHeightIsTheCell, while the fixed pixel widths in this file belong to negative ones.
plat::Font Make(const char* face, int height, int weight = 0, std::uint8_t charset = 0)
{
    plat::FontSpec spec;
    spec.height = height;
    spec.weight = weight;
    spec.charset = charset;
    // The copy stops one byte short of the array, so a long name is cut and the last byte of face
    // keeps the value FontSpec gave it.
    std::strncpy(spec.face, face, sizeof spec.face - 1);
    return plat::MakeFont(spec);
}

// Keeps a drawing context together with the bitmap it draws on, so that a test can draw and take
// its snapshot through the one dc.
struct Canvas {
    plat::Dc dc;
    plat::Bitmap bmp;
};

// Gives a canvas whose ground is entirely white. The tests rely on that: white outside a text cell
// means nothing was drawn there, and a dark pixel can only be ink.
Canvas MakeCanvas(int w, int h)
{
    Canvas c{plat::MemoryDc(), plat::NewBitmap(w, h)};
    plat::Use(c.dc, c.bmp);
    // The bitmap has to be in use before the fill, because the fill goes to whatever bitmap the
    // context holds at that moment.
    plat::Fill(c.dc, {0, 0, w, h}, plat::StockBrush(plat::StockBrushId::White));
    return c;
}

}  // namespace

// Covers an exact name, a name in another letter case, an unknown name and an empty one; the last
// two fall back to Liberation Sans. The mapped families must be installed on the machine that runs
// the test.
TEST(Font, FacesMapToPinnedFamilies)
{
    struct Row { const char* face; const char* family; };
    const Row rows[] = {
        {"Arial", "Liberation Sans"},         {"arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
        {"Verdana", "DejaVu Sans"},           {"Symbol", "DejaVu Sans"},
        {"Georgia", "DejaVu Serif"},          {"", "Liberation Sans"},
        {"Comic Whatever", "Liberation Sans"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.face);
        plat::Font f = Make(r.face, -16);
        const QFont* qf = plat::qt::QFontOf(f);
        ASSERT_NE(qf, nullptr);
        // QFontInfo reports the family Qt really matched, not the one that was asked for, so a
        // missing font fails here instead of being silently substituted.
        EXPECT_EQ(QFontInfo(*qf).family().toStdString(), r.family);
    }
}

// The widths are exact on purpose: a change of font files, hinting or rounding that moves one
// advance by a pixel shows up here before it shifts a layout.
TEST(Font, ExtentsAreTheIntegerSumsTheLayoutsWereMadeFor)
{
    Canvas c = MakeCanvas(400, 40);
    const char* text = "The quick brown fox 10 AKQJ";
    plat::Font regular = Make("Arial", -16);
    plat::Use(c.dc, regular);
    EXPECT_EQ(plat::TextSize(c.dc, text).width, 211);
    int sum = 0;
    // Measures each character alone through a view of length one. Kerning, or fractions rounded
    // only at the end, would make this sum differ from the width of the whole string.
    for (const char* p = text; *p; ++p)
        sum += plat::TextSize(c.dc, std::string_view(p, 1)).width;
    EXPECT_EQ(sum, 211) << "extents are unkerned sums of per-character advances";
    EXPECT_EQ(plat::TextSize(c.dc, "ab  ").width, plat::TextSize(c.dc, "ab").width + 2 * plat::TextSize(c.dc, " ").width)
        << "trailing blanks count";
    plat::Font bold = Make("Arial", -13, 700);
    plat::Use(c.dc, bold);
    EXPECT_EQ(plat::TextSize(c.dc, text).width, 184);
    // The same font made again measures the same.
    plat::Font again = Make("Arial", -16);
    // Goes back to the regular font after the bold one, so a measurement kept under the wrong font
    // would give 184 here and not 211.
    plat::Use(c.dc, again);
    EXPECT_EQ(plat::TextSize(c.dc, text).width, 211);
}

// The font chosen may be smaller than the requested cell by up to two pixels but never larger. For
// a cell of 20, ascent plus descent may be 18, 19 or 20.
TEST(Font, PositiveHeightIsTheCell)
{
    Canvas c = MakeCanvas(10, 10);
    for (int cell : {12, 16, 20, 27}) {
        SCOPED_TRACE(cell);
        plat::Use(c.dc, Make("Arial", cell));
        plat::TextMetrics m = plat::Metrics(c.dc);
        EXPECT_LE(m.ascent + m.descent, cell);
        EXPECT_GE(m.ascent + m.descent, cell - 2);
        EXPECT_EQ(m.height, m.ascent + m.descent);
    }
}

// Opaque mode paints the cell yellow on the white canvas, which makes its edges visible. The
// probes then compare the measured size with what was really painted.
TEST(Font, TextIsDrawnFromTheTopOfItsCellAndEndsWhereMeasured)
{
    Canvas c = MakeCanvas(300, 60);
    plat::Use(c.dc, Make("Arial", -16));
    plat::SetBackMode(c.dc, plat::BackMode::Opaque);
    plat::SetBackColour(c.dc, plat::Rgb(255, 255, 0));
    plat::SetTextColour(c.dc, plat::Rgb(0, 0, 0));
    plat::Size s = plat::TextSize(c.dc, "AKQJ");
    plat::TextAt(c.dc, {10, 20}, "AKQJ");
    auto img = plat::test::Snapshot(c.dc);
    const plat::Colour yellow = plat::Rgb(255, 255, 0), white = plat::Rgb(255, 255, 255);
    // The opaque cell covers exactly [10, 10 + width) x [20, 20 + height).
    EXPECT_EQ(plat::test::Pixel(img, 10, 20), yellow);
    // The cell is half-open, so its last pixel is at width - 1 and height - 1. The probes at width
    // and height, and those one pixel before the origin, must still be white.
    EXPECT_EQ(plat::test::Pixel(img, 10 + s.width - 1, 20 + s.height - 1), yellow);
    EXPECT_EQ(plat::test::Pixel(img, 9, 20), white);
    EXPECT_EQ(plat::test::Pixel(img, 10 + s.width, 20), white);
    EXPECT_EQ(plat::test::Pixel(img, 10, 19), white);
    EXPECT_EQ(plat::test::Pixel(img, 10, 20 + s.height), white);
    // Ink lies inside the cell, below its top.
    int inkTop = -1;
    // Finds the topmost row with ink. Yellow and white both have a red value of 255, so a red
    // below 128 can only come from the black glyphs. With no ink at all inkTop stays -1 and the
    // check against 20 fails.
    for (int y = 0; y < 60 && inkTop < 0; ++y)
        for (int x = 0; x < 300; ++x)
            if (plat::test::Pixel(img, x, y).r < 128) {
                inkTop = y;
                break;
            }
    EXPECT_GE(inkTop, 20);
    EXPECT_LT(inkTop, 20 + s.height);
}

// Checks the suits at two levels: the table that turns a byte into a character, and the pixels
// that come out of drawing those bytes.
TEST(Font, SymbolBytesDrawTheFourSuits)
{
    Canvas c = MakeCanvas(200, 40);
    plat::Font symbol = Make("Symbol", -16);
    plat::Use(c.dc, symbol);
    const char16_t suits[] = {u'\u2663', u'\u2666', u'\u2665', u'\u2660'};   // 0xA7..0xAA
    plat::qt::ObjectRecord* o = plat::qt::FindObject(symbol.id, plat::qt::ObjectKind::Font);
    ASSERT_NE(o, nullptr);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The table is indexed by the byte itself. For i = 2 the byte is 0xA9 and the entry must
        // be U+2665, the heart.
        EXPECT_EQ(o->font->character[0xA7 + i], suits[i]);
        std::string one(1, char(0xA7 + i));
        EXPECT_GT(plat::TextSize(c.dc, one).width, 4);
    }
    // Each suit draws ink; a plain font draws those bytes as their cp1252 characters instead.
    plat::SetTextColour(c.dc, plat::Rgb(0, 0, 0));
    plat::SetBackMode(c.dc, plat::BackMode::Transparent);
    plat::TextAt(c.dc, {0, 0}, "\xA7\xA8\xA9\xAA");
    auto img = plat::test::Snapshot(c.dc);
    int width = plat::TextSize(c.dc, "\xA7\xA8\xA9\xAA").width;
    // The two counts together prove that something was drawn: some white must remain, but fewer
    // than all width * 20 pixels of the strip. A fully white strip means no ink, and one without
    // white means a solid block.
    EXPECT_GT(plat::test::CountColour(img, {0, 0, width, 20}, plat::Rgb(255, 255, 255)), 0);
    EXPECT_LT(plat::test::CountColour(img, {0, 0, width, 20}, plat::Rgb(255, 255, 255)), width * 20);
    plat::qt::ObjectRecord* arial = plat::qt::FindObject(Make("Arial", -16).id, plat::qt::ObjectKind::Font);
    EXPECT_EQ(arial->font->character[0xA7], u'\u00A7');
}

// The same byte gives different letters depending on the charset of the font, so decoding belongs
// to each font and is not one global setting. Only the charset differs between the two fonts made
// here.
TEST(Font, PolishFontsDecodeThroughCp1250)
{
    plat::qt::ObjectRecord* pl = plat::qt::FindObject(Make("Arial", -16, 0, 238).id, plat::qt::ObjectKind::Font);
    plat::qt::ObjectRecord* en = plat::qt::FindObject(Make("Arial", -16, 0, 0).id, plat::qt::ObjectKind::Font);
    EXPECT_EQ(pl->font->character[0xB3], u'\u0142');   // l with stroke
    EXPECT_EQ(en->font->character[0xB3], u'\u00B3');   // superscript three
}

// Expected heights are whole multiples of the line height, and widths come from measuring the
// words first, so the rows hold whatever the advances are. The first two rows sit on either side
// of the limit: a box exactly as wide as the text keeps one line, one pixel less makes two.
TEST(Font, TextInBoxBreaksAtBlanksAndMeasures)
{
    Canvas c = MakeCanvas(300, 200);
    plat::Use(c.dc, Make("Arial", -16));
    int line = plat::Metrics(c.dc).height;
    int word = plat::TextSize(c.dc, "alpha").width;
    int two = plat::TextSize(c.dc, "alpha beta").width;
    struct Row { const char* name; const char* text; int width; unsigned flags; int lines; };
    const Row rows[] = {
        {"fits on one line", "alpha beta", two, plat::TEXT_WORD_BREAK, 1},
        {"breaks at the blank", "alpha beta", two - 1, plat::TEXT_WORD_BREAK, 2},
        {"a long word is never split", "alphabetagamma", word, plat::TEXT_WORD_BREAK, 1},
        {"line ends break", "alpha\nbeta\r\ngamma", 300, 0, 3},
        {"single line ignores the box", "alpha beta gamma", word, plat::TEXT_SINGLE_LINE, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The box starts with a bottom of 10 so that the test can see it being replaced by the
        // measured height. In the row with line ends, the pair \r\n must count as one break, which
        // gives 3 lines and not 4.
        plat::Rect box{0, 0, r.width, 10};
        int h = plat::TextInBox(c.dc, r.text, box, r.flags | plat::TEXT_MEASURE);
        EXPECT_EQ(h, r.lines * line);
        EXPECT_EQ(box.bottom, r.lines * line);
    }
    plat::Rect box{5, 0, 500, 10};
    // A doubled ampersand leaves one in the text and a single one disappears. The box starts 495
    // wide and must shrink to the width of "a&b Save".
    plat::TextInBox(c.dc, "a&&b &Save", box, plat::TEXT_MEASURE | plat::TEXT_SINGLE_LINE);
    EXPECT_EQ(plat::Width(box), plat::TextSize(c.dc, "a&b Save").width) << "prefixes are removed";
}

TEST(Font, SuitsSitOnTheLineOfTheTextBesideThem)
{
    // The lowest row of ink of a capital and of each suit drawn from the same top.
    auto lowestInk = [](const char* face, const char* text) {
        // A fresh canvas for each call keeps the ink of one glyph from being found while looking
        // for the next.
        Canvas c = MakeCanvas(60, 60);
        plat::Use(c.dc, Make(face, -32));
        plat::SetBackMode(c.dc, plat::BackMode::Transparent);
        plat::TextAt(c.dc, {5, 5}, text);
        auto img = plat::test::Snapshot(c.dc);
        // Scans upwards from the last row, so the first dark pixel met is on the lowest inked row.
        // It gives -1 when nothing was drawn.
        for (int y = 59; y >= 0; --y)
            for (int x = 0; x < 60; ++x)
                if (plat::test::Pixel(img, x, y).r < 100)
                    return y;
        return -1;
    };
    int letter = lowestInk("Arial", "A");
    for (const char* suit : {"\xA7", "\xA8", "\xA9", "\xAA"}) {
        SCOPED_TRACE(int(static_cast<unsigned char>(suit[0])));
        // The two faces map to different families with different ascents. Starting from the same
        // top they agree only if the suit is placed on the baseline of the text; one pixel is
        // allowed for the shapes.
        EXPECT_NEAR(lowestInk("Symbol", suit), letter, 1);
    }
}

TEST(Font, UnderlineRunsTheWholeMeasuredWidth)
{
    Canvas c = MakeCanvas(200, 40);
    plat::FontSpec spec;
    spec.height = -16;
    spec.underline = true;
    std::strcpy(spec.face, "Arial");
    plat::Use(c.dc, plat::MakeFont(spec));
    plat::SetBackMode(c.dc, plat::BackMode::Transparent);
    plat::TextAt(c.dc, {10, 5}, "a  b");
    int width = plat::TextSize(c.dc, "a  b").width;
    auto img = plat::test::Snapshot(c.dc);
    // Some row under the glyphs is ink from the first to the last pixel, blanks included.
    bool found = false;
    // Looks at strips one pixel high. A strip counts as the underline only if all its pixels are
    // pure black, which letters with blanks between them cannot give. No text colour is set, so
    // this relies on black being the default of the context.
    for (int y = 5; y < 5 + plat::Metrics(c.dc).height && !found; ++y)
        found = plat::test::CountColour(img, {10, y, 10 + width, y + 1}, plat::Rgb(0, 0, 0)) == width;
    EXPECT_TRUE(found);
}

// Text on a plain ground is kept and copied the next time; it must be what Qt draws on that
// ground, which Qt does itself where the ground is not plain.
TEST(Font, TextKeptFromAnEarlierDrawingIsWhatQtDraws)
{
    struct Row { plat::BackMode mode; plat::Colour ground, ink; };
    const Row rows[] = {
        {plat::BackMode::Transparent, plat::Rgb(0, 0x80, 0), plat::Rgb(255, 255, 255)},
        {plat::BackMode::Transparent, plat::Rgb(255, 255, 255), plat::Rgb(0, 0, 0)},
        {plat::BackMode::Opaque, plat::Rgb(200, 200, 255), plat::Rgb(128, 0, 0)},
    };
    plat::Font font = Make("Times New Roman", -17, 700);
    for (const Row& row : rows) {
        // Repaints the whole ground before each drawing, so that the four snapshots can be
        // compared pixel by pixel. The clip is set only after the fill and removed at the end: it
        // must limit the text alone, not the ground of this drawing or the next.
        auto draw = [&](Canvas& c, bool oddPixel, const plat::Rect* clip) {
            plat::Brush ground = plat::NewBrush(row.ground);
            plat::Fill(c.dc, {0, 0, 200, 40}, ground);
            plat::Delete(ground);
            // One pixel of another colour, under the area of the text that starts at (10, 8), is
            // enough to make the ground not plain and force the drawing through Qt.
            if (oddPixel)
                plat::SetPixelAt(c.dc, {14, 12}, plat::Rgb(1, 2, 3));
            plat::SetClip(c.dc, clip);
            plat::Use(c.dc, font);
            plat::SetBackMode(c.dc, row.mode);
            plat::SetBackColour(c.dc, plat::Rgb(255, 255, 0));
            plat::SetTextColour(c.dc, row.ink);
            plat::TextAt(c.dc, {10, 8}, "Wjq&y AKQ");
            plat::SetClip(c.dc, nullptr);
            return plat::test::Snapshot(c.dc);
        };
        Canvas c = MakeCanvas(200, 40);
        auto first = draw(c, false, nullptr);
        auto again = draw(c, false, nullptr);
        auto byQt = draw(c, true, nullptr);
        // The clip cuts the text on the left, on the right and through the height of the line,
        // which starts at y = 8.
        const plat::Rect clip{30, 0, 70, 17};
        auto clipped = draw(c, false, &clip);
        int differ = 0, byQtDiffers = 0, clipWrong = 0, inked = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x) {
                plat::Colour p = plat::test::Pixel(first, x, y);
                differ += !(p == plat::test::Pixel(again, x, y));
                // The odd pixel is left out because its ground differed by design.
                if (!(x == 14 && y == 12))
                    byQtDiffers += !(p == plat::test::Pixel(byQt, x, y));
                bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                // Inside the half-open clip the pixel must equal the unclipped drawing, and
                // outside it must still be the ground, so a kept copy has to obey the clip too.
                clipWrong += !(plat::test::Pixel(clipped, x, y) == (inside ? p : row.ground));
                inked += !(p == row.ground);
            }
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(byQtDiffers, 0);
        // Drawn over, the odd pixel of a ground that is not plain is Qt's blend, never a copy.
        if (row.mode == plat::BackMode::Transparent)
            EXPECT_FALSE(plat::test::Pixel(byQt, 14, 12) == plat::test::Pixel(first, 14, 12));
        EXPECT_EQ(clipWrong, 0);
        // Without this, the comparisons above would also pass if nothing had been drawn at all.
        EXPECT_GT(inked, 100);
    }
}

// The text panel: where words, links, blocks and diagrams land, checked through the link
// rectangles the renderer records and through pixel probes of the off-screen picture.

#include "window/text_panel.h"

#include "lessons/lessons_state.h"
#include "lessons/page_runner.h"
#include "model/auction.h"
#include "model/model_state.h"
#include "shell/shell_state.h"
#include "window/card_decks.h"
#include "window/fonts.h"
#include "window/inline_diagrams.h"
#include "window/window_state.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr plat::Rect NORMAL_PANEL{0, 406, 794, 519};
constexpr plat::Rect FULL_PAGE{0, 0, 794, 519};
constexpr plat::Colour PANEL_GREEN = plat::Rgb(200, 230, 200);

int FakeToolbarX(int command)
{
    return command == 1024 + 4 ? 80 : -1;
}

class TextPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Language = LANG_ENGLISH;
        CreateMainFonts();
        CreateDealFonts();
        bitmap = plat::NewBitmap(794, 519);
        dc = plat::MemoryDc();
        plat::Use(dc, bitmap);
        GatherTextPanelInputs(in);
        in.panel = NORMAL_PANEL;
        in.tableHeight = 519;
        in.textHeight = 20;
        in.panelColour = PANEL_GREEN;
        in.toolbarButtonX = FakeToolbarX;
        in.toolbarPicture = plat::Bitmap{};
        in.hotLink = in.pressedLink = in.glossaryTip = -1;
        std::memset(g_CardHighlight, 0, sizeof g_CardHighlight);
        std::memset(g_SuitHighlight, 0, sizeof g_SuitHighlight);
    }
    void TearDown() override
    {
        plat::DeleteDc(dc);
        plat::Delete(bitmap);
    }
    void Paint(const std::string& text)
    {
        plat::Brush white = plat::StockBrush(plat::StockBrushId::White);
        plat::Fill(dc, {0, 0, 794, 519}, white);
        std::memcpy(g_PanelText, text.data(), text.size());
        g_PanelTextLength = static_cast<int>(text.size());
        DrawTextPanel(dc, in);
        image = plat::test::Snapshot(dc);
        if (const char* dir = std::getenv("TEXT_PANEL_PNG"))
            plat::test::SavePng(image, std::string(dir) + "/" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                           std::to_string(++saved) + ".png");
    }
    int saved = 0;
    int W(plat::Font f, const std::string& s)
    {
        plat::Use(dc, f);
        return plat::TextSize(dc, s).width;
    }
    int Bold(const std::string& s) { return W(g_TextFontBold, s); }
    int Plain(const std::string& s) { return W(g_TextFont, s); }
    int Dark(plat::Rect r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                plat::Colour c = plat::test::Pixel(image, x, y);
                n += c.r < 100 && c.g < 100 && c.b < 100;
            }
        return n;
    }
    int Reddish(plat::Rect r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                plat::Colour c = plat::test::Pixel(image, x, y);
                n += c.r > 180 && c.g < 90 && c.b < 90;
            }
        return n;
    }

    plat::Bitmap bitmap;
    plat::Dc dc;
    TextPanelInputs in;
    plat::test::Image image;
};

// Each row wraps one word in a glossary link and says where that link must start and how
// wide its text is drawn.
struct PlaceCase {
    const char* name;
    std::string text;
    int left, top;
    std::string shown;   // the link text as drawn in bold
};

TEST_F(TextPanel, MarkupPlacesTheWordsThatFollow)
{
    int a = Plain("aaa");
    const PlaceCase cases[] = {
        {"plain start", "^*Bword^*N", 5, 406, "word"},
        {"double at shows one", "^*Ba@@b^*N", 5, 406, "a@b"},
        {"double hash shows one", "^*Ba##b^*N", 5, 406, "a#b"},
        {"tilde before lower case shows both", "^*Ba~xb^*N", 5, 406, "a~xb"},
        {"at before a non-argument drops it", "^*Ba@xb^*N", 5, 406, "a@b"},
        {"backtick is not shown", "^*Ba`b^*N", 5, 406, "ab"},
        {"toolbar picture without a button takes no room", "^$9^*Bw^*N", 5, 406, "w"},
        {"toolbar picture with a button is framed", "^$4^*Bw^*N", 47, 406, "w"},
        {"tab to column M", "^M^*Bw^*N", 12 * 794 / 26, 406, "w"},
        {"row C of a normal panel", "~C^*Bw^*N", 5, 406 + 2 * (113 / 26), "w"},
        {"step of five", "#5^*Bw^*N", 5, 406 + 5 * 113 / 260, "w"},
        {"margin moved by @2", "aaa@2\r\n^*Bw^*N", 5 + a, 426, "w"},
        {"margin back by @0 from the next line", "aaa@2\r\n@0\r\n^*Bw^*N", 5, 446, "w"},
        {"line break", "x\r\n^*Bw^*N", 5, 426, "w"},
        {"zero byte escape reads on", std::string("a`^\0", 4) + "^*Bw^*N", 5 + Plain("a"), 406, "w"},
        {"deal link hides its target", "^*Gboard12,two words^*N", 5, 406, "two words"},
        {"rule advances 17", "@-^*Bw^*N", 22, 406, "w"},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Paint(c.text);
        ASSERT_EQ(g_LinkCount, 0);
        EXPECT_EQ(g_TextLinks[0].left, c.left);
        EXPECT_EQ(g_TextLinks[0].top, c.top);
        EXPECT_EQ(g_TextLinks[0].right - g_TextLinks[0].left, Bold(c.shown));
        EXPECT_EQ(g_TextLinks[0].bottom, g_TextLinks[0].top + 20);
    }
}

TEST_F(TextPanel, LinkRecordsHoldKindAndTextOffsets)
{
    std::string text = "See ^*Gdeal7,this deal^*N now";
    Paint(text);
    ASSERT_EQ(g_LinkCount, 0);
    const TextLink& link = g_TextLinks[0];
    EXPECT_EQ(link.kind, 'G');
    EXPECT_EQ(text.substr(link.textStart, link.textEnd - link.textStart + 1), "this deal");
    EXPECT_EQ(link.left, 5 + Plain("See "));

    struct Case {
        const char* name;
        std::string text;
        int links;
    } cases[] = {
        {"a second link letter only switches the font", "^*Bone ^*Btwo^*N", 1},
        {"italic makes no link", "^*Iitalic^*N", 0},
        {"underline then web link", "^*Uu ^*Hwww.example.org^*N", 1},
        {"an empty link gets no record", "^*B^*N", 0},
        {"deal link without a comma swallows the rest", "^*Gnocomma at all", 0},
        {"a link open at the end is closed there", "^*Bopen", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paint(c.text);
        EXPECT_EQ(g_LinkCount + 1, c.links);
    }
    Paint("^*Bone ^*Btwo^*N");
    EXPECT_EQ(g_TextLinks[0].right, 5 + Bold("one two"));
    Paint("^*Bopen");
    EXPECT_EQ(g_TextLinks[0].textEnd, 6);
}

TEST_F(TextPanel, LinkUnderThePointerChangesColour)
{
    auto Blue = [&](plat::Rect r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                plat::Colour c = plat::test::Pixel(image, x, y);
                n += c.b > 180 && c.r < 90 && c.g < 90;
            }
        return n;
    };
    plat::Rect first{5, 407, 5 + Bold("one"), 426};
    struct Case {
        const char* name;
        int hot, pressed, tip;
        bool blue;
    } cases[] = {
        {"no pointer", -1, -1, -1, false},
        {"hovered with its tip", 0, -1, 0, true},
        {"hovered without a tip", 0, -1, -1, false},
        {"the first link pressed, pointer on no link", -1, 0, -1, true},
        {"hovered and pressed is light grey", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in.hotLink = c.hot;
        in.pressedLink = c.pressed;
        in.glossaryTip = c.tip;
        Paint("^*Bone^*N ^*Btwo^*N");
        EXPECT_EQ(Blue(first) > 10, c.blue);
        EXPECT_EQ(Blue({5 + Bold("one "), 407, 200, 426}), 0);   // the other link keeps its colour
    }
}

TEST_F(TextPanel, AWrappedLinkStartsWhereItsFirstWordIsDrawn)
{
    std::string filler;
    ASSERT_GT(Plain("filler "), 0);
    while (5 + Plain(filler + "filler ") < 789 - Bold("linked"))
        filler += "filler ";
    Paint(filler + "^*Blinked words^*N");
    ASSERT_EQ(g_LinkCount, 0);
    // "linked" still fits; "words" wraps, so the rectangle ends left of its start.
    EXPECT_EQ(g_TextLinks[0].left, 5 + Plain(filler));
    EXPECT_EQ(g_TextLinks[0].top, 406);
    EXPECT_EQ(g_TextLinks[0].right, 5 + Bold("words"));
    EXPECT_EQ(g_TextLinks[0].bottom, 426 + 20);
    EXPECT_LT(g_TextLinks[0].right, g_TextLinks[0].left);

    // A word too wide for the rest of the line moves down whole; one starting with "." stays.
    Paint(filler + "^*Blinkedlinkedlinked^*N");
    EXPECT_EQ(g_TextLinks[0].left, 5);
    EXPECT_EQ(g_TextLinks[0].top, 426);
    Paint(filler + "^*B.linkedlinkedlinked^*N");
    EXPECT_EQ(g_TextLinks[0].top, 406);
}

TEST_F(TextPanel, TextBelowThePanelIsLaidOutButNotDrawn)
{
    in.panel = plat::Rect{0, 300, 794, 400};
    Paint("a\r\nb\r\nc\r\nd\r\ne\r\n^*Bbelow^*N");
    ASSERT_EQ(g_LinkCount, 0);
    EXPECT_EQ(g_TextLinks[0].top, 400);   // at the bottom: recorded, not drawn
    EXPECT_EQ(Dark({5, 401, 100, 420}), 0);
    EXPECT_GT(Dark({5, 381, 100, 400}), 0);   // "e", the line above, is drawn
}

TEST_F(TextPanel, OnlyOneHundredFiftyLinksAreRecorded)
{
    std::string text;
    for (int i = 0; i < 151; ++i)
        text += "^*Bw^*N ";
    Paint(text);
    EXPECT_EQ(g_LinkCount, TEXT_LINK_MAX - 1);
}

TEST_F(TextPanel, LongRunsAreCutIntoWordsWithoutOverrun)
{
    std::string run(1200, 'm');
    Paint("^*B" + run + "^*N");
    ASSERT_EQ(g_LinkCount, 0);
    EXPECT_EQ(g_TextLinks[0].textEnd - g_TextLinks[0].textStart + 1, 1200);
    EXPECT_GT(g_TextLinks[0].bottom, 406 + 40);   // three pieces of at most 500 bytes
}

TEST_F(TextPanel, CentredLineIsDrawnBetweenTheMargins)
{
    Paint("^-^*Bcentre me^*N\r\n^-^*Bleft^*N");
    ASSERT_EQ(g_LinkCount, 1);
    int w = Bold("centre me");
    EXPECT_EQ(g_TextLinks[0].left, 5 + (792 - (5 + w)) / 2);
    EXPECT_EQ(g_TextLinks[1].left, 5);
    EXPECT_EQ(g_TextLinks[1].top, 426);
}

TEST_F(TextPanel, BlockIsBoxedBehindItsText)
{
    Paint("{^*Bboxed words^*N}");
    ASSERT_EQ(g_LinkCount, 0);
    EXPECT_EQ(g_TextLinks[0].left, 5);
    int right = 5 + Bold("boxed words") + 3;
    // Inside the box the block's background (white), outside it the panel's green.
    EXPECT_EQ(plat::test::Pixel(image, right - 2, 424), plat::Rgb(255, 255, 255));
    EXPECT_EQ(plat::test::Pixel(image, right + 4, 424), PANEL_GREEN);
    EXPECT_GT(Dark({1, 416, 3, 417}), 0);   // the outline, left of the text's margin
    // The text is drawn over the box, not under it.
    EXPECT_GT(Dark({5, 406, right, 426}), 20);

    // The block's box follows the background escape: colour slot 1 through code 17.
    in.colourSlots[1] = PanelColourSlot{plat::Rgb(255, 255, 0), true};
    Paint(std::string("`^\x11") + "{^*Bboxed words^*N}");
    EXPECT_EQ(plat::test::Pixel(image, right - 2, 424), plat::Rgb(255, 255, 0));
}

TEST_F(TextPanel, BlockOfABookWithAChapterPictureIsAPlainRectangle)
{
    in.bookChapterPicture = true;
    Paint("{^*Bboxed words^*N}");
    EXPECT_EQ(Dark({1, 416, 3, 417}), 0);   // filled, no outline
    EXPECT_EQ(plat::test::Pixel(image, 3, 416), plat::Rgb(255, 255, 255));
    Paint("{^@SAK@}");
    EXPECT_GT(Dark({1, 416, 3, 417}), 0);   // a block with a diagram keeps its frame
    in.flatStyle = true;
    Paint("{^@SAK@}");
    EXPECT_EQ(Dark({1, 416, 3, 417}), 0);
}

TEST_F(TextPanel, SuitSymbolsAndColoursArePainted)
{
    Paint("@H@D");
    EXPECT_GT(Reddish({0, 380, 100, 440}), 20);
    Paint("@S@C");
    EXPECT_EQ(Reddish({0, 380, 100, 440}), 0);
    EXPECT_GT(Dark({0, 380, 100, 440}), 20);

    // A colour slot through code 6 + 2, and black again through code 15 without a current slot.
    in.colourSlots[2] = PanelColourSlot{plat::Rgb(220, 0, 0), true};
    Paint(std::string("`^\x08") + "RED`^\x0F black");
    EXPECT_GT(Reddish({0, 406, 5 + Plain("RED"), 426}), 10);
    EXPECT_EQ(Reddish({5 + Plain("RED") + 1, 406, 300, 426}), 0);

    // Words before the text that "at" kept are grey.
    in.oldTextEnd = 4;
    Paint("old new");
    EXPECT_EQ(Dark({5, 407, 5 + Plain("old"), 426}), 0);
    EXPECT_GT(Dark({5 + Plain("old "), 407, 5 + Plain("old new"), 426}), 10);
}

// A suit symbol inside a word sits on the text's line at the text's size: its ink lies
// between the top and the foot of the letters beside it, and it keeps no blank of its own
// before or after it. A colon after a bold term stays on the term's line.
TEST_F(TextPanel, SuitSymbolsSitOnTheLineAtTheTextsSize)
{
    struct Ink { int left = 9999, right = -1, top = 9999, bottom = -1; };
    auto inkOf = [&](bool red, int x0, int x1) {
        Ink ink;
        // The letters below the panel's frame; the symbol wherever it is drawn.
        for (int y = red ? 380 : 408; y < 430; ++y)
            for (int x = std::max(x0, 3); x < x1; ++x) {
                plat::Colour c = plat::test::Pixel(image, x, y);
                bool isRed = c.r > 180 && c.g < 90 && c.b < 90;
                bool isDark = c.r < 100 && c.g < 100 && c.b < 100;
                if (red ? isRed : isDark) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                }
            }
        return ink;
    };
    for (const char* suit : {"H", "D"}) {
        SCOPED_TRACE(suit);
        Paint(std::string("the @") + suit + "AK wins");
        Ink glyph = inkOf(true, 0, 300);
        ASSERT_GE(glyph.right, 0);
        Ink before = inkOf(false, 0, glyph.left);       // "the"
        Ink after = inkOf(false, glyph.right + 1, glyph.right + 1 + Plain("AK") + 4);   // "AK"
        EXPECT_GE(glyph.top, before.top - 1) << "higher than the letters";
        EXPECT_LE(glyph.bottom, before.bottom + 1) << "below the line";
        EXPECT_LE(glyph.bottom - glyph.top, before.bottom - before.top + 2) << "larger than the text";
        EXPECT_LE(glyph.left - before.right, Plain(" ") + 3) << "a stray blank before the symbol";
        EXPECT_LE(after.left - glyph.right, 3) << "a stray blank after the symbol";
    }

    // The letters after a symbol keep the text's font.
    Paint("@Hwinning");
    Ink glyph = inkOf(true, 0, 300);
    Ink word = inkOf(false, glyph.right + 1, 400);
    EXPECT_NEAR(word.right - word.left + 1, Plain("winning"), 3) << "the word after the symbol changed its font";

    // The panel ends just after the bold term: the colon does not start the next line.
    in.panel = {0, 406, 5 + Bold("term") + 3, 519};
    Paint("^*Bterm^*N:");
    EXPECT_EQ(Dark({3, 429, 5 + Bold("term"), 450}), 0) << "a line starts with the colon";
    in.panel = NORMAL_PANEL;
}

TEST_F(TextPanel, ClearingBelowTakesTheHitAreaOfLinksThere)
{
    Paint("^*Babove^*N\r\n@4^*Bbelow^*N");
    ASSERT_EQ(g_LinkCount, 1);
    EXPECT_LT(g_TextLinks[0].top, g_TextLinks[0].bottom);   // ends at 426: untouched
    EXPECT_EQ(g_TextLinks[1].top, 426);                     // drawn after the clear
    Paint("^*Babove^*N\r\n^*Bbelow^*N\r\n~A@4");
    EXPECT_GT(g_TextLinks[0].top, g_TextLinks[0].bottom);
    EXPECT_GT(g_TextLinks[1].top, g_TextLinks[1].bottom);
}

TEST_F(TextPanel, PictureSlotIsCopiedAndAdvancesX)
{
    plat::Bitmap pic = plat::NewBitmap(30, 12);
    plat::Dc pdc = plat::MemoryDc();
    plat::Bitmap old = plat::Use(pdc, pic);
    plat::Brush blue = plat::NewBrush(plat::Rgb(0, 0, 255));
    plat::Fill(pdc, {0, 0, 30, 12}, blue);
    plat::Use(pdc, old);
    in.pictures[3] = PanelPicture{pic, 30, 12};
    Paint("a^3^*Bb^*N ^4^*Bc^*N");
    ASSERT_EQ(g_LinkCount, 1);
    EXPECT_EQ(g_TextLinks[0].left, 5 + Plain("a") + 30);
    EXPECT_EQ(g_TextLinks[1].left, g_TextLinks[0].right + Plain(" "));   // slot 4 is empty
    EXPECT_EQ(plat::test::Pixel(image, 5 + Plain("a") + 10, 410), plat::Rgb(0, 0, 255));

    // The board picture stands at row hb and column wb of the panel, under the text.
    in.pictures[3] = PanelPicture{};
    in.boardPicture = PanelPicture{pic, 30, 12};
    in.boardRow = 13;
    in.boardColumn = 2;
    Paint("");
    int x = static_cast<int>(794 / 26.0 * 2), y = static_cast<int>(406 + 113 / 26.0 * 13);
    EXPECT_EQ(plat::test::Pixel(image, x, y), plat::Rgb(0, 0, 255));
    EXPECT_EQ(plat::test::Pixel(image, x - 1, y), PANEL_GREEN);
    in.problem = true;
    Paint("");
    EXPECT_EQ(plat::test::Pixel(image, x, y), PANEL_GREEN);
    plat::Delete(blue);
    plat::DeleteDc(pdc);
    plat::Delete(pic);
}

TEST_F(TextPanel, EmptyTextDrawsOnlyThePanel)
{
    Paint("");
    EXPECT_EQ(g_LinkCount, -1);
    EXPECT_EQ(plat::test::Pixel(image, 400, 460), PANEL_GREEN);
    in.quizActive = true;
    Paint("^*Bhidden^*N");
    EXPECT_EQ(g_LinkCount, -1);
}

TEST_F(TextPanel, HandDiagramTakesItsRoomBesideAndBelow)
{
    in.panel = FULL_PAGE;
    int cw = Plain(" ");
    int spades = 5 + 20 + Plain("A") + Plain("K") + Plain("Q") + 3 * 2;
    Paint("^@SAKQ@^*Bbeside^*N\r\n^*Bbelow^*N");
    ASSERT_EQ(g_LinkCount, 1);
    EXPECT_EQ(g_TextLinks[0].left, spades + cw);
    EXPECT_EQ(g_TextLinks[0].top, 0);
    EXPECT_EQ(g_TextLinks[1].top, 6 + 4 * 20 + 1);
    // Four rows from 6 pixels below the line's top: the spade row has dark pixels.
    EXPECT_GT(Dark({5 + 20, 6, spades, 26}), 20);

    // The same cards as the first of four hands are South alone, six rows down at the left.
    Paint("^@SAKQ,,,@\r\n^*Bbelow^*N");
    EXPECT_EQ(g_TextLinks[0].top, 6 + 10 * 20 + 1);
    EXPECT_GT(Dark({5 + 20, 6 + 6 * 20, spades, 6 + 7 * 20}), 20);
    EXPECT_EQ(Dark({5 + 20, 6, spades, 26}), 0);
}

TEST_F(TextPanel, FullDealShowsCaptionsAndAllFourHands)
{
    in.panel = FULL_PAGE;
    in.diagramDealer = SEAT_NORTH;
    std::strcpy(g_SeatName[SEAT_NORTH], "North");
    g_VulNS = 1;
    g_VulEW = 0;
    Paint("^@SAKQJHAKQJDAKQJCA,ST98HT98DT98CKQJT,S7654H7654D7654C9,@\r\n^*Bbelow^*N");
    ASSERT_EQ(g_LinkCount, 0);
    EXPECT_EQ(g_TextLinks[0].top, 6 + 10 * 20 + 1);
    EXPECT_GT(Dark({5, 8, 5 + Plain("N Deals"), 28}), 10);           // the dealer line
    EXPECT_GT(Dark({5, 28, 5 + Plain("NS Vul"), 48}), 10);           // the vulnerability line
    EXPECT_GT(Dark({5 + 20, 6 + 3 * 20, 120, 6 + 4 * 20}), 10);      // West's spades
    // East holds the 13 cards nobody listed: it stands right of the others, on West's rows.
    EXPECT_GT(Dark({400, 6 + 3 * 20, 794, 6 + 7 * 20}), 10);
}

TEST_F(TextPanel, AuctionDiagramRowsAndColumns)
{
    in.panel = FULL_PAGE;
    int k = static_cast<int>((794 * 0.4 - 10) / 4);
    Paint("^!-1SP2H@^*Bbeside^*N\r\n^*Bbelow^*N");
    ASSERT_EQ(g_LinkCount, 1);
    EXPECT_EQ(g_TextLinks[0].left, 5 + 4 * k);
    EXPECT_EQ(g_TextLinks[1].top, 2 * 28);
    // West's cell stays empty; North's one spade is drawn in the second column.
    EXPECT_EQ(Dark({5 + 2, 30, 5 + k - 2, 54}), 0);
    EXPECT_GT(Dark({5 + k, 28, 5 + 2 * k, 56}), 10);

    Paint("^!N1SP2H@^*Bbeside^*N\r\n^*Bbelow^*N");
    EXPECT_EQ(g_TextLinks[0].left, 5 + 2 * k);
    EXPECT_EQ(g_TextLinks[1].top, 3 * 28);   // headings, then two rows of two
}

TEST_F(TextPanel, StoredAuctionDiagram)
{
    in.panel = FULL_PAGE;
    std::memset(g_AuctionGrid, 0, sizeof g_AuctionGrid);
    g_AuctionRound = 1;
    g_AuctionColumn = 2;      // North deals and is on turn
    g_PassCount = -1;
    g_LastAuctionRound = 1;
    Paint("^!@\r\n^*Bbelow^*N");
    EXPECT_EQ(g_TextLinks[0].top, 28);   // only the heading row
    in.shownHand = SEAT_NORTH;
    g_TurnSeat = SEAT_NORTH;
    Paint("^!>@\r\n^*Bbelow^*N");
    EXPECT_EQ(g_TextLinks[0].top, 2 * 28);
    int k = static_cast<int>((794 * 0.4 - 10) / 4);
    EXPECT_GT(Dark({5 + k, 28, 5 + 2 * k, 56}), 5);   // the "?" under North
}

// The heading row of an auction diagram: under fa each heading is red for a vulnerable side
// ("Opener" and "Responder" stand for West and North), and only under fa are the seats other
// than a singled-out hand greyed; without fa every heading stays black.
TEST_F(TextPanel, AuctionDiagramHeadingsTakeTheirSidesColours)
{
    const plat::Colour red = plat::Rgb(255, 64, 64), grey = plat::Rgb(192, 192, 192);
    in.panel = FULL_PAGE;
    std::memset(g_AuctionGrid, 0, sizeof g_AuctionGrid);
    g_AuctionRound = 1;
    g_AuctionColumn = 1;
    g_PassCount = -1;
    g_LastAuctionRound = 1;
    g_VulNS = 1;
    g_VulEW = 0;
    int k = static_cast<int>((794 * 0.4 - 10) / 4);
    struct Row {
        const char* name;
        const char* text;
        bool fa;
        int shownHand;
        int cellWidth;        // 0: the four-column width
        bool red[2];          // the first two heading cells
        bool greyName[2];     // the name in the cell drawn grey, else black
    } rows[] = {
        {"four seats under fa", "^!@", true, 0, 0, {false, true}, {false, false}},
        {"opener and responder under fa", "^!O@", true, 0, -1, {false, true}, {false, false}},
        {"a singled-out hand without fa", "^!@", false, SEAT_NORTH, 0, {false, false}, {false, false}},
        {"a singled-out hand under fa", "^!@", true, SEAT_NORTH, 0, {false, true}, {true, false}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        in.auctionVulColours = r.fa;
        in.shownHand = r.shownHand;
        int w = r.cellWidth < 0 ? W(g_DealFont26, "Responder") : k;
        Paint(std::string(r.text));
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(testing::Message() << "column " << c);
            plat::Rect cell = {5 + c * w + 2, 2, 5 + (c + 1) * w - 2, 26};
            EXPECT_EQ(plat::test::CountColour(image, cell, red) > 50, r.red[c]);
            EXPECT_EQ(plat::test::CountColour(image, cell, grey) > 10, r.greyName[c]);
            EXPECT_EQ(Dark(cell) > 10, !r.greyName[c]);
        }
    }
    in.auctionVulColours = false;
    in.shownHand = 0;
}

TEST_F(TextPanel, CardPictureDiagramsAreFannedAndDoubled)
{
    LoadCardDecks();
    in.panel = FULL_PAGE;
    int rh = g_CardHeight / 3;
    int y0 = static_cast<int>(0.3 * rh);
    int right = 5 + g_CardWidth * 18 / 100 + g_CardWidth + 3;
    Paint("^@PSAK@^*Bbeside^*N\r\n^*Bbelow^*N");
    ASSERT_EQ(g_LinkCount, 1);
    EXPECT_EQ(g_TextLinks[0].left, right);
    EXPECT_EQ(g_TextLinks[1].top, y0 + g_CardHeight + 5 + 1);
    EXPECT_LT(plat::test::CountColour(image, {5, y0 + 6, 5 + g_CardWidth, y0 + 6 + g_CardHeight}, PANEL_GREEN), 100);

    // "G" doubles each hand in place; "B" follows the user's choice, text diagrams here.
    Paint("^@GSAK@^*Bbeside^*N");
    EXPECT_EQ(g_TextLinks[0].left, 2 * right - 5);
    in.cardPictures = false;
    Paint("^@BSAK@^*Bbeside^*N");
    EXPECT_EQ(g_TextLinks[0].left, 5 + 20 + Plain("A") + Plain("K") + 2 * 2 + Plain(" "));
    DeleteCardDecks();
}

TEST_F(TextPanel, TextOfABareDealFlowsBesideItsBlock)
{
    in.dealOnly = true;
    Paint("{^*Bblock^*N}^*Bbeside^*N\r\n\r\n\r\n^*Bunder^*N");
    ASSERT_EQ(g_LinkCount, 2);
    EXPECT_EQ(g_TextLinks[1].left, 5 + Bold("block") + 5);
    EXPECT_EQ(g_TextLinks[1].top, 406);
    EXPECT_EQ(g_TextLinks[2].left, 5);   // past the block the margins come back
    in.dealOnly = false;
    Paint("{^*Bblock^*N}^*Bafter^*N");
    EXPECT_EQ(g_TextLinks[1].left, 5 + Bold("block"));
}

TEST_F(TextPanel, FullTextPageShowsItsTitleBox)
{
    in.panel = FULL_PAGE;
    in.fullTextPage = true;
    in.titlePage = true;
    in.titleBoxColour = plat::Rgb(0, 0, 128);
    in.pageName = "Lesson One";
    Paint("~M^*Btext^*N");
    int w = W(g_TitleFont, "Lesson One");
    int left = (794 - (794 / 10 + w)) / 2;
    EXPECT_EQ(plat::test::Pixel(image, left + 3, 45), plat::Rgb(0, 0, 128));
    EXPECT_EQ(g_TextLinks[0].top, 12 * (519 / 26));   // the title does not move the text
    // A name too wide even when split is not shown.
    in.pageName = "Averyveryverylongnamewithoutanyblankatallthatcannotfitthebox";
    Paint("");
    EXPECT_EQ(plat::test::CountColour(image, {0, 0, 794, 519}, plat::Rgb(0, 0, 128)), 0);
}

// The table painter's call takes its states from the script: the panel colour of bg, the
// colour slot of cd (an index outside the slots is no slot), a full text page from the top.
TEST_F(TextPanel, PaintingReadsTheScriptState)
{
    g_PanelBrush = 0xC8E6C8;   // PANEL_GREEN
    g_ColourSlots[2] = ColourSlot{220, 0, 0};
    g_CurrentColour = 2;
    g_FullTextPage = 1;
    std::string text = "word";
    std::memcpy(g_PanelText, text.data(), text.size());
    g_PanelTextLength = static_cast<int>(text.size());
    PaintTextPanel(100, dc, plat::Dc{}, 0);
    image = plat::test::Snapshot(dc);
    EXPECT_EQ(plat::test::Pixel(image, 400, 300), PANEL_GREEN);
    EXPECT_GT(Reddish({5, 1, 5 + Plain("word"), 20}), 10);

    g_CurrentColour = 12;
    PaintTextPanel(100, dc, plat::Dc{}, 0);
    image = plat::test::Snapshot(dc);
    EXPECT_EQ(Reddish({5, 1, 5 + Plain("word"), 20}), 0);
    EXPECT_GT(Dark({5, 1, 5 + Plain("word"), 20}), 10);

    g_PanelBrush = 0xFFFFFF;
    g_ColourSlots[2] = ColourSlot{};
    g_CurrentColour = -1;
    g_FullTextPage = 0;
}

// The title box of a full text page is drawn in the box colour the document was given: in
// a book the entry's colour (entry 2 of a book takes the third colour, green).
TEST_F(TextPanel, TitleBoxTakesTheDocumentsBoxColour)
{
    g_BookOpen = 1;
    g_BookEntry = 2;
    ResetMovieState();
    g_FullTextPage = 1;
    std::snprintf(g_MovieName, sizeof g_MovieName, "Lesson One");
    g_PanelTextLength = 0;
    PaintTextPanel(100, dc, plat::Dc{}, 0);
    image = plat::test::Snapshot(dc);
    int w = W(g_TitleFont, "Lesson One");
    int left = (794 - (794 / 10 + w)) / 2;
    EXPECT_EQ(plat::test::Pixel(image, left + 3, 45), plat::Rgb(0, 196, 0));
    EXPECT_EQ(plat::test::CountColour(image, {0, 0, 794, 519}, plat::Rgb(0, 0, 128)), 0) << "no navy";
    g_FullTextPage = 0;
    g_MovieName[0] = 0;
    g_BookOpen = 0;
    g_BookEntry = -1;
}

std::string ReadPage(const std::string& name)
{
    const char* root = std::getenv("TENACE_SOURCE_DIR");
    std::string path = std::string(root ? root : ".") + "/tests/window/text_panel_pages/" + name + ".txt";
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The pages renderpanel draws for a person to look at (tests/window/text_panel_pages), each
// with a probe that fails when its feature is not drawn.
TEST_F(TextPanel, ShowcasePagesDrawTheirFeatures)
{
    in.panel = FULL_PAGE;
    in.fullTextPage = true;
    in.colourSlots[0] = PanelColourSlot{plat::Rgb(200, 0, 0), true};
    in.colourSlots[3] = PanelColourSlot{plat::Rgb(255, 255, 150), true};
    struct Case {
        const char* page;
        int links;
        plat::Rect dark;       // must hold dark pixels
        plat::Rect light;      // must hold none
        plat::Rect red;        // must hold red pixels (empty: not checked)
    } cases[] = {
        {"plain", 0, {300, 1, 500, 20}, {5, 1, 250, 20}, {}},
        {"styles", 1, {5, 40, 200, 60}, {600, 1, 790, 20}, {5, 21, 100, 40}},
        {"suits", 0, {5, 1, 200, 20}, {700, 1, 790, 60}, {300, 1, 360, 20}},
        {"links", 5, {5, 1, 200, 20}, {400, 60, 790, 120}, {}},
        {"block", 0, {1, 24, 3, 40}, {400, 1, 790, 20}, {}},
        {"hand", 0, {100, 1, 180, 80}, {350, 1, 790, 20}, {90, 20, 120, 40}},
        {"auction", 0, {100, 1, 420, 56}, {5, 30, 100, 56}, {340, 30, 400, 56}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        std::string text = ReadPage(c.page);
        ASSERT_FALSE(text.empty());
        Paint(text);
        EXPECT_EQ(g_LinkCount + 1, c.links);
        EXPECT_GT(Dark(c.dark), 0);
        EXPECT_EQ(Dark(c.light), 0);
        if (!IsEmpty(c.red))
            EXPECT_GT(Reddish(c.red), 5);
    }
    Paint(ReadPage("links"));
    const int kinds[5] = {'G', 'F', 'B', 'H', 'B'};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g_TextLinks[i].kind, kinds[i]);
}

TEST_F(TextPanel, PolishPageDrawsItsOwnLetters)
{
    in.panel = FULL_PAGE;
    std::string text = ReadPage("polish");
    ASSERT_FALSE(text.empty());
    Paint(text);
    plat::test::Image english = image;
    g_Language = LANG_POLISH;
    CreateMainFonts();
    GatherTextPanelInputs(in);
    in.panel = FULL_PAGE;
    in.panelColour = PANEL_GREEN;
    Paint(text);
    g_Language = LANG_ENGLISH;
    CreateMainFonts();
    // The first line has no letters outside ASCII; the third line's letters differ.
    int same = 0, differ = 0;
    for (int x = 0; x < 794; ++x) {
        same += plat::test::Pixel(image, x, 10) == plat::test::Pixel(english, x, 10);
        for (int y = 40; y < 80; ++y)
            differ += !(plat::test::Pixel(image, x, y) == plat::test::Pixel(english, x, y));
    }
    EXPECT_EQ(same, 794);
    EXPECT_GT(differ, 100);
}

// ---- the kept layout ----

int s_ToolbarX = 80;
int MovableToolbarX(int command)
{
    return command == 1024 + 4 ? s_ToolbarX : -1;
}

bool SameLinks(const std::vector<TextLink>& a, const std::vector<TextLink>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right ||
            a[i].bottom != b[i].bottom || a[i].kind != b[i].kind || a[i].textStart != b[i].textStart ||
            a[i].textEnd != b[i].textEnd)
            return false;
    return true;
}

// Each row paints a text, changes one thing the paint reads, and paints again: the second
// paint, which may use the layout kept from the first, must equal a paint that lays the text
// out afresh, pixel for pixel and link for link, and must differ from the first.
TEST_F(TextPanel, KeptLayoutFollowsEveryChange)
{
    using Change = void (*)(TextPanelInputs& in, std::string& text);
    struct Case {
        const char* name;
        std::string text;
        Change change;
    } cases[] = {
        {"a letter of the text", "Lead ^*Bthe^*N ace.\r\nThen ^*Bduck^*N a round.",
         [](TextPanelInputs&, std::string& t) { t[0] = 'W'; }},
        {"the bold font", "Lead ^*Bthe^*N ace and ^*Bduck^*N.",
         [](TextPanelInputs& in, std::string&) { in.fonts.bold = g_TextFontItalic; }},
        {"a font slot's line height", std::string("^") + '\0' + "slot line\r\nnext ^*Bline^*N",
         [](TextPanelInputs& in, std::string&) { in.fontSlots[0].height = 40; }},
        {"the panel's width", std::string(40, 'w').insert(0, "^*Bfirst^*N words and more words ") + " tail",
         [](TextPanelInputs& in, std::string&) { in.panel.right = 300; }},
        {"the line height", "one\r\ntwo\r\n^*Bthree^*N",
         [](TextPanelInputs& in, std::string&) { in.textHeight = 30; }},
        {"the Swedish jack", "^@SKJ2,HA,DQ,C3@ after ^*Bhand^*N",
         [](TextPanelInputs&, std::string&) { g_Language = LANG_SWEDISH; }},
        {"the German auction words", "^!-1SP2SD@ after",
         [](TextPanelInputs&, std::string&) { g_Language = LANG_GERMAN; }},
        {"a round of the deal's auction", "^!@ bidding\r\nnext ^*Bline^*N",
         [](TextPanelInputs&, std::string&) {
             for (int c = 1; c <= 4; ++c)
                 g_AuctionGrid[2][c] = AuctionCell{0, CALL_PASS};
             g_AuctionRound = 3;
         }},
        {"a toolbar button", "press ^$4 then ^*Bgo^*N",
         [](TextPanelInputs&, std::string&) { s_ToolbarX = -1; }},
        {"a picture's size", "see ^0 then ^*Bgo^*N",
         [](TextPanelInputs& in, std::string&) { in.pictures[0].width = 20; }},
        {"a colour slot", "^\x06red words ^*Bhere^*N",
         [](TextPanelInputs& in, std::string&) { in.colourSlots[0].colour = plat::Rgb(0, 0, 220); }},
        {"the hot link", "read ^*Bthe^*N and ^*Bduck^*N",
         [](TextPanelInputs& in, std::string&) {
             in.hotLink = 1;
             in.glossaryTip = 3;
         }},
        {"the hot link of a page of everything",
         "^-^*BThe finesse^*N^-\r\n@4Look: ^@SAQ2,,SJ76,@ you hold the ^*Bfinesse^*N @S@H.\r\n"
         "{The odds ^!-1SP2S@ in a block}\r\n@-rule ^0 picture ^$4 button ^*Gdeal12,this deal^*N\r\n"
         "~Tfurther down ^*Bhigh^*N",
         [](TextPanelInputs& in, std::string&) {
             in.hotLink = 1;
             in.glossaryTip = 1;
         }},
        {"the pressed link", "read ^*Bthe^*N and ^*Bduck^*N",
         [](TextPanelInputs& in, std::string&) { in.pressedLink = 0; }},
        {"the old text's end", "old words ^*Bthen^*N new words",
         [](TextPanelInputs& in, std::string&) { in.oldTextEnd = 12; }},
        {"a highlighted card", "^@SKQ2,HA,DQ,C3@ after",
         [](TextPanelInputs&, std::string&) { g_CardHighlight[1][13] = 1; }},
    };
    TextPanelInputs base = in;
    base.panel = FULL_PAGE;
    base.colourSlots[0] = PanelColourSlot{plat::Rgb(200, 0, 0), true};
    base.fontSlots[0] = PanelFontSlot{g_TextFontBold, 20};
    base.toolbarButtonX = MovableToolbarX;
    base.boxEdgeDepth = 3;
    plat::Bitmap picture = plat::NewBitmap(64, 40);
    {
        plat::Dc pdc = plat::MemoryDc();
        plat::Bitmap old = plat::Use(pdc, picture);
        plat::Fill(pdc, {0, 0, 64, 40}, plat::StockBrush(plat::StockBrushId::Grey));
        plat::Use(pdc, old);
        plat::DeleteDc(pdc);
    }
    base.pictures[0] = PanelPicture{picture, 64, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in = base;
        g_Language = LANG_ENGLISH;
        s_ToolbarX = 80;
        std::memset(g_CardHighlight, 0, sizeof g_CardHighlight);
        ResetAuction(1);
        for (int col = 1; col <= 4; ++col)
            g_AuctionGrid[1][col] = col == 1 ? AuctionCell{1, 1} : AuctionCell{0, CALL_PASS};
        g_AuctionRound = 2;
        g_AuctionColumn = 1;
        g_PassCount = 0;
        std::string text = c.text;
        Paint(text);
        plat::test::Image before = image;
        c.change(in, text);
        Paint(text);
        plat::test::Image kept = image;
        std::vector<TextLink> keptLinks(g_TextLinks, g_TextLinks + g_LinkCount + 1);
        ResetTextPanelState();
        Paint(text);
        std::vector<TextLink> freshLinks(g_TextLinks, g_TextLinks + g_LinkCount + 1);
        EXPECT_TRUE(kept.pixels == image.pixels);
        EXPECT_TRUE(SameLinks(keptLinks, freshLinks));
        EXPECT_FALSE(before.pixels == image.pixels) << "the change shows";
    }
    g_Language = LANG_ENGLISH;
    ResetAuction(0);
    plat::Delete(picture);
}

}  // namespace

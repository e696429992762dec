#include "window/auction_display.h"
#include "fixtures/start_book_movie.h"

#include "lessons/lessons_state.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "shell/shell_state.h"
#include "window/table_colours.h"
#include "window/fonts.h"
#include "window/table_layout.h"
#include "window/window_state.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "shell/language.h"
#include "window/bidding_box.h"
#include "window/deal_window.h"
#include "window/table_painter.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct AuctionDisplay : ::testing::Test {
    plat::Bitmap canvas;
    plat::Dc dc;
    void SetUp() override
    {
        CreateDealFonts();
        SetDefaultTableColours();
        canvas = plat::NewBitmap(794, 519);
        dc = plat::MemoryDc();
        plat::Use(dc, canvas);
        ClearAuctionAndDeal();
        g_CardPictures = 1;
        g_BigDeal = -1;
        g_TextPanelOn = 0;
        g_HideAuction = -1;
        g_NoAuction = 0;
        g_AuctionQuery = 0;
        g_PlayerAtBottom = 1;
        g_AuctionFirstRound = 1;
        g_HoverCall = -1;
        g_DocMode = DOC_MOVIE;
        g_CardMoveRunning = 0;
        g_HighlightSuit = 0;
    }
    void TearDown() override
    {
        plat::DeleteDc(dc);
        plat::Delete(canvas);
        DeleteDealFonts();
    }
    // An auction of the given rounds by dealer West: each round one bid and three passes,
    // the last round three passes after the bid of the round before.
    static void LongAuction(int rounds)
    {
        g_Dealer = SEAT_WEST;
        g_DealerColumn = 1;
        for (int round = 1; round < rounds; ++round) {
            g_AuctionGrid[round][1] = AuctionCell{1 + (round - 1) / 5, 4 - (round - 1) % 5};
            for (int c = 2; c <= 4; ++c)
                g_AuctionGrid[round][c] = AuctionCell{0, CALL_PASS};
        }
        for (int c = 1; c <= 3; ++c)
            g_AuctionGrid[rounds][c] = AuctionCell{0, CALL_PASS};
        g_LastAuctionRound = rounds;
        g_AuctionRound = -1;
        g_AuctionColumn = 4;
        g_PassCount = 3;
        g_TricksNeeded = 8;
    }
    void Draw()
    {
        LayoutAuctionBox();
        g_AuctionArrowShown[0] = g_AuctionArrowShown[1] = 0;
        DrawAuctionBox(dc);
        DrawAuctionArrows(dc, 0);
    }
};

void ExpectCellsInsideTheBox()
{
    const plat::Rect& box = g_AuctionBoxRect;
    int cells = 0;
    for (int round = 1; round <= AUCTION_ROUNDS; ++round)
        for (int column = 1; column <= 4; ++column) {
            plat::Rect cell;
            if (!AuctionCallCell(round, column, cell))
                continue;
            SCOPED_TRACE(testing::Message() << "round " << round << " column " << column);
            EXPECT_GE(cell.left, box.left);
            EXPECT_LE(cell.right, box.right);
            EXPECT_GE(cell.top, box.top);
            EXPECT_LE(cell.bottom, box.bottom + 1) << "the box's bottom is its last row of pixels";
            ++cells;
        }
    EXPECT_GT(cells, 0);
}

}  // namespace

// After the lead an auction of eight rounds overflows the side box: the down arrow shows;
// scrolled to the end, the up arrow shows and the down arrow does not. Every call cell the
// box shows lies inside it, in the side box and in the centred box of the bidding.
TEST_F(AuctionDisplay, LongAuctionScrollsWithinTheBox)
{
    LongAuction(8);
    g_Trick = 1;
    g_TrickPos = 2;
    Draw();
    EXPECT_EQ(g_AuctionRowHeight, 20);
    EXPECT_EQ(g_AuctionVisibleRows, 6);
    EXPECT_EQ(g_AuctionArrowShown[0], 0);
    EXPECT_EQ(g_AuctionArrowShown[1], 1);
    ExpectCellsInsideTheBox();
    plat::Rect down = g_AuctionArrowRects[1];
    EXPECT_EQ(down.right, g_AuctionBoxRect.right);
    EXPECT_EQ(down.bottom, g_AuctionBoxRect.bottom);

    g_AuctionFirstRound = g_AuctionRowEnd - g_AuctionVisibleRows;
    Draw();
    EXPECT_EQ(g_AuctionArrowShown[0], 1);
    EXPECT_EQ(g_AuctionArrowShown[1], 0);
    ExpectCellsInsideTheBox();

    // A hidden auction still shows its arrows.
    g_HideAuction = 1;
    g_AuctionFirstRound = 1;
    Draw();
    EXPECT_EQ(g_AuctionArrowShown[1], 1);
    g_HideAuction = -1;

    // The bidding: the centred box with 28-pixel rows holds its header and every row.
    g_Trick = 1;
    g_TrickPos = 1;
    g_PassCount = 0;
    g_AuctionRound = 8;
    g_AuctionColumn = 4;
    g_TricksNeeded = 0;
    g_AuctionFirstRound = 1;
    Draw();
    EXPECT_EQ(g_AuctionRowHeight, 28);
    ExpectCellsInsideTheBox();
}

// An explanation splits at "~" into at most five lines of at most 99 characters, with "@"
// and a suit letter in either case standing for the suit's glyph.
TEST(CallNotes, SplitIntoLinesWithGlyphs)
{
    NotePiece pieces[NOTE_PIECES_MAX];
    int count = 0;
    EXPECT_EQ(SplitCallNote("Natural~Denies four @h, @x", pieces, count), 2);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(std::string(pieces[0].text, pieces[0].length), "Natural");
    EXPECT_EQ(pieces[1].line, 1);
    EXPECT_EQ(std::string(pieces[1].text, pieces[1].length), "Denies four ");
    EXPECT_EQ(pieces[2].suit, SUIT_HEARTS);
    EXPECT_EQ(std::string(pieces[3].text, pieces[3].length), ", @x") << "any other @ is a character";
    EXPECT_EQ(SplitCallNote("", pieces, count), 0);

    int lines = SplitCallNote("1~2~3~4~5~6", pieces, count);
    EXPECT_EQ(lines, NOTE_LINES_MAX);
    EXPECT_EQ(std::string(pieces[count - 1].text, pieces[count - 1].length), "5~6") << "the fifth ~ is a character";

    std::string longLine(150, 'x');
    SplitCallNote(longLine.c_str(), pieces, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(pieces[0].length, NOTE_LINE_MAX);
}

// With the pointer on no call the latest call's explanation shows under it; with the
// pointer on an earlier explained call, that call's.
TEST_F(AuctionDisplay, ExplanationShowsUnderItsCall)
{
    LongAuction(3);
    g_Trick = 1;
    g_TrickPos = 1;
    g_PassCount = 1;
    g_TricksNeeded = 0;
    g_AuctionRound = 3;
    g_AuctionColumn = 2;   // the next call is North's: the latest is West's pass of round 3
    g_AuctionGrid[3][2] = g_AuctionGrid[3][3] = AuctionCell{};
    std::snprintf(g_CallNotes[3][1], CALL_NOTE_SIZE, "No fit");
    std::snprintf(g_CallNotes[1][1], CALL_NOTE_SIZE, "Five clubs");
    plat::Fill(dc, {0, 0, 794, 519}, plat::StockBrush(plat::StockBrushId::White));
    Draw();
    plat::Rect latest, first;
    ASSERT_TRUE(AuctionCallCell(3, 1, latest));
    ASSERT_TRUE(AuctionCallCell(1, 1, first));
    plat::test::Image img = plat::test::Snapshot(dc);
    plat::Rect under = {latest.left, latest.bottom + 2, latest.right, latest.bottom + 20};
    EXPECT_GT(plat::test::CountColour(img, under, CALL_HOVER_COLOUR), 50);

    int row = 0, column = 0;
    AuctionDisplayCell(1, 1, row, column);
    g_HoverCall = row * 20 + column;
    plat::Fill(dc, {0, 0, 794, 519}, plat::StockBrush(plat::StockBrushId::White));
    Draw();
    img = plat::test::Snapshot(dc);
    plat::Rect underFirst = {first.left, first.bottom + 2, first.right, first.bottom + 20};
    EXPECT_GT(plat::test::CountColour(img, underFirst, CALL_HOVER_COLOUR), 50);
    g_HoverCall = -1;
}

// A balloon beside the right-hand seat whose text does not fit shows the text alone; a
// short one is drawn in its white body.
TEST_F(AuctionDisplay, RightHandBalloonThatDoesNotFitShowsTheTextAlone)
{
    g_BlackPen2 = plat::NewPen(2, plat::Rgb(0, 0, 0));
    g_PlateRects[POS_RIGHT] = {555, 228, 794, 250};
    g_PlateRects[POS_BOTTOM] = {277, 384, 516, 406};
    struct Row { const char* name; const char* text; bool body; } rows[] = {
        {"short", "Partner, lead a spade.", true},
        {"too long", "This defender has a great deal to say about the opening lead, the count of the "
                     "trumps, the shape of dummy and the chance of a ruff in diamonds after all.", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        plat::Fill(dc, {0, 0, 794, 519}, TableBrush(COLOR_DEAL));
        std::snprintf(g_SpeechBubble[SEAT_EAST], SPEECH_BUBBLE_SIZE, "%s", r.text);
        DrawSpeechBalloon(dc, POS_RIGHT);
        int white = plat::test::CountColour(plat::test::Snapshot(dc), {0, 250, 794, 519}, plat::Rgb(255, 255, 255));
        EXPECT_EQ(white > 2000, r.body);
        int inked = 794 * 269 - plat::test::CountColour(plat::test::Snapshot(dc), {0, 250, 794, 519}, TableColour(COLOR_DEAL));
        EXPECT_GT(inked, 100) << "the text is drawn either way";
    }
    g_SpeechBubble[SEAT_EAST][0] = 0;
    plat::Delete(g_BlackPen2);
    g_BlackPen2 = {};
}

namespace {

// Pixels of a call's ink on the inner edges of its cell: a word that runs into the next
// column leaves some there.
int InkOnCellEdges(const plat::test::Image& picture, const plat::Rect& cell)
{
    int ink = 0;
    for (int y = cell.top + 4; y < cell.bottom - 4; ++y)
        for (int x : {cell.left + 1, cell.right - 2})
            ink += plat::test::Pixel(picture, x, y) == plat::Rgb(0, 0, 0) ? 1 : 0;
    return ink;
}

}  // namespace

// The start book movie's auction pages, in English and German, on the default table and a
// dark one: every call shown lies inside the box and its word inside its column. The
// pictures are saved for a person to look at.
TEST(AuctionBoxOfTheMovie, CallsStayInsideTheBoxAndTheirColumns)
{
    const std::string movie = StartBookMovie();
    ASSERT_FALSE(movie.empty());
    OpenMovieTable();
    struct Row { const char* name; int language; plat::Colour table; } rows[] = {
        {"english", LANG_ENGLISH, plat::Rgb(0, 162, 0)},
        {"german", LANG_GERMAN, plat::Rgb(0, 162, 0)},
        {"english_dark", LANG_ENGLISH, plat::Rgb(16, 40, 24)},
        {"german_dark", LANG_GERMAN, plat::Rgb(16, 40, 24)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_Language = r.language;
        ApplyLanguageStrings();
        SetDefaultTableColours();
        SetTableColour(COLOR_DEAL, r.table);
        LoadMovieText(movie.data(), int(movie.size()));
        for (int page = 2; page <= 3; ++page) {
            StepForward();
            plat::test::RunUntilIdle();
            ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);
            ASSERT_EQ(g_AuctionRowHeight, 28) << "the centred box of the bidding";
            const plat::Rect& box = g_AuctionBoxRect;
            plat::test::Image picture = plat::test::Snapshot(TablePicture());
            int cells = 0;
            for (int round = 1; round <= AUCTION_ROUNDS; ++round)
                for (int column = 1; column <= 4; ++column) {
                    const AuctionCell& call = g_AuctionGrid[round][column];
                    plat::Rect cell;
                    if ((call.level == 0 && call.strain == 0) || !AuctionCallCell(round, column, cell))
                        continue;
                    SCOPED_TRACE(testing::Message() << "page " << page << " round " << round << " column " << column);
                    EXPECT_GE(cell.left, box.left);
                    EXPECT_LE(cell.right, box.right);
                    EXPECT_GE(cell.top, box.top);
                    EXPECT_LE(cell.bottom, box.bottom + 1);
                    EXPECT_EQ(InkOnCellEdges(picture, cell), 0) << "a call runs into the next column";
                    ++cells;
                }
            EXPECT_GE(cells, page == 2 ? 4 : 12);
            if (const char* bin = std::getenv("TENACE_BINARY_DIR")) {
                std::filesystem::create_directories(std::string(bin) + "/auction_pages");
                plat::test::SavePng(picture, std::string(bin) + "/auction_pages/" +
                                    r.name + "_page" + std::to_string(page) + ".png");
            }
        }
    }
    g_Language = LANG_ENGLISH;
    ApplyLanguageStrings();
    SetDefaultTableColours();
    plat::Destroy(g_hDealWnd);
}

#include "window/hands.h"
#include "fixtures/start_book_movie.h"

#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "shell/shell_state.h"
#include "window/card_animation.h"
#include "window/table_colours.h"
#include "window/deal_window.h"
#include "window/table_layout.h"
#include "window/table_painter.h"
#include "window/window_state.h"

#include "fixtures/table_deal.h"

#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int RankOf(char c)
{
    const char* letters = "23456789TJQKA";
    const char* p = std::strchr(letters, c);
    return p ? int(p - letters) + 2 : 0;
}

// Gives the seat the cards of "S.H.D.C" (ranks in file letters).
void Give(int seat, const char* hand)
{
    int suit = 1;
    for (const char* p = hand; *p; ++p) {
        if (*p == '.')
            ++suit;
        else
            g_CardOwner[suit][RankOf(*p)] = seat;
    }
}

void Recount()
{
    std::memset(g_SuitLen, 0, sizeof g_SuitLen);
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            if (g_CardOwner[suit][rank] > 0)
                g_SuitLen[g_CardOwner[suit][rank]][suit] += 1;
}

std::string Order(int seat)
{
    int order[5];
    OrderHandSuits(seat, order);
    std::string s;
    for (int slot = 1; slot <= 4; ++slot)
        if (order[slot] != 0)
            s += " SHDC"[order[slot]];
    return s;
}

struct Hands : ::testing::Test {
    void SetUp() override
    {
        ClearAuctionAndDeal();
        ClearHandSuitOrder();
        g_ShowAllCards = 0;
        g_ShowPlayedCards = -1;
        g_Dummy = -1;
        g_Strain = 0;
    }
};

}  // namespace

// The suit order of a face-up hand: trumps first, then the colours alternate; on a tie of
// red and black suits the colour remembered from the last ordering starts.
TEST_F(Hands, SuitOrderAlternatesColoursTrumpsFirst)
{
    struct Row {
        const char* name;
        const char* hand;
        int strain;
        int rememberedStart;   // 0 red, 1 black
        const char* order;
    } rows[] = {
        {"4-3-3-3 in a heart contract", "AKQ2.KJ4.A83.962", SUIT_HEARTS, 0, "HSDC"},
        {"notrump, tie, remembered red", "AKQ2.KJ4.A83.962", STRAIN_NT, 0, "HSDC"},
        {"notrump, tie, remembered black", "AKQ2.KJ4.A83.962", STRAIN_NT, 1, "SHCD"},
        {"more red suits start red", "AKQ2.KJ4.A83.", STRAIN_NT, 1, "HSD"},
        {"more black suits start black", "AKQ2..A83.962", STRAIN_NT, 0, "SDC"},
        {"a club contract with a spade void", ".KJ4.A8532.96432", SUIT_CLUBS, 0, "CHD"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        Give(SEAT_SOUTH, r.hand);
        Recount();
        g_Strain = r.strain;
        g_SuitColourStart[SEAT_SOUTH] = r.rememberedStart;
        EXPECT_EQ(Order(SEAT_SOUTH), r.order);
    }
}

// Once the seat has played, the stored order is kept, so its suits do not move during play.
TEST_F(Hands, OrderStaysOnceTheSeatHasPlayed)
{
    Give(SEAT_SOUTH, "AKQ2.KJ4.A83.962");
    Recount();
    g_Strain = STRAIN_NT;
    ASSERT_EQ(Order(SEAT_SOUTH), "HSDC");
    // South plays all three diamonds and a spade: the tie of colours changes, the order not.
    for (int rank : {14, 8, 3})
        g_CardOwner[SUIT_DIAMONDS][rank] = -SEAT_SOUTH;
    g_CardOwner[SUIT_SPADES][2] = -SEAT_SOUTH;
    Recount();
    EXPECT_EQ(Order(SEAT_SOUTH), "HSDC");
}

// The dummy's columns: one per suit it was dealt, a long suit stepping 15 pixels, a short
// one 19; each card's rectangle ends where the next card starts, the last keeps its height.
TEST_F(Hands, DummyColumnsStepByTheSuitsLength)
{
    g_hDealWnd = {};
    g_ReviewTrick = -1;
    g_ScreenMode = SCREEN_TABLE;
    g_CardPictures = 1;
    g_BigDeal = -1;
    g_PlayerAtBottom = 0;
    g_FixedSeats = 0;
    CreateDealWnd();
    Give(SEAT_SOUTH, "A82.KQJT4.K73.A6");
    Give(SEAT_WEST, "KQJT.83.QT92.K84");
    Give(SEAT_NORTH, "976543.A9.A5.Q73");
    Give(SEAT_EAST, ".7652.J864.JT952");
    Recount();
    std::memcpy(g_DealtSuitLen, g_SuitLen, sizeof g_SuitLen);
    g_PassCount = 3;
    g_TricksNeeded = 10;
    g_Strain = SUIT_HEARTS;
    g_Declarer = SEAT_SOUTH;
    g_Dummy = SEAT_NORTH;
    g_Trick = 1;
    g_TrickPos = 2;   // the lead is down
    g_CardMoveKind = MOVE_NONE;
    g_HandVisibility[SEAT_NORTH] = VIS_FACE_UP;
    g_HandVisibility[SEAT_SOUTH] = VIS_FACE_UP;
    g_CardOwner[SUIT_SPADES][13] = -SEAT_WEST;
    g_Tricks[1][1] = TrickRecord{SEAT_WEST, 13, SUIT_SPADES};
    ASSERT_EQ(DummyInColumns(), 1);
    ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);

    const plat::Rect& nine = g_CardRects[SUIT_SPADES][9];
    const plat::Rect& seven = g_CardRects[SUIT_SPADES][7];
    EXPECT_EQ(seven.top - nine.top, 15) << "six spades";
    EXPECT_EQ(nine.bottom, seven.top);
    EXPECT_EQ(g_CardRects[SUIT_SPADES][3].bottom - g_CardRects[SUIT_SPADES][3].top, 96) << "the last card";
    EXPECT_EQ(g_CardRects[SUIT_HEARTS][9].top - g_CardRects[SUIT_HEARTS][14].top, 19) << "two hearts";
    // Trumps first; in the compact layout the long spades change places with the last column.
    EXPECT_EQ(g_DummyColumnX[SUIT_HEARTS], g_DummyColumnsLeft);
    EXPECT_EQ(g_DummyColumnX[SUIT_SPADES], g_DummyColumnsLeft + 3 * 74);
    EXPECT_EQ(g_DummyRight - g_DummyColumnsLeft, 4 * 71 + 3 * 3);
    EXPECT_EQ(g_DummyBottom, g_CardRects[SUIT_SPADES][3].bottom);

    // A card in flight is left out of its hand but keeps its rectangle.
    g_HighlightSuit = SUIT_HEARTS;
    g_HighlightRank = 10;
    ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);
    plat::test::Image img = plat::test::Snapshot(TablePicture());
    const plat::Rect& ten = g_CardRects[SUIT_HEARTS][10];
    EXPECT_FALSE(plat::IsEmpty(ten));
    g_HighlightSuit = 0;
    g_HighlightRank = 0;
    ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);
    plat::test::Image drawn = plat::test::Snapshot(TablePicture());
    int differ = 0;
    for (int y = ten.top; y < ten.bottom; ++y)
        for (int x = ten.left; x < ten.right; ++x)
            differ += !(plat::test::Pixel(img, x, y) == plat::test::Pixel(drawn, x, y));
    EXPECT_GT(differ, 100);
    plat::Destroy(g_hDealWnd);
    DeleteTablePainterObjects();
}

// With "Show played cards" the card a face-up hand just played to the trick leaves a
// 14-pixel gap in the hand, and its earlier played cards stay in place, dimmed; without it
// the hand closes up.
TEST_F(Hands, PlayedCardLeavesAGapWhilePlayedCardsAreShown)
{
    g_hDealWnd = {};
    g_ReviewTrick = -1;
    g_ScreenMode = SCREEN_TABLE;
    g_CardPictures = 1;
    g_BigDeal = -1;
    g_PlayerAtBottom = 1;
    CreateDealWnd();
    Give(SEAT_SOUTH, "A82.KQJT4.K73.A6");
    Give(SEAT_WEST, "KQJT.83.QT92.K84");
    Give(SEAT_NORTH, "976543.A9.A5.Q73");
    Give(SEAT_EAST, ".7652.J864.JT952");
    Recount();
    std::memcpy(g_DealtSuitLen, g_SuitLen, sizeof g_SuitLen);
    g_PassCount = 3;
    g_TricksNeeded = 10;
    g_Strain = SUIT_HEARTS;
    g_Declarer = SEAT_SOUTH;
    g_Dummy = SEAT_NORTH;
    for (int seat = 1; seat <= 4; ++seat)
        g_HandVisibility[seat] = seat == SEAT_SOUTH ? VIS_FACE_UP : VIS_FACE_DOWN;
    // South leads the king of hearts to trick 2.
    g_Trick = 2;
    g_TrickPos = 2;
    g_CardOwner[SUIT_HEARTS][13] = -SEAT_SOUTH;
    g_SuitLen[SEAT_SOUTH][SUIT_HEARTS] -= 1;
    g_Tricks[2][1] = TrickRecord{SEAT_SOUTH, 13, SUIT_HEARTS};
    g_TrickWinner[1] = SEAT_SOUTH;
    g_CardMoveKind = MOVE_NONE;
    g_HighlightSuit = 0;

    g_ShowPlayedCards = 1;
    ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);
    EXPECT_TRUE(plat::IsEmpty(g_CardRects[SUIT_HEARTS][13])) << "the card on the table";
    // Trumps first: the king's place at the hand's start is a gap before the queen.
    EXPECT_EQ(g_CardRects[SUIT_HEARTS][12].left - GetHandPos(POS_BOTTOM, HAND_X), HAND_CARD_STEP);
    EXPECT_EQ(GetHandPos(POS_BOTTOM, HAND_WIDTH), 12 * HAND_CARD_STEP + 71) << "the dealt thirteen";

    g_ShowPlayedCards = -1;
    ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);
    int first = GetHandPos(POS_BOTTOM, HAND_X);
    EXPECT_EQ(g_CardRects[SUIT_HEARTS][12].left, first) << "the queen leads the closed-up hand";
    plat::Destroy(g_hDealWnd);
    DeleteTablePainterObjects();
    g_ShowPlayedCards = -1;
}

namespace {

// The suit order each face-up hand is shown in, once the page is painted.
std::string ShownOrders()
{
    EXPECT_EQ(RenderTablePicture(g_hDealWnd), 1);
    std::string s;
    for (int seat = 1; seat <= 4; ++seat)
        s += Order(seat) + "/";
    return s;
}

}  // namespace

// Every page of the start book movie shows its hands in the same suit order whether it is
// reached by stepping forward or by a replay (a step back, a restart), also after a visit to
// the end of the play.
TEST(HandsOfAMovie, SuitOrderOfAPageIsTheSameOnEveryVisit)
{
    const std::string movie = StartBookMovie();
    ASSERT_FALSE(movie.empty());
    g_ShowPlayedCards = -1;
    OpenMovieTable();
    LoadMovieText(movie.data(), int(movie.size()));
    std::vector<std::string> stepped = {ShownOrders()};
    while (g_ResumeOffset != 0 && stepped.size() < 40) {
        StepForward();
        plat::test::RunUntilIdle();
        stepped.push_back(ShownOrders());
    }
    ASSERT_GE(stepped.size(), 16u);
    // Back from the end, page by page, then a restart and forward again.
    for (std::size_t page = stepped.size() - 1; page-- > 0;) {
        StepBack();
        plat::test::RunUntilIdle();
        EXPECT_EQ(ShownOrders(), stepped[page]) << "page " << page + 1 << " reached by a step back";
    }
    RestartDeal();
    for (std::size_t page = 1; page < stepped.size(); ++page) {
        StepForward();
        plat::test::RunUntilIdle();
        EXPECT_EQ(ShownOrders(), stepped[page]) << "page " << page + 1 << " stepped to after the end";
    }
    plat::Destroy(g_hDealWnd);
}

// In the diagram view every row of a hand, the clubs at the bottom too, is drawn inside
// its box: no letter's ink shows in the band under the box. Checked for each layout
// height and a long clubs row; the picture is saved for a person to look at.
TEST(HandDiagrams, TheClubsRowStaysInsideTheBox)
{
    SetDefaultTableColours();
    CreateDealWnd();
    for (int big : {-1, 1}) {
        SCOPED_TRACE(big == 1 ? "big layout" : "compact layout");
        fixtures::StartTableBoard();
        g_DocMode = DOC_MOVIE;
        fixtures::BidTableCalls(12);
        fixtures::PlayTableCards(4);
        g_CardPictures = -1;
        g_BigDeal = big;
        g_TextPanelOn = big == 1 ? 0 : 1;
        g_ShowPlayedCards = -1;
        for (int seat = 1; seat <= 4; ++seat)
            g_HandVisibility[seat] = VIS_FACE_UP;
        ASSERT_EQ(RenderTablePicture(g_hDealWnd), 1);
        plat::test::Image picture = plat::test::Snapshot(TablePicture());
        int u = DiagramRowUnit();
        for (int position = 1; position <= 4; ++position) {
            SCOPED_TRACE(position);
            int x = GetHandPos(position, HAND_X), y = GetHandPos(position, HAND_Y);
            int w = GetHandPos(position, HAND_WIDTH);
            // The band under the box, above the text panel and the picture's bottom.
            int limit = std::min(picture.height, g_TextPanelOn == 1 ? g_TextPanelTop : picture.height);
            plat::Rect under = {x, y + 5 * u + 2, x + w, std::min(y + 5 * u + 12, limit)};
            EXPECT_EQ(plat::test::CountColour(picture, under, plat::Rgb(0, 0, 0)), 0) << "a row is drawn below its box";
        }
        if (const char* bin = std::getenv("TENACE_BINARY_DIR"))
            plat::test::SavePng(picture, std::string(bin) + (big == 1 ? "/diagrams_big.png" : "/diagrams_compact.png"));
    }
    g_CardPictures = 1;
    g_BigDeal = -1;
    plat::Destroy(g_hDealWnd);
}

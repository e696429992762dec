/*
 * Checks the table's geometry purely through global state, without painting anything. The fixture
 * sets up one known table, each test changes the globals it is about, and the layout functions
 * work out their answers from them. Hand, trick card and seat queries return their results, while
 * LayoutTrickSquare and LayoutAuctionBox write theirs to other globals, so they must be called
 * again after every change of input. Play phase and seat rotation feed into the layout, which is
 * why many cases set the pass count, trick and trick position together.
 */
#include "window/table_layout.h"

#include "lessons/lessons_state.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "shell/shell_state.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include <gtest/gtest.h>

namespace {

// A table of 800 x 525 above the 28-pixel toolbar, every seat holding 13 cards, no rotation,
// a problem in play after the lead: the figures worked out for the 800 x 600 layout the program keeps.
struct TableLayout : ::testing::Test {
    void SetUp() override
    {
        // The toolbar's 28 pixels are part of the client area, so the table itself ends at 553 -
        // 28 = 525.
        g_ClientRect = {0, 0, 800, 525 + 28};
        g_ToolbarHeight = 28;
        g_TextPanelTop = 412;
        g_AuctionBoxX = 551;
        g_CardPictures = 1;
        g_BigDeal = -1;
        g_TextPanelOn = 0;
        g_FixedSeats = 0;
        g_ShowAllCards = 0;
        g_ShowPlayedCards = -1;
        // With this at 1 the seats stay in the order South, West, North, East from the bottom
        // round, whoever declares; the rotation tests set it to 0.
        g_PlayerAtBottom = 1;
        g_ShownHand = 0;
        g_DocMode = DOC_PROBLEM;
        g_CardPlayBusy = 0;
        g_CardMoveKind = MOVE_NONE;
        g_CardMoveRunning = 0;
        g_HighlightSuit = 0;
        g_PassCount = 3;
        g_TricksNeeded = 9;
        g_Declarer = SEAT_SOUTH;
        g_Dummy = SEAT_NORTH;
        g_Trick = 2;
        g_TrickPos = 1;
        // Suit 1 gets four cards and the others three, 4 + 3 * 3 = 13. Held and dealt lengths
        // start equal, so a test can shorten the held ones and see which of the two a result
        // follows.
        for (int seat = 1; seat <= 4; ++seat)
            for (int suit = 1; suit <= 4; ++suit)
                g_SuitLen[seat][suit] = g_DealtSuitLen[seat][suit] = suit == 1 ? 4 : 3;
    }
    // Only the window measures are put back here; the other globals keep what the last test left,
    // and SetUp sets its own list afresh before each test.
    void TearDown() override
    {
        g_ClientRect = {0, 0, 794, 547};
        g_TextPanelTop = 406;
        g_AuctionBoxX = 548;
    }
};

}  // namespace

TEST_F(TableLayout, HandsAndTrickCardsMatchTheReferenceGeometry)
{
    // The horizontal figures follow from the hand's width. Thirteen cards take 12 * 14 + 71 = 239,
    // so a centred hand starts at (800 - 239) / 2 = 280, and a right hand at 800 - 239 = 561, or
    // 556 with the big deal's margin of 5. Diagrams are 260 wide, which gives 270 in the centre
    // and 800 - 260 - 5 = 535 at the right.
    struct Row {
        const char* name;
        int bigDeal;
        int cardPictures;
        int pos;
        int x, y;  // hand origin, or trick card (when trick is set)
        bool trick;
    } rows[] = {
        {"big bottom hand", 1, 1, POS_BOTTOM, 280, 425, false},
        {"big left hand", 1, 1, POS_LEFT, 5, 262, false},
        {"big right hand", 1, 1, POS_RIGHT, 556, 262, false},
        {"big top hand under the dummy plate", 1, 1, POS_TOP, 280, 27, false},
        {"compact bottom hand", -1, 1, POS_BOTTOM, 280, 317, false},
        {"compact left hand", -1, 1, POS_LEFT, 0, 158, false},
        {"compact right hand", -1, 1, POS_RIGHT, 561, 158, false},
        {"compact top hand under the dummy plate", -1, 1, POS_TOP, 280, 23, false},
        {"big trick bottom", 1, 1, POS_BOTTOM, 370, 286, true},
        {"big trick left", 1, 1, POS_LEFT, 342, 267, true},
        {"big trick top", 1, 1, POS_TOP, 360, 238, true},
        {"big trick right", 1, 1, POS_RIGHT, 388, 257, true},
        {"compact trick bottom", -1, 1, POS_BOTTOM, 370, 216, true},
        {"compact trick left", -1, 1, POS_LEFT, 342, 205, true},
        {"compact trick top", -1, 1, POS_TOP, 360, 184, true},
        {"compact trick right", -1, 1, POS_RIGHT, 388, 195, true},
        {"trick cards ignore the diagram view", -1, -1, POS_BOTTOM, 370, 216, true},
        {"big diagram bottom", 1, -1, POS_BOTTOM, 270, 320, false},
        {"big diagram left", 1, -1, POS_LEFT, 5, 162, false},
        {"big diagram top", 1, -1, POS_TOP, 270, 5, false},
        {"big diagram right", 1, -1, POS_RIGHT, 535, 162, false},
        {"compact diagram bottom", -1, -1, POS_BOTTOM, 270, 237, false},
        {"compact diagram left", -1, -1, POS_LEFT, 5, 121, false},
        {"compact diagram right", -1, -1, POS_RIGHT, 535, 121, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_BigDeal = r.bigDeal;
        g_CardPictures = r.cardPictures;
        if (r.trick) {
            // The second argument picks the coordinate: 0 is x and 1 is y.
            EXPECT_EQ(GetTrickCardPos(r.pos, 0), r.x);
            EXPECT_EQ(GetTrickCardPos(r.pos, 1), r.y);
        } else {
            EXPECT_EQ(GetHandPos(r.pos, HAND_X), r.x);
            EXPECT_EQ(GetHandPos(r.pos, HAND_Y), r.y);
            EXPECT_EQ(GetHandPos(r.pos, HAND_WIDTH), r.cardPictures == 1 ? 239 : 260);
        }
    }
}

TEST_F(TableLayout, TrickSquareFramesTheTrickCards)
{
    g_BigDeal = 1;
    LayoutTrickSquare();
    // The square is centred on the table's middle, (326 + 474) / 2 = 400, and starts 2 pixels
    // above the top trick card: 238 - 2 = 236 here and 184 - 2 = 182 in the compact layout.
    EXPECT_EQ(g_TrickSquare, (plat::Rect{326, 236, 474, 384}));
    g_BigDeal = -1;
    LayoutTrickSquare();
    EXPECT_EQ(g_TrickSquare, (plat::Rect{334, 182, 466, 314}));
}

TEST_F(TableLayout, HandWidthFollowsTheCardsShownAndTheFullHandDoesNot)
{
    g_BigDeal = 1;
    for (int suit = 1; suit <= 4; ++suit)
        g_SuitLen[SEAT_SOUTH][suit] = 0;
    g_SuitLen[SEAT_SOUTH][SUIT_HEARTS] = 5;
    // Each card but the last shows a 14-pixel strip and the last shows all 71, so five cards take
    // 127. The FULL_ queries below keep to a 13-card hand, which gives a place that doesn't shift
    // as cards are played.
    EXPECT_EQ(GetHandPos(POS_BOTTOM, HAND_WIDTH), 14 * 4 + 71);
    EXPECT_EQ(GetHandPos(POS_BOTTOM, HAND_X), (800 - 127) / 2);
    EXPECT_EQ(GetHandPos(POS_BOTTOM, FULL_HAND_WIDTH_OF), 239);
    EXPECT_EQ(GetHandPos(POS_BOTTOM, FULL_HAND_X), 280);
    // An empty hand is 57 wide and still placed by the formula.
    g_SuitLen[SEAT_SOUTH][SUIT_HEARTS] = 0;
    // The same formula with no cards: -1 * 14 + 71 = 57. The count is not clamped at zero, so
    // callers get a positive width even for an empty hand.
    EXPECT_EQ(GetHandPos(POS_BOTTOM, HAND_WIDTH), 57);
    EXPECT_EQ(GetHandPos(POS_BOTTOM, HAND_X), (800 - 57) / 2);
    // Played cards shown in a face-up hand count as dealt.
    g_ShowPlayedCards = 1;
    g_HandVisibility[SEAT_SOUTH] = VIS_FACE_UP;
    // All held lengths are zero by now, so 239 can only come from the 13 dealt cards.
    EXPECT_EQ(GetHandPos(POS_BOTTOM, HAND_WIDTH), 239);
    // The full hand's top ignores the dummy's plate.
    EXPECT_EQ(GetHandPos(POS_TOP, FULL_HAND_Y), 5);
    // A position outside 1 to 4 gives 0, unlike the seat mappings, which answer -1.
    EXPECT_EQ(GetHandPos(5, HAND_X), 0);
}

TEST_F(TableLayout, PlayPhase)
{
    // The first row shows that a card in progress outranks everything else: trick 2 would
    // otherwise mean play. Three passes end the auction only when there is a contract, so zero
    // tricks needed stays in the auction phase. In trick 1 the position alone separates before the
    // lead (1) from play (2).
    struct Row { const char* name; int busy, passes, needed, trick, pos, phase; } rows[] = {
        {"a card being played", 1, 3, 9, 2, 1, PHASE_BEFORE_LEAD},
        {"auction running", 0, 1, 9, 1, 1, PHASE_AUCTION},
        {"passed out", 0, 3, 0, 1, 1, PHASE_AUCTION},
        {"before the lead", 0, 3, 9, 1, 1, PHASE_BEFORE_LEAD},
        {"lead made", 0, 3, 9, 1, 2, PHASE_PLAY},
        {"second trick", 0, 3, 9, 2, 1, PHASE_PLAY},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_CardPlayBusy = r.busy;
        g_PassCount = r.passes;
        g_TricksNeeded = r.needed;
        g_Trick = r.trick;
        g_TrickPos = r.pos;
        EXPECT_EQ(GetPlayPhase(), r.phase);
    }
    EXPECT_EQ(IsRedSuit(SUIT_HEARTS) + IsRedSuit(SUIT_DIAMONDS), 2);
    EXPECT_EQ(IsRedSuit(SUIT_SPADES) + IsRedSuit(SUIT_CLUBS), 0);
    EXPECT_EQ(GetTableAreaHeight(), 518);
}

TEST_F(TableLayout, RotationPutsTheChosenSeatAtTheTop)
{
    // Seats at the positions bottom, left, top, right.
    struct Row {
        const char* name;
        int playerAtBottom, fixed, declarer, trick, pos, passes;
        int seats[4];
    } rows[] = {
        {"South at the bottom", 1, 0, SEAT_WEST, 2, 1, 3, {1, 2, 3, 4}},
        {"seats fixed by the script", 0, 1, SEAT_WEST, 2, 1, 3, {1, 2, 3, 4}},
        {"declarer South: North's dummy on top", 0, 0, SEAT_SOUTH, 2, 1, 3, {1, 2, 3, 4}},
        {"declarer West in play: East's dummy on top", 0, 0, SEAT_WEST, 2, 1, 3, {2, 3, 4, 1}},
        {"declarer West before the lead", 0, 0, SEAT_WEST, 1, 1, 3, {2, 3, 4, 1}},
        {"during the auction North is on top", 0, 0, SEAT_WEST, 1, 1, 1, {1, 2, 3, 4}},
        {"player 'you' never rotates", 2, 0, SEAT_WEST, 2, 1, 3, {1, 2, 3, 4}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_PlayerAtBottom = r.playerAtBottom;
        g_FixedSeats = r.fixed;
        g_Declarer = r.declarer;
        // Rotation brings the dummy to the top, so it has to match the declarer of the row. For
        // West the seats shift by one: position 1 shows seat 2, and position 4 wraps round to seat
        // 1.
        g_Dummy = PartnerOf(r.declarer);
        g_Trick = r.trick;
        g_TrickPos = r.pos;
        g_PassCount = r.passes;
        for (int pos = 1; pos <= 4; ++pos) {
            EXPECT_EQ(ScreenPosToSeat(pos), r.seats[pos - 1]) << "position " << pos;
            // The two mappings must stay inverse to each other, or cards would be drawn at one
            // seat and looked up at another.
            EXPECT_EQ(SeatToScreenPos(r.seats[pos - 1]), pos);
        }
    }
    EXPECT_EQ(SeatToScreenPos(0), -1);
    EXPECT_EQ(ScreenPosToSeat(5), -1);
}

TEST_F(TableLayout, AuctionBoxCentredDuringTheAuctionThenAtTheSide)
{
    g_DocMode = DOC_MOVIE;
    g_Dealer = SEAT_SOUTH;
    g_PassCount = 0;
    g_Trick = 1;
    g_TrickPos = 1;
    g_AuctionRound = 3;
    g_AuctionColumn = 2;
    g_LastAuctionRound = 3;
    LayoutAuctionBox();
    // The box is 552 - 249 = 303 wide, room for four columns of 75, with its middle at about 400,
    // half the table's width.
    EXPECT_EQ(g_AuctionBoxRect.left, 249);
    EXPECT_EQ(g_AuctionBoxRect.right, 552);
    EXPECT_EQ(g_AuctionRowHeight, 28);
    EXPECT_EQ(g_AuctionColWidth, 75);

    // Three passes and a second trick turn the phase from auction to play, which alone moves the
    // box to the side. It then starts one pixel left of g_AuctionBoxX, 551 - 1 = 550, and runs to
    // the table's right edge with narrower columns and lower rows.
    g_PassCount = 3;
    g_Trick = 2;
    LayoutAuctionBox();
    EXPECT_EQ(g_AuctionBoxRect.left, 550);
    EXPECT_EQ(g_AuctionBoxRect.right, 800);
    EXPECT_EQ(g_AuctionBoxRect.top, 0);
    EXPECT_EQ(g_AuctionRowHeight, 20);
    EXPECT_EQ(g_AuctionColWidth, 62);
    EXPECT_EQ(g_AuctionHeaderHeight, 22);
}

TEST_F(TableLayout, EveryShownCallRowLiesInsideTheAuctionBox)
{
    g_DocMode = DOC_MOVIE;
    g_Dealer = SEAT_SOUTH;
    g_Trick = 1;
    g_TrickPos = 1;
    for (int rounds : {1, 4, 8, 10}) {
        for (int bigDeal : {1, -1}) {
            SCOPED_TRACE(testing::Message() << rounds << " rounds, big deal " << bigDeal);
            g_BigDeal = bigDeal;
            g_PassCount = 0;
            g_AuctionRound = rounds;
            g_AuctionColumn = 1;
            g_LastAuctionRound = rounds;
            // LayoutAuctionBox may change the first round shown, so it is set again for each case
            // to keep one from scrolling the next.
            g_AuctionFirstRound = 1;
            LayoutAuctionBox();
            // Fewer rows may be in use than the box has room for, so the smaller number counts.
            // Eight rows of 20 under a header of 22 would end at 22 + 160 - 1 = 181 below the
            // box's top.
            int shown = std::min(g_AuctionVisibleRows, g_AuctionRowEnd - 1);
            int lastRowBottom = g_AuctionBoxRect.top + g_AuctionHeaderHeight + shown * g_AuctionRowHeight - 1;
            EXPECT_LE(lastRowBottom, g_AuctionBoxRect.bottom);
            EXPECT_GE(g_AuctionBoxRect.top, 0);
        }
    }
}

TEST_F(TableLayout, AuctionScrollNeverGoesBelowTheFirstRound)
{
    g_PassCount = 3;
    g_LastAuctionRound = 2;
    // Round 6 of a two-round auction stands for a scroll position kept from a longer one; the
    // layout must bring it back to 1, not to zero or less.
    g_AuctionFirstRound = 6;
    LayoutAuctionBox();
    EXPECT_EQ(g_AuctionFirstRound, 1);
}

TEST_F(TableLayout, RotatedAuctionKeepsTheDealersCallOnTheFirstRow)
{
    // Declarer East in play: West's dummy is on top and South at the left, so the box
    // starts with South and West's grid column 1 moves to column 2.
    g_PlayerAtBottom = 0;
    g_Declarer = SEAT_EAST;
    g_Dummy = SEAT_WEST;
    // The expected cells below hold only for this rotation, so the test stops here if it differs.
    ASSERT_EQ(ScreenPosToSeat(POS_LEFT), SEAT_SOUTH);
    struct Row { int dealer, round, column, row, displayColumn; } rows[] = {
        {SEAT_WEST, 1, 1, 1, 2},
        {SEAT_WEST, 1, 4, 2, 1},    // South's call opens the next display row
        {SEAT_SOUTH, 1, 4, 1, 1},   // South dealt: every row moves up by one
        {SEAT_SOUTH, 2, 1, 1, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "dealer " << r.dealer << " cell " << r.round << "," << r.column);
        g_Dealer = r.dealer;
        // Valid rows and columns start at 1, so zero shows up as a failure if an output is not
        // written.
        int row = 0, column = 0;
        // Columns move one to the right, and column 4 wraps to column 1 of the next row: South's
        // call in round 1 lands in row 2. When South deals, that would leave the first row empty,
        // so one is taken off each row, and round 2, column 1 shows in row 1.
        AuctionDisplayCell(r.round, r.column, row, column);
        EXPECT_EQ(row, r.row);
        EXPECT_EQ(column, r.displayColumn);
    }
}

/*
 * Replays recorded auctions and checks the contract, declarer, opening leader and display grid
 * they leave behind. A replay test loads its calls into global state, as a script, a problem or a
 * paragraph of plain text, and AdvanceAuction then makes one call at a time while IsCallDue says
 * another is waiting. A bid is coded as ten times its level plus its strain, with 1 to 4 for
 * spades down to clubs and 0 or 5 for notrump, so 21 is two spades. Because that state outlives a
 * test, the fixture clears it afterwards.
 */
#include "model/auction.h"

#include "model/deal_model.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "shell/shell_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int P = CALL_PASS;
constexpr int X = CALL_DOUBLE;
constexpr int XX = CALL_REDOUBLE;

// A script's deal with its recorded calls, the dealer's column first (1 West .. 4 South).
void StartScriptAuction(int dealerColumn, const std::vector<int>& calls)
{
    // Has to come first, since it puts the dealer's column back to 1 and would undo the dealer set
    // below.
    ClearAuctionAndDeal();
    g_DocMode = DOC_MOVIE;
    g_Language = LANG_ENGLISH;
    g_DealerColumn = dealerColumn;
    g_AuctionColumn = dealerColumn;
    // Starting at -1 makes a passed-out board take four passes to reach 3, while three are enough
    // after a bid, which sets the count to 0.
    g_PassCount = -1;
    g_TricksNeeded = 0;
    g_Declarer = -1;
    g_EndState = END_NONE;
    g_TrickEndText[0] = 0;
    g_RecordedCallCount = int(calls.size());
    g_RecordedCallIndex = 0;
    for (std::size_t i = 0; i < calls.size(); ++i)
        g_RecordedCalls[i] = calls[i];
}

// Leaves no document behind for the suites that follow.
struct Auction : ::testing::Test {
    void TearDown() override
    {
        ClearAuctionAndDeal();
        g_DocMode = DOC_NONE;
        g_DealOnly = 0;
        g_PassCount = 0;
        g_TricksNeeded = 0;
        g_RecordedCallCount = 0;
        g_RecordedCallIndex = 0;
        g_EndState = END_NONE;
        g_Language = LANG_ENGLISH;
        g_Paragraphs.clear();
        g_CurParagraph = -1;
    }
};

int ReplayAll()
{
    int made = 0;
    // The cap ends the loop should IsCallDue never turn false; the longest recording here has 63
    // calls.
    while (IsCallDue() && made < 100) {
        AdvanceAuction();
        ++made;
    }
    return made;
}

TEST_F(Auction, ReplaysToTheContract)
{
    // In the row where partner bids another strain, North opens 1 club, South bids 1 heart and
    // North raises to 2 hearts. South named hearts first and so declares, needing 2 + 6 = 8
    // tricks, and West leads.
    struct Row {
        const char* what;
        int dealerColumn;
        std::vector<int> calls;
        int needed, strain, doubled, declarer, leader;
    } rows[] = {
        {"1NT by South raised to 3NT by North", 4, {10, P, 30, P, P, P}, 9, STRAIN_NT, 0, SEAT_SOUTH, SEAT_WEST},
        {"notrump written as strain 5", 4, {15, P, 35, P, P, P}, 9, STRAIN_NT, 0, SEAT_SOUTH, SEAT_WEST},
        {"doubled", 4, {12, X, P, P, P}, 7, SUIT_HEARTS, DOUBLED, SEAT_SOUTH, SEAT_WEST},
        {"redoubled", 4, {12, X, XX, P, P, P}, 7, SUIT_HEARTS, REDOUBLED, SEAT_SOUTH, SEAT_WEST},
        {"a bid after a double clears it", 1, {11, X, 21, P, P, P}, 8, SUIT_SPADES, 0, SEAT_WEST, SEAT_NORTH},
        {"West declares the suit East raised", 1, {14, P, 24, P, P, P}, 8, SUIT_CLUBS, 0, SEAT_WEST, SEAT_NORTH},
        {"partner's later bid in another strain", 2, {14, P, 12, P, 22, P, P, P}, 8, SUIT_HEARTS, 0, SEAT_SOUTH, SEAT_WEST},
        // 1 club after 1NT is made as a pass: the contract stays 1NT, played by South.
        {"a bid below the last one", 4, {10, P, 14, P}, 7, STRAIN_NT, 0, SEAT_SOUTH, SEAT_WEST},
        {"an equal bid", 4, {13, 13, P, P}, 7, SUIT_DIAMONDS, 0, SEAT_SOUTH, SEAT_WEST},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        StartScriptAuction(r.dealerColumn, r.calls);
        // A bid that is too low still uses up its place in the recording, so the number of calls
        // made equals the number recorded.
        EXPECT_EQ(ReplayAll(), int(r.calls.size()));
        EXPECT_EQ(g_PassCount, 3);
        EXPECT_EQ(g_TricksNeeded, r.needed);
        EXPECT_EQ(g_Strain, r.strain);
        EXPECT_EQ(g_Doubled, r.doubled);
        EXPECT_EQ(g_Declarer, r.declarer);
        EXPECT_EQ(g_TrickLeader[1], r.leader);
        EXPECT_EQ(g_CurrentPlayer, r.leader);
        EXPECT_EQ(g_TurnSeat, r.leader);
        EXPECT_EQ(g_Tricks[1][1].seat, r.leader);
        EXPECT_EQ(g_EndState, END_NONE);
    }
}

TEST_F(Auction, FourPassesPassTheBoardOut)
{
    StartScriptAuction(2, {P, P, P, P});
    AdvanceAuction();
    EXPECT_EQ(g_PassCount, 0);  // the dealer's pass
    ReplayAll();
    EXPECT_EQ(g_PassCount, 3);
    EXPECT_EQ(g_TricksNeeded, 0);
    EXPECT_EQ(g_TurnSeat, SEAT_NONE);
    EXPECT_EQ(g_EndState, END_MESSAGE);
    EXPECT_STREQ(g_TrickEndText, "Passed out");

    g_Language = LANG_ITALIAN;
    StartScriptAuction(2, {P, P, P, P});
    // Set again because StartScriptAuction switches the language back to English.
    g_Language = LANG_ITALIAN;
    ReplayAll();
    EXPECT_STREQ(g_TrickEndText, "Tutti Passano");
    g_Language = LANG_ENGLISH;
}

TEST_F(Auction, GridTakesTheCallsInSeatColumns)
{
    StartScriptAuction(4, {10, P, 30, P, P, P});
    AdvanceAuction();
    EXPECT_EQ(g_AuctionGrid[1][4].level, 1);     // South, dealer, in column 4
    EXPECT_EQ(g_AuctionGrid[1][4].strain, STRAIN_NT);
    // Column 4 is the last one, so the call after South's goes to column 1 of the next round.
    EXPECT_EQ(g_AuctionRound, 2);
    EXPECT_EQ(g_AuctionColumn, 1);
    EXPECT_EQ(g_TurnSeat, SEAT_WEST);
    ReplayAll();
    // South's 1NT stands alone in round 1; West, North, East and South fill round 2, and West's
    // last pass opens round 3.
    EXPECT_EQ(g_AuctionGrid[2][2].level, 3);     // North's 3NT
    EXPECT_EQ(g_AuctionGrid[3][1].strain, P);    // West's closing pass
    EXPECT_EQ(g_LastAuctionRound, 3);
    EXPECT_EQ(g_AuctionRound, -1);               // nothing more to bid
    EXPECT_FALSE(IsCallDue());
}

TEST_F(Auction, BadCallCodesAreMadeAsPasses)
{
    // Levels 0 and 8 don't exist, so codes 4 and 85 go into the grid as passes and the contract
    // stays 1NT, needing seven tricks.
    StartScriptAuction(4, {10, 4, 85, 0, P, P});
    ReplayAll();
    EXPECT_EQ(g_TricksNeeded, 7);
    EXPECT_EQ(g_AuctionGrid[2][1].strain, P);    // West's code 4 (level 0, strain 4)
    EXPECT_EQ(g_AuctionGrid[2][2].strain, P);    // North's "8 clubs"
}

// An auction of more calls than the ten rounds of the grid keeps its state and never
// writes past the grid.
TEST_F(Auction, LongAuctionStaysInsideTheGrid)
{
    std::vector<int> calls;
    // Strains run from 4 (clubs) down to 0 (notrump), so each bid outranks the one before. Twenty
    // bids, each doubled and redoubled, plus three passes make 63 calls, or 16 rounds of four. The
    // contract is 4NT redoubled.
    for (int level = 1; level <= 4; ++level)
        for (int strain = 4; strain >= 0; --strain) {
            calls.push_back(level * 10 + strain);
            calls.push_back(X);
            calls.push_back(XX);
        }
    calls.insert(calls.end(), {P, P, P});
    ASSERT_LE(calls.size(), 64u);
    StartScriptAuction(1, calls);
    ReplayAll();
    EXPECT_EQ(g_PassCount, 3);
    EXPECT_EQ(g_TricksNeeded, 10);
    EXPECT_EQ(g_Strain, STRAIN_NT);
    EXPECT_EQ(g_Doubled, REDOUBLED);
}

// A problem's auction comes with the file: replaying it only fills the display.
// A bare deal replaying its recording without bid-along only fills the display; with
// bid-along the calls make the auction.
TEST_F(Auction, BareDealFollowsBidAlong)
{
    StartScriptAuction(4, {10, P, P, P});
    g_DealOnly = 1;
    g_BidAlong = 0;
    ReplayAll();
    EXPECT_EQ(g_AuctionGrid[1][4].level, 1);
    // Still the starting value: without bid-along, the calls reach the grid but not the pass count
    // or the contract.
    EXPECT_EQ(g_PassCount, -1);
    EXPECT_EQ(g_TricksNeeded, 0);
    EXPECT_EQ(g_LastAuctionRound, 0);

    StartScriptAuction(4, {10, P, P, P});
    g_DealOnly = 1;
    g_BidAlong = 1;
    ReplayAll();
    EXPECT_EQ(g_TricksNeeded, 7);
    EXPECT_EQ(g_Declarer, SEAT_SOUTH);
    EXPECT_EQ(g_LastAuctionRound, 0);   // a bare deal keeps its own count of rounds
    g_DealOnly = 0;
    // TearDown does not reset this flag, so it has to be cleared here.
    g_BidAlong = 0;
}

TEST_F(Auction, ProblemReplayKeepsTheContractOfTheFile)
{
    ClearAuctionAndDeal();
    g_DocMode = DOC_PROBLEM;
    g_DealerColumn = 4;
    g_AuctionColumn = 4;
    // The contract is already complete before the replay, which must leave it as it is; only the
    // grid and the player on turn change.
    g_PassCount = 3;
    g_TricksNeeded = 9;
    g_Strain = STRAIN_NT;
    g_Declarer = SEAT_SOUTH;
    g_TrickLeader[1] = SEAT_WEST;
    int calls[] = {15, P, 35, P, P, P};
    g_RecordedCallCount = 6;
    g_RecordedCallIndex = 0;
    std::memcpy(g_RecordedCalls, calls, sizeof calls);
    ReplayAll();
    EXPECT_EQ(g_AuctionGrid[1][4].level, 1);
    // The recording writes notrump as strain 5, and the grid stores it as STRAIN_NT.
    EXPECT_EQ(g_AuctionGrid[1][4].strain, STRAIN_NT);
    EXPECT_EQ(g_TricksNeeded, 9);
    EXPECT_EQ(g_PassCount, 3);
    EXPECT_EQ(g_TurnSeat, SEAT_WEST);
}

TEST_F(Auction, PlainTextTakesTheParagraphsCalls)
{
    ClearAuctionAndDeal();
    g_DocMode = DOC_TEXT;
    g_DealerColumn = 4;
    g_AuctionColumn = 4;
    g_PassCount = -1;
    // Plain text takes its calls from the current paragraph, so there must be a record and
    // g_CurParagraph must point at it. The calls are stored there as bytes, with their number in
    // firstCount.
    g_Paragraphs.assign(1, ParagraphRecord{});
    g_CurParagraph = 0;
    unsigned char calls[] = {11, P, 41, P, P, P};
    g_Paragraphs[0].firstCount = 6;
    std::memcpy(g_Paragraphs[0].firstList, calls, sizeof calls);
    EXPECT_EQ(ReplayAll(), 6);
    EXPECT_EQ(g_TricksNeeded, 10);
    EXPECT_EQ(g_Strain, SUIT_SPADES);
    EXPECT_EQ(g_Declarer, SEAT_SOUTH);
    EXPECT_EQ(g_TurnSeat, SEAT_WEST);
    g_Paragraphs.clear();
    g_CurParagraph = -1;
}

TEST_F(Auction, BidRankPutsNotrumpOnTop)
{
    // The order can't be read off the strain codes, since notrump is 0 in one form and 5 in the
    // other, yet both must rank above spades.
    EXPECT_GT(BidRank(1, STRAIN_NT), BidRank(1, SUIT_SPADES));
    EXPECT_EQ(BidRank(1, STRAIN_NT), BidRank(1, STRAIN_NT_IN_FILE));
    EXPECT_GT(BidRank(2, SUIT_CLUBS), BidRank(1, STRAIN_NT));
    EXPECT_EQ(BidRank(0, P), 0);
}

}  // namespace

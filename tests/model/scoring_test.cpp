/*
 * Checks bridge scoring in three stages: the points for a single contract, the vulnerability and
 * dealer that follow from a board number, and the conversion of a point difference into match
 * results. ContractScore is told the vulnerability directly, ComputeContractScore takes it from
 * g_VulNS and g_VulEW by the declarer's side, and ScoreOnBoard takes it from the board number.
 * Those two globals and g_Dealer outlive a test, so a test that relies on their starting values
 * sets them first.
 */
#include "model/scoring.h"

#include "model/deal_model.h"
#include "model/model_state.h"

#include <gtest/gtest.h>

namespace {

constexpr int NT = STRAIN_NT;
constexpr int S = SUIT_SPADES;
constexpr int H = SUIT_HEARTS;
constexpr int C = SUIT_CLUBS;

TEST(Scoring, ContractScores)
{
    struct Row {
        const char* what;
        // Two rows worked through: 2S doubled makes 60 * 2 = 120 trick points, which is game, so
        // 120 + 300 + 50 = 470. 1S redoubled and down seven vulnerable costs 2 * (200 + 6 * 300) =
        // 4000.
        int level, strain, doubling, taken, vulnerable, score;
    } rows[] = {
        {"3NT+1", 3, NT, 0, 10, 0, 430},
        {"3NT+1 vul", 3, NT, 0, 10, 1, 630},
        {"1NT= partscore bonus", 1, NT, 0, 7, 0, 90},
        {"2S doubled into game", 2, S, DOUBLED, 8, 0, 470},
        {"7C redoubled vul", 7, C, REDOUBLED, 13, 1, 2660},
        {"1NT redoubled", 1, NT, REDOUBLED, 7, 0, 560},
        {"6NT vul small slam", 6, NT, 0, 12, 1, 1440},
        {"7NT vul grand slam", 7, NT, 0, 13, 1, 2220},
        {"6S small slam", 6, S, 0, 12, 0, 980},
        {"7H grand slam", 7, H, 0, 13, 0, 1510},
        {"1C+6 minor overtricks", 1, C, 0, 13, 0, 190},
        {"1S redoubled +1 vul", 1, S, REDOUBLED, 8, 1, 1120},
        {"2H doubled +2", 2, H, DOUBLED, 10, 0, 670},
        {"4H undoubled -2", 4, H, 0, 8, 0, -100},
        {"4H undoubled -2 vul", 4, H, 0, 8, 1, -200},
        {"4H doubled -4", 4, H, DOUBLED, 6, 0, -800},
        {"4H doubled -4 vul", 4, H, DOUBLED, 6, 1, -1100},
        {"1S doubled -7", 1, S, DOUBLED, 0, 0, -1700},
        {"1S redoubled -7 vul", 1, S, REDOUBLED, 0, 1, -4000},
        {"3NT redoubled -1", 3, NT, REDOUBLED, 8, 0, -200},
        {"tricks above 13 count as 13", 1, NT, 0, 20, 0, 270},
        {"passed out", 0, NT, 0, 0, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ContractResult c;
        // The level counts tricks above six, so 3NT needs 9. Level 0 stands for a passed-out deal
        // and must give 0 needed tricks, not 6.
        c.tricksNeeded = r.level == 0 ? 0 : r.level + 6;
        c.strain = r.strain;
        c.doubling = r.doubling;
        c.tricksTaken = r.taken;
        EXPECT_EQ(ContractScore(c, r.vulnerable), r.score);
    }
}

TEST(Scoring, DeclaringSideChoosesTheVulnerability)
{
    g_VulNS = 1;
    g_VulEW = 0;
    ContractResult c{9, STRAIN_NT, 0, SEAT_NORTH, 9};
    EXPECT_EQ(ComputeContractScore(c), 600);
    c.declarer = SEAT_EAST;
    EXPECT_EQ(ComputeContractScore(c), 400);
}

TEST(Scoring, RoomScoreTakesTheBoardsVulnerability)
{
    g_VulNS = 0;
    g_VulEW = 0;
    ContractResult c{10, SUIT_HEARTS, 0, SEAT_SOUTH, 10};
    EXPECT_EQ(ScoreOnBoard(c, 2), 620);    // North-South vulnerable on board 2
    EXPECT_EQ(ScoreOnBoard(c, 3), 420);
    c.declarer = SEAT_WEST;
    EXPECT_EQ(ScoreOnBoard(c, 19), 620);   // as board 3: East-West vulnerable
    // Scoring for another board must leave the current vulnerability alone. Both sides started at
    // 0, and boards 2 and 3 each have one side vulnerable, so a leftover would show.
    EXPECT_EQ(g_VulNS, 0);
    EXPECT_EQ(g_VulEW, 0);
}

TEST(Scoring, BoardsOneToSeventeen)
{
    struct Row { int board, vulNS, vulEW, dealer; } rows[] = {
        {1, 0, 0, SEAT_NORTH}, {2, 1, 0, SEAT_EAST}, {3, 0, 1, SEAT_SOUTH}, {4, 1, 1, SEAT_WEST},
        {5, 1, 0, SEAT_NORTH}, {6, 0, 1, SEAT_EAST}, {7, 1, 1, SEAT_SOUTH}, {8, 0, 0, SEAT_WEST},
        {9, 0, 1, SEAT_NORTH}, {10, 1, 1, SEAT_EAST}, {11, 0, 0, SEAT_SOUTH}, {12, 1, 0, SEAT_WEST},
        {13, 1, 1, SEAT_NORTH}, {14, 0, 0, SEAT_EAST}, {15, 1, 0, SEAT_SOUTH}, {16, 0, 1, SEAT_WEST},
        {17, 0, 0, SEAT_NORTH},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.board);
        // 7 is neither of the values expected below, so a side the function failed to set would
        // show.
        g_VulNS = g_VulEW = 7;
        SetVulnerabilityFromBoard(r.board);
        EXPECT_EQ(g_VulNS, r.vulNS);
        EXPECT_EQ(g_VulEW, r.vulEW);
        EXPECT_EQ(g_Dealer, r.dealer);
    }
}

TEST(Scoring, BoardZeroChangesNothing)
{
    g_VulNS = 1;
    g_VulEW = 1;
    g_Dealer = SEAT_EAST;
    SetVulnerabilityFromBoard(0);
    EXPECT_EQ(g_VulNS, 1);
    EXPECT_EQ(g_VulEW, 1);
    EXPECT_EQ(g_Dealer, SEAT_EAST);
}

// Every edge of the 25 bands: the last difference of one band and the first of the next.
TEST(Scoring, EveryImpBandEdge)
{
    // Scores are multiples of 10, so each band ends 10 points below the next: 40 gives 1 and 50
    // gives 2.
    struct Band { int low, high, imps; } bands[] = {
        {0, 10, 0}, {20, 40, 1}, {50, 80, 2}, {90, 120, 3}, {130, 160, 4}, {170, 210, 5},
        {220, 260, 6}, {270, 310, 7}, {320, 360, 8}, {370, 420, 9}, {430, 490, 10},
        {500, 590, 11}, {600, 740, 12}, {750, 890, 13}, {900, 1090, 14}, {1100, 1290, 15},
        {1300, 1490, 16}, {1500, 1740, 17}, {1750, 1990, 18}, {2000, 2240, 19},
        {2250, 2490, 20}, {2500, 2990, 21}, {3000, 3490, 22}, {3500, 3990, 23}, {4000, 7600, 24},
    };
    for (const Band& b : bands) {
        SCOPED_TRACE(b.imps);
        EXPECT_EQ(PointsToImps(b.low, SCORING_IMPS), b.imps);
        EXPECT_EQ(PointsToImps(b.high, SCORING_IMPS), b.imps);
        EXPECT_EQ(PointsToImps(b.high, SCORING_MPS), b.imps);
    }
    // A negative difference gives 0 here; MatchBoardResult is the one that returns signed results,
    // with -430 giving -10.
    EXPECT_EQ(PointsToImps(-500, SCORING_IMPS), 0);
}

TEST(Scoring, BoardAMatchAndMatchResults)
{
    EXPECT_EQ(PointsToImps(10, SCORING_BAM), 2);
    EXPECT_EQ(PointsToImps(0, SCORING_BAM), 1);
    EXPECT_EQ(PointsToImps(-10, SCORING_BAM), 0);

    // For SCORING_BAM the result is the sign of the difference, 1, 0 or -1, not the 2, 1 or 0
    // above. The SCORING_MPS row expects 0 even for 4000 points.
    struct Row { int difference, method, result; } rows[] = {
        {430, SCORING_IMPS, 10}, {-430, SCORING_IMPS, -10}, {10, SCORING_IMPS, 0},
        {10, SCORING_BAM, 1}, {-10, SCORING_BAM, -1}, {0, SCORING_BAM, 0},
        {4000, SCORING_MPS, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.difference);
        EXPECT_EQ(MatchBoardResult(r.difference, r.method), r.result);
    }
}

}  // namespace

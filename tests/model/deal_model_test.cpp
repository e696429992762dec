/*
 * Checks the arithmetic on seats and card numbers, the search for the declarer and the state left
 * after clearing a deal.
 */
#include "model/deal_model.h"
#include "model/model_state.h"

#include <gtest/gtest.h>

TEST(DealModel, SeatsAndPartners)
{
    struct Row { int seat, next, partner; } rows[] = {
        {1, 2, 3}, {2, 3, 4}, {3, 4, 1}, {4, 1, 2}, {0, 1, -1}, {5, 1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.seat);
        // NextSeat is tried only with real seats, while PartnerOf must also answer -1 for 0 and 5.
        if (r.seat >= 1 && r.seat <= 4)
            EXPECT_EQ(NextSeat(r.seat), r.next);
        EXPECT_EQ(PartnerOf(r.seat), r.partner);
    }
}

TEST(DealModel, CardNumbersMapToTricksAndPlaces)
{
    EXPECT_EQ(TrickOfCard(1), 1);
    EXPECT_EQ(TrickOfCard(4), 1);
    EXPECT_EQ(TrickOfCard(5), 2);
    EXPECT_EQ(TrickOfCard(52), 13);
    EXPECT_EQ(PlaceInTrick(4), 4);
    EXPECT_EQ(PlaceInTrick(5), 1);
    EXPECT_EQ(CardNumber(13, 4), 52);
    // A code is the suit times 20 plus the rank: 20 + 14 = 34 and 80 + 2 = 82.
    EXPECT_EQ(CardCode(SUIT_SPADES, RANK_ACE), 34);
    EXPECT_EQ(CardCode(SUIT_CLUBS, 2), 82);
}

TEST(DealModel, DeclarerIsFirstOfThePairToNameTheStrain)
{
    ClearAuctionAndDeal();
    g_AuctionGrid[1][4] = {1, STRAIN_NT};  // South 1NT
    g_AuctionGrid[2][2] = {3, STRAIN_NT};  // North 3NT
    EXPECT_EQ(FindDeclarerInAuction(SEAT_NORTH, STRAIN_NT), SEAT_SOUTH);
    // West's side never bid notrump, so no declarer is found and the result is 0.
    EXPECT_EQ(FindDeclarerInAuction(SEAT_WEST, STRAIN_NT), 0);
}

TEST(DealModel, ClearedGridShowsWestAsDealerColumn)
{
    // Both values differ from the cleared state, so the checks prove that they were reset.
    g_DealerColumn = 4;
    g_CardOwner[1][14] = 2;
    ClearAuctionAndDeal();
    EXPECT_EQ(g_DealerColumn, 1);
    EXPECT_EQ(g_CardOwner[1][14], 0);
    EXPECT_EQ(g_AuctionRound, 1);
    EXPECT_EQ(g_DocSaved, 1);
}

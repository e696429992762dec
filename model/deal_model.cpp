// The one deal shared by the whole program: the definitions of the deal, play and auction
// records, and the helpers that every reader and player of the deal uses.

#include "model/deal_model.h"

#include "model/model_state.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include <cstring>

int g_CardOwner[5][15];
int g_SuitLen[5][5];
int g_DealtSuitLen[5][5];
int g_HandVisibility[5];
int g_CardHighlight[5][15];
int g_SuitHighlight[5][5];

TrickRecord g_Tricks[14][5];
int g_Trick;
int g_TrickPos;
int g_TrickLeader[14];
int g_TrickSuitLed[14];
int g_TrickWinner[14];
int g_CurrentPlayer;
int g_TurnSeat;
int g_SelSuit;
int g_SelRank;
int g_DeclarerTricks;
int g_DefenderTricks;
int g_ContractMade;
int g_ContractDefeated;
int g_Declarer;
int g_Dummy;
int g_ShowedOut[5][5];
int g_LastSuitPlayed[5];
int g_RecordedPlay[54];
int g_RecordedPlayIndex;

AuctionCell g_AuctionGrid[AUCTION_ROUNDS + 1][5];
char g_CallNotes[AUCTION_ROUNDS + 1][5][CALL_NOTE_SIZE];
int g_AuctionRound;
int g_AuctionColumn;
int g_LastAuctionRound;
int g_DealerColumn;
int g_Dealer;
int g_PassCount;
int g_BidLevel;
int g_BidStrain;
int g_Doubled;
int g_Bidder;
int g_RecordedCalls[64];
int g_RecordedCallCount;
int g_RecordedCallIndex;
int g_TricksNeeded;
int g_Strain;
int g_VulNS;
int g_VulEW;
int g_BidAlong;

int g_DocMode;
int g_DocSaved;

const char g_FileRankLetters[16] = " 123456789TJQKA";
const char g_FileSuitLetters[6] = " SHDC";

int NextSeat(int seat)
{
    return seat >= 4 ? 1 : seat + 1;
}

int PartnerOf(int seat)
{
    if (seat < 1 || seat > 4)
        return -1;
    return seat <= 2 ? seat + 2 : seat - 2;
}

int CardsInHand(int seat)
{
    if (seat < 1 || seat > 4)
        return 0;
    return g_SuitLen[seat][1] + g_SuitLen[seat][2] + g_SuitLen[seat][3] + g_SuitLen[seat][4];
}

static int SeatOfColumn(int column)
{
    return column == 4 ? SEAT_SOUTH : column + 1;
}

int FindDeclarerInAuction(int bidder, int strain)
{
    int partner = PartnerOf(bidder);
    for (int round = 1; round <= AUCTION_ROUNDS; ++round) {
        for (int column = 1; column <= 4; ++column) {
            const AuctionCell& cell = g_AuctionGrid[round][column];
            int seat = SeatOfColumn(column);
            if (cell.level >= 1 && cell.strain == strain && (seat == bidder || seat == partner))
                return seat;
        }
    }
    return 0;
}

int TrickOfCard(int n)
{
    return (n - 1) / 4 + 1;
}

int PlaceInTrick(int n)
{
    int p = n % 4;
    return p == 0 ? 4 : p;
}

void ClearAuctionAndDeal()
{
    for (int round = 0; round <= AUCTION_ROUNDS; ++round) {
        for (int column = 0; column <= 4; ++column) {
            g_AuctionGrid[round][column] = AuctionCell{};
            g_CallNotes[round][column][0] = 0;
        }
    }
    g_LastAuctionRound = 0;
    g_DocSaved = 1;
    std::memset(g_SuitLen, 0, sizeof g_SuitLen);
    std::memset(g_SuitHighlight, 0, sizeof g_SuitHighlight);
    std::memset(g_CardOwner, 0, sizeof g_CardOwner);
    std::memset(g_CardHighlight, 0, sizeof g_CardHighlight);
    g_AuctionRound = 1;
    g_AuctionColumn = 1;
    g_DealerColumn = 1;
    g_Trick = 1;
    g_TrickPos = 1;
    g_BidAlong = 0;
    g_DeclarerTricks = 0;
    g_DefenderTricks = 0;
}

void ToggleShowPlayedCards()
{
    g_ShowPlayedCards = g_ShowPlayedCards == 1 ? -1 : 1;
    if (g_hDealWnd.id)
        InvalidateDealWnd(1);
    OnSettingChanged();
}

void MoveSuitCursor(int direction)
{
    int seat = g_CurrentPlayer;
    if (seat < 1 || seat > 4)
        return;
    // The order the player's hand is shown in: its own, once the table has chosen one for
    // card pictures, else the plain order of hand diagrams.
    int order[4] = {SUIT_SPADES, SUIT_HEARTS, SUIT_DIAMONDS, SUIT_CLUBS};
    bool chosen = g_CardPictures == 1;
    for (int slot = 1; slot <= 4; ++slot)
        chosen = chosen && g_HandSuitOrder[seat][slot] >= 1 && g_HandSuitOrder[seat][slot] <= 4;
    if (chosen)
        for (int slot = 1; slot <= 4; ++slot)
            order[slot - 1] = g_HandSuitOrder[seat][slot];
    int place = 0;
    for (int i = 0; i < 4; ++i)
        if (order[i] == g_SelSuit)
            place = i;
    for (int tries = 0; tries < 5; ++tries) {
        place = (place + (direction > 0 ? 1 : 3)) % 4;
        if (g_SuitLen[seat][order[place]] > 0) {
            g_SelSuit = order[place];
            g_SelRank = direction > 0 ? RANK_ACE : 2;
            return;
        }
    }
}

void AfterCardChangeHook() {}
void BeforeCardChangeHook() {}
void SeatHintHook(int) {}
void SelectHandHook(int) {}
void SuitWindowsHook() {}
void PlayStepDoneHook() {}
void AfterTrickBlinkHook() {}
void AfterPlayResultHook() {}
void EngineStartupHook() {}
void PlayCardMediaHook(int) {}
void MarkParagraphHook(int, int) {}

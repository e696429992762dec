// The one deal shared by the whole program: the definitions of the deal, play and auction
// records, and the helpers that every reader and player of the deal uses.

#include "model/deal_model.h"

#include "model/auction.h"
#include "model/model_state.h"

#include "platform/codepage.h"

#include <cstring>

// Holds the one global deal and answers questions about it. g_CardOwner is the source, indexed by
// suit and rank: 0 is undealt, a seat number is a card in hand, and the play code reads a negated
// seat as a played card. g_SuitLen is counted from it, so whoever changes an owner must run
// RecountSuitLengths before lengths or CardsInHand are read. ResetDeal empties these tables
// together, and ClearAuctionAndDeal also rewinds the auction and play counters.
int g_CardOwner[5][15];
int g_SuitLen[5][5];
// The binary reader copies g_SuitLen here once the cards are placed; RecountSuitLengths leaves it
// alone, so it keeps the dealt lengths during play.
int g_DealtSuitLen[5][5];
int g_HandVisibility[5];
int g_CardHighlight[5][15];
int g_SuitHighlight[5][5];

// The leading space makes the index equal the rank: 10 gives T, 14 gives A.
const char g_FileRankLetters[16] = " 123456789TJQKA";
const char g_FileSuitLetters[6] = " SHDC";

// ---- the letters of seats, suits, ranks and strains, in any letter case ----

char UpperAscii(char c)
{
    // A char above 127 can be negative, hence the cast before widening.
    return static_cast<char>(plat::AsciiUpper(static_cast<unsigned char>(c)));
}

int SeatOfLetter(char c)
{
    switch (UpperAscii(c)) {
    case 'S': return 1;
    case 'W': return 2;
    case 'N': return 3;
    case 'E': return 4;
    default: return 0;
    }
}

int SuitOfLetter(char c)
{
    switch (UpperAscii(c)) {
    case 'S': return 1;
    case 'H': return 2;
    case 'D': return 3;
    case 'C': return 4;
    default: return 0;
    }
}

int RankOfLetter(char c)
{
    static const char RANKS[] = "23456789TJQKA";
    char u = UpperAscii(c);
    for (int i = 0; RANKS[i] != 0; i++)
        if (RANKS[i] == u)
            return i + 2;
    return 0;
}

int StrainOfLetter(char c)
{
    switch (UpperAscii(c)) {
    // Notrump takes 0, so failure needs -1 here.
    case 'N': return 0;
    case 'S': return 1;
    case 'H': return 2;
    case 'D': return 3;
    case 'C': return 4;
    default: return -1;
    }
}

int CountHeld(int seat, int suit)
{
    int n = 0;
    for (int rank = 2; rank <= 14; ++rank)
        n += g_CardOwner[suit][rank] == seat ? 1 : 0;
    return n;
}

void RecountSuitLengths()
{
    for (int seat = 1; seat <= 4; ++seat)
        for (int suit = 1; suit <= 4; ++suit)
            g_SuitLen[seat][suit] = CountHeld(seat, suit);
}

int SeatOfColumn(int column)
{
    return column == 4 ? SEAT_SOUTH : column + 1;
}

int ColumnOfSeat(int seat)
{
    return seat == SEAT_SOUTH ? 4 : seat - 1;
}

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
    // Sums the stored counts, not the owners, so it is only as fresh as the last recount.
    return g_SuitLen[seat][1] + g_SuitLen[seat][2] + g_SuitLen[seat][3] + g_SuitLen[seat][4];
}

int FindDeclarerInAuction(int bidder, int strain)
{
    int partner = PartnerOf(bidder);
    for (int round = 1; round <= AUCTION_ROUNDS; ++round) {
        for (int column = 1; column <= 4; ++column) {
            const AuctionCell& cell = g_AuctionGrid[round][column];
            int seat = SeatOfColumn(column);
            // Cells are visited in calling order, so if South bid 1H and North 4H, asking for
            // North and hearts returns South. The level test keeps out calls such as a double,
            // whose code 2 equals hearts.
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
    // Card 8 gives remainder 0, the fourth place of trick 2.
    int p = n % 4;
    return p == 0 ? 4 : p;
}

void ClearAuctionAndDeal()
{
    ResetAuction(0);
    ResetDeal();
    g_DocSaved = 1;
    g_BidAlong = 0;
    g_Trick = 1;
    g_TrickPos = 1;
    g_DeclarerTricks = 0;
    g_DefenderTricks = 0;
}

void AfterCardChangeHook() {}
void BeforeCardChangeHook() {}
void SeatHintHook(int) {}
void SelectHandHook(int) {}
void SuitWindowsHook() {}
void PlayStepDoneHook() {}
void AfterTrickBlinkHook() {}
void EngineStartupHook() {}
void PlayCardMediaHook(int) {}
void MarkParagraphHook(int, int) {}

void ResetDeal()
{
    std::memset(g_CardOwner, 0, sizeof g_CardOwner);
    std::memset(g_SuitLen, 0, sizeof g_SuitLen);
    std::memset(g_DealtSuitLen, 0, sizeof g_DealtSuitLen);
    // Face up is -1, so zeroing would not do.
    for (int& v : g_HandVisibility)
        v = VIS_FACE_UP;
    std::memset(g_CardHighlight, 0, sizeof g_CardHighlight);
    std::memset(g_SuitHighlight, 0, sizeof g_SuitHighlight);
}

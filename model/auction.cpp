// Auction progress over the shared auction records. Every cell written is checked against
// the ten rounds of the grid: an auction that runs longer keeps its state but is not drawn
// past the grid.

#include "model/auction.h"

#include "model/deal_model.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "model/table_view.h"
#include <cstring>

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

// Strain 5 is the notrump of problem files; the grid and the contract hold 0.
static int NormalStrain(int strain)
{
    return strain == STRAIN_NT_IN_FILE ? STRAIN_NT : strain;
}

static bool IsBid(int level, int strain)
{
    return level >= 1 && level <= 7 && strain >= 0 && strain <= STRAIN_NT_IN_FILE;
}

static bool IsCall(int level, int strain)
{
    return IsBid(level, strain) || (level == 0 && strain >= CALL_PASS && strain <= CALL_REDOUBLE);
}

int BidRank(int level, int strain)
{
    if (!IsBid(level, strain))
        return 0;
    int s = NormalStrain(strain);
    // Within a level clubs rank lowest (4) and notrump highest (0).
    int place = s == STRAIN_NT ? 5 : 5 - s;
    return level * 10 + place;
}

static bool InGrid(int round, int column)
{
    return round >= 1 && round <= AUCTION_ROUNDS && column >= 1 && column <= 4;
}

static const ParagraphRecord* CurrentParagraph()
{
    if (g_CurParagraph < 0 || g_CurParagraph >= int(g_Paragraphs.size()))
        return nullptr;
    return &g_Paragraphs[g_CurParagraph];
}

// The calls of a plain-text document start at the dealer's column, so the place of the
// next cell after the dealer's is the index of the next call in the paragraph's list.
static int TextCallIndex()
{
    return (g_AuctionRound - 1) * 4 + (g_AuctionColumn - g_DealerColumn);
}

static bool TextCallLeft()
{
    const ParagraphRecord* p = CurrentParagraph();
    if (!p || g_AuctionRound < 1)
        return false;
    int count = p->firstCount < PARAGRAPH_FIRST_LIST ? p->firstCount : PARAGRAPH_FIRST_LIST;
    int k = TextCallIndex();
    return k >= 0 && k < count;
}

bool IsCallDue()
{
    if (g_DocMode == DOC_TEXT)
        return g_PassCount < 3 && TextCallLeft();
    // A script is bidding while its pass count is below 3, but a call can only be made
    // while the recording holds one.
    return g_RecordedCallIndex >= 0 && g_RecordedCallIndex < g_RecordedCallCount &&
           g_RecordedCallIndex < int(sizeof g_RecordedCalls / sizeof g_RecordedCalls[0]);
}

static void PutCall(int level, int strain)
{
    if (!InGrid(g_AuctionRound, g_AuctionColumn))
        return;
    g_AuctionGrid[g_AuctionRound][g_AuctionColumn] = AuctionCell{level, strain};
    g_CallNotes[g_AuctionRound][g_AuctionColumn][0] = 0;
}

// Step 5: the state after one call. A bid that does not outrank the last one, or a byte
// that is no call, is made as a pass, so the contract is always the last sufficient bid.
static void ApplyCall(int& level, int& strain)
{
    if (g_PassCount < 0) {
        // The first call of an auction: no bid so far.
        g_BidLevel = 0;
        g_BidStrain = 0;
        g_Doubled = UNDOUBLED;
        g_Bidder = 0;
    }
    bool bid = IsBid(level, strain);
    bool refused = !IsCall(level, strain) ||
                   (bid && g_BidLevel >= 1 && BidRank(level, strain) <= BidRank(g_BidLevel, g_BidStrain));
    if (refused) {
        level = 0;
        strain = CALL_PASS;
        bid = false;
    }
    if (bid) {
        g_PassCount = 0;
        g_Doubled = UNDOUBLED;
        g_BidLevel = level;
        g_BidStrain = NormalStrain(strain);
        g_Bidder = SeatOfColumn(g_AuctionColumn);
        strain = g_BidStrain;
    } else if (strain == CALL_DOUBLE) {
        g_PassCount = 0;
        g_Doubled = DOUBLED;
    } else if (strain == CALL_REDOUBLE) {
        g_PassCount = 0;
        g_Doubled = REDOUBLED;
    } else {
        g_PassCount += 1;
    }
}

// Step 6. Returns false when the board was passed out and the call ends there.
static bool EndAuction()
{
    g_TricksNeeded = g_BidLevel >= 1 ? g_BidLevel + 6 : 0;
    g_Strain = g_BidStrain;
    g_Trick = 1;
    g_TrickPos = 1;
    g_DeclarerTricks = 0;
    g_DefenderTricks = 0;
    AuctionOverHook();
    if (g_TricksNeeded < 7) {
        g_TurnSeat = SEAT_NONE;
        if (g_DocMode == DOC_MOVIE) {
            ShowTrickEndMessage();
            PassedOutHook();
        }
        return false;
    }
    int declarer = FindDeclarerInAuction(g_Bidder, g_BidStrain);
    // Only a bid that fell off the grid is not found there; its bidder declares.
    g_Declarer = declarer != 0 ? declarer : g_Bidder;
    int leader = NextSeat(g_Declarer);
    g_TrickLeader[1] = leader;
    g_CurrentPlayer = leader;
    g_Tricks[1][1].seat = leader;
    g_TurnSeat = leader;
    return true;
}

// Step 8: the grid moves on to the next cell.
static void NextCell()
{
    if (g_AuctionRound == -1) {
        g_TurnSeat = g_TrickLeader[1];
        return;
    }
    g_AuctionColumn += 1;
    if (g_AuctionColumn > 4) {
        g_AuctionColumn = 1;
        g_AuctionRound += 1;
    }
    if (InGrid(g_AuctionRound, g_AuctionColumn)) {
        g_AuctionGrid[g_AuctionRound][g_AuctionColumn] = AuctionCell{};
        g_CallNotes[g_AuctionRound][g_AuctionColumn][0] = 0;
    }
    g_TurnSeat = SeatOfColumn(g_AuctionColumn);
}

// Steps 3 to 9 for a call that is due.
static void MakeCall()
{
    int level = 0;
    int strain = 0;
    bool keepsState = true;
    bool bareDeal = BareDealHook() != 0;
    if (g_DocMode == DOC_TEXT) {
        int code = CurrentParagraph()->firstList[TextCallIndex()];
        level = code / 10;
        strain = code % 10;
    } else {
        int code = g_RecordedCalls[g_RecordedCallIndex];
        level = code / 10;
        strain = code % 10;
        keepsState = g_DocMode == DOC_MOVIE && (!bareDeal || g_BidAlong == 1);
        if (keepsState)
            ShowEnteredCallHook(level, NormalStrain(strain));
        g_RecordedCallIndex += 1;
    }
    if (!keepsState) {
        // A recording replayed for the display only: the state came with the document.
        PutCall(level, NormalStrain(strain));
    } else {
        ApplyCall(level, strain);
        PutCall(level, strain);
        if (!bareDeal && g_AuctionRound > g_LastAuctionRound)
            g_LastAuctionRound = g_AuctionRound;
        ShowAuctionRoundHook(g_AuctionRound);
        if (g_PassCount >= 3 && !EndAuction())
            return;
        CheckPlayOnHook();
    }
    NextCell();
    if (!IsCallDue() && g_TricksNeeded >= 7 && g_PassCount >= 3) {
        g_TurnSeat = g_TrickLeader[1];
        g_CurrentPlayer = g_TrickLeader[1];
        g_PassCount = 3;
        g_AuctionRound = -1;
    }
    RedrawTable(1);
}

int BareDealHook()
{
    return g_DealOnly;
}

void AdvanceAuction()
{
    BeforeCallHook();
    bool due = IsCallDue();
    if (due)
        MakeCall();
    g_UserEntry = 0;
    AfterCallHook(due ? 1 : 0);
}

void BeforeCallHook()
{
    StopTrickPause(0);
    HideBiddingBoxHook();
}

void ShowEnteredCallHook(int, int) {}
void ShowAuctionRoundHook(int) {}
void AuctionOverHook() {}
// A passed-out board of a match is over: it is scored as after its last card.
void PassedOutHook()
{
    ScoreMatchBoardHook();
}

void CheckPlayOnHook()
{
    bool auctionOver = g_PassCount >= 3;
    bool noResult = g_MatchFileLoaded ? RoomTricksTakenHook() < 0 : g_ClaimedTricks < 0;
    if ((!auctionOver && !IsCallDue()) || (auctionOver && g_RecordedPlay[0] == 0 && noResult))
        StopPlayOnHook();
}

void AfterCallHook(int)
{
    if (g_BidAlong && g_DocMode != DOC_TEXT)
        NotePageHook();
    if (g_BidAlong || g_UserPlaySection)
        NavButtonsHook();
}

void ResetAuction(int dealer)
{
    for (auto& row : g_AuctionGrid)
        for (AuctionCell& e : row)
            e = AuctionCell{};
    std::memset(g_CallNotes, 0, sizeof g_CallNotes);
    std::memset(g_RecordedCalls, 0, sizeof g_RecordedCalls);
    g_RecordedCallCount = 0;
    g_RecordedCallIndex = 0;
    g_LastAuctionRound = 0;
    g_Dealer = dealer >= 1 && dealer <= 4 ? dealer : 0;
    // Column 4 is South's; with no dealer known the auction starts in West's column.
    g_DealerColumn = g_Dealer >= 1 ? ColumnOfSeat(g_Dealer) : 1;
    g_AuctionRound = 1;
    g_AuctionColumn = g_DealerColumn;
    g_PassCount = -1;
    g_BidLevel = 0;
    g_BidStrain = 0;
    g_Doubled = 0;
    g_Bidder = 0;
    g_TricksNeeded = 0;
    g_Strain = 0;
    g_VulNS = 0;
    g_VulEW = 0;
}

// ---- legality ----

// The lowest level once seven notrump was bid: no bid is left.
constexpr int NO_BID_LEFT = 8;

static int LastBidStrain()
{
    return g_BidStrain == STRAIN_NT_IN_FILE ? STRAIN_NT : g_BidStrain;
}

int LowestLegalLevel()
{
    if (g_BidLevel < 1)
        return 1;
    int level = g_BidLevel + (LastBidStrain() == STRAIN_NT ? 1 : 0);
    return level < NO_BID_LEFT ? level : NO_BID_LEFT;
}

int IsLegalBidStrain(int level, int strain)
{
    if (level < 1 || level > 7 || strain < 0 || strain > 4)
        return 0;
    if (g_BidLevel < 1 || level > g_BidLevel)
        return 1;
    // At the last bid's level only the strains ranking above it: notrump, 0, ranks highest.
    return level == g_BidLevel && strain < LastBidStrain() ? 1 : 0;
}

static bool OurSide(int seat)
{
    return seat >= 1 && seat <= 4 && (seat == g_TurnSeat || seat == PartnerOf(g_TurnSeat));
}

int CanDouble()
{
    return g_BidLevel >= 1 && g_Bidder >= 1 && !OurSide(g_Bidder) && g_Doubled == UNDOUBLED ? 1 : 0;
}

int CanRedouble()
{
    return g_BidLevel >= 1 && g_Doubled == DOUBLED && OurSide(g_Bidder) ? 1 : 0;
}

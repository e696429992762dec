// The card play engine: every card of the current deal goes through PlaySelectedCard or
// ComputerPlayCard into the trick table, and through UndoLastCard back out of it. Before
// each card the engine keeps a record of everything the card and the defenders' choice may
// change (owners, lengths, showed-out marks, counts, the tree cursor, the side lists), so a
// take-back restores the position exactly, re-deals of West's and East's cards included.

#include "model/play_engine.h"

#include "model/defender_play.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "model/problem_file.h"
#include "model/table_view.h"

#include "platform/message.h"
#include "platform/sound.h"
#include "platform/timer.h"

#include <cassert>
#include <cstring>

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

PlayTreeNode* g_CurNode;
int g_ChildCursor = -1;
int g_TreeState;
int g_TreeLeaveDepth = TREE_NOT_LEFT;
int g_TreePruneDepth = TREE_NOT_LEFT;
int g_UserEntry;
int g_CardPlayBusy;
int g_PlayBrokenOff;
int g_ReplayMode = REPLAY_NORMAL;
int g_AutoPlay = AUTOPLAY_OFF;
int g_UserPlaySection;
int g_ClaimedTricks = -1;
int g_BookOpen;
int g_MatchFileLoaded;

// What a card changes, kept from just before it was played; index = card number 1..52.
struct CardUndo {
    int owner[5][15];
    int suitLen[5][5];
    int showedOut[5][5];
    int lastSuitPlayed[5];
    int sideCards[2][SIDE_LIST_SIZE];
    int declarerTricks, defenderTricks, made, defeated;
    PlayTreeNode* curNode;
    int childCursor, treeState, leaveDepth, pruneDepth, fullSearch;
    PlayTreeNode* addedNode;  // the node the tree gained for this card, freed on take-back
};
static CardUndo g_CardUndo[LAST_CARD_NUMBER + 1];

static bool HasDealWindow()
{
    return TableShown() != 0;
}

static int CurrentCardNumber()
{
    return CardNumber(g_Trick, g_TrickPos);
}

static void SaveCardUndo(int n)
{
    if (n < 1 || n > LAST_CARD_NUMBER)
        return;
    CardUndo& u = g_CardUndo[n];
    std::memcpy(u.owner, g_CardOwner, sizeof u.owner);
    std::memcpy(u.suitLen, g_SuitLen, sizeof u.suitLen);
    std::memcpy(u.showedOut, g_ShowedOut, sizeof u.showedOut);
    std::memcpy(u.lastSuitPlayed, g_LastSuitPlayed, sizeof u.lastSuitPlayed);
    std::memcpy(u.sideCards, g_SideCardList, sizeof u.sideCards);
    u.declarerTricks = g_DeclarerTricks;
    u.defenderTricks = g_DefenderTricks;
    u.made = g_ContractMade;
    u.defeated = g_ContractDefeated;
    u.curNode = g_CurNode;
    u.childCursor = g_ChildCursor;
    u.treeState = g_TreeState;
    u.leaveDepth = g_TreeLeaveDepth;
    u.pruneDepth = g_TreePruneDepth;
    u.fullSearch = g_FullSearch;
    u.addedNode = nullptr;
    ClearAddedTreeNode();
    g_CardSearch[n] = SearchReport{};
}

// After the defenders' choice or the tree step: remembers the node the card added.
static void NoteAddedNode(int n)
{
    if (n >= 1 && n <= LAST_CARD_NUMBER)
        g_CardUndo[n].addedNode = TakeAddedTreeNode();
}

static void RestoreCardUndo(int n, bool followTree)
{
    CardUndo& u = g_CardUndo[n];
    std::memcpy(g_CardOwner, u.owner, sizeof u.owner);
    std::memcpy(g_SuitLen, u.suitLen, sizeof u.suitLen);
    std::memcpy(g_ShowedOut, u.showedOut, sizeof u.showedOut);
    std::memcpy(g_LastSuitPlayed, u.lastSuitPlayed, sizeof u.lastSuitPlayed);
    std::memcpy(g_SideCardList, u.sideCards, sizeof u.sideCards);
    g_DeclarerTricks = u.declarerTricks;
    g_DefenderTricks = u.defenderTricks;
    g_ContractMade = u.made;
    g_ContractDefeated = u.defeated;
    if (!followTree)
        return;
    if (u.addedNode)
        FreePlayTree(u.addedNode);
    u.addedNode = nullptr;
    g_CurNode = u.curNode;
    g_ChildCursor = u.childCursor;
    g_TreeState = u.treeState;
    g_TreeLeaveDepth = u.leaveDepth;
    g_TreePruneDepth = u.pruneDepth;
    g_FullSearch = u.fullSearch;
}

int IsLegalCard(int seat, int suit, int rank)
{
    if (seat < 1 || seat > 4 || !IsValidCard(suit, rank) || g_CardOwner[suit][rank] != seat)
        return 0;
    if (g_Trick < 1 || g_Trick > LAST_TRICK || g_TrickPos < 1 || g_TrickPos > 4)
        return 0;
    if (g_TrickPos == 1)
        return 1;
    int led = g_TrickSuitLed[g_Trick];
    return suit == led || led < 1 || led > 4 || g_SuitLen[seat][led] == 0 ? 1 : 0;
}

void ResetPlay()
{
    g_Trick = 1;
    g_TrickPos = 1;
    g_DeclarerTricks = 0;
    g_DefenderTricks = 0;
    g_ContractMade = 0;
    g_ContractDefeated = 0;
    g_PlayBrokenOff = 0;
    g_SelSuit = 0;
    g_SelRank = 0;
    g_TreeState = TREE_ON_LINE;
    g_TreeLeaveDepth = TREE_NOT_LEFT;
    g_TreePruneDepth = TREE_NOT_LEFT;
    for (int seat = 1; seat <= 4; ++seat)
        g_LastSuitPlayed[seat] = SUIT_SPADES;
    std::memset(g_ShowedOut, 0, sizeof g_ShowedOut);
    std::memset(g_SuitHighlight, 0, sizeof g_SuitHighlight);
    std::memset(g_CardHighlight, 0, sizeof g_CardHighlight);
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 2; rank <= 14; ++rank) {
            if (g_CardOwner[suit][rank] < 0)
                g_CardOwner[suit][rank] = -g_CardOwner[suit][rank];
        }
    }
    RecountSuitLengths();
    std::memcpy(g_DealtSuitLen, g_SuitLen, sizeof g_SuitLen);
    for (int t = 1; t <= LAST_TRICK; ++t) {
        for (int p = 1; p <= 4; ++p)
            g_Tricks[t][p] = TrickRecord{};
        g_TrickWinner[t] = 0;
    }
    // Back to the stored line: the nodes the play added go, whoever restarts the play.
    if (g_PlayTreeRoot)
        FreePlayTree(g_PlayTreeRoot, 0);
    for (CardUndo& u : g_CardUndo)
        u.addedNode = nullptr;
    ResetDefenderPlay();
    g_CurNode = g_PlayTreeRoot;
    g_ChildCursor = -1;
    g_CurrentPlayer = SEAT_WEST;
}

// Stops the end-of-trick pause or the verdict blink before a new card.
static void StopBlinkForCard()
{
    StopTrickPause(1);
}

// The seat that may play the card now: the seat on turn, or, for the opening lead of a
// script, the card's owner.
static int SeatForCard(int suit, int rank)
{
    if (!IsValidCard(suit, rank))
        return 0;
    int owner = g_CardOwner[suit][rank];
    if (g_Trick == 1 && g_TrickPos == 1 && g_DocMode != DOC_PROBLEM && owner >= 1 && owner <= 4)
        return owner;
    return g_CurrentPlayer;
}

static void TurnDummyUp()
{
    if (g_DocMode == DOC_PROBLEM) {
        g_Declarer = SEAT_SOUTH;
        g_Dummy = SEAT_NORTH;
    }
    if (g_Dummy >= 1 && g_Dummy <= 4)
        g_HandVisibility[g_Dummy] = VIS_FACE_UP;
}

int PlaySelectedCard()
{
    int suit = g_SelSuit;
    int rank = g_SelRank;
    int seat = SeatForCard(suit, rank);
    // In a problem the user plays declarer's and dummy's cards only.
    bool userSide = g_DocMode != DOC_PROBLEM || seat == SEAT_SOUTH || seat == SEAT_NORTH;
    bool ended = g_DocMode == DOC_PROBLEM && g_PlayBrokenOff;
    if (!userSide || ended || !IsLegalCard(seat, suit, rank)) {
        if (g_UserEntry)
            plat::Beep();
        g_UserEntry = 0;
        return 0;
    }
    g_ContractMade = 0;
    g_ContractDefeated = 0;
    StopBlinkForCard();
    int n = CurrentCardNumber();
    SaveCardUndo(n);
    g_CurrentPlayer = seat;
    g_LastSuitPlayed[seat] = suit;
    g_Tricks[g_Trick][g_TrickPos].rank = rank;
    g_Tricks[g_Trick][g_TrickPos].suit = suit;
    if (g_DocMode == DOC_PROBLEM) {
        StepTreeForUserCard(seat, suit, rank);
        NoteAddedNode(n);
    }
    if (g_UserEntry && !g_UserPlaySection)
        g_DocSaved = 0;
    bool lead = g_Trick == 1 && g_TrickPos == 1;
    AfterCardPlayed();
    if (g_BidAlong && g_DocMode != DOC_TEXT)
        NotePageHook();
    if (HasDealWindow() && !IsSilentReplay())
        RedrawTable(1);
    g_UserEntry = 0;
    if (lead) {
        if (g_BidLevel > 0) {
            g_Declarer = FindDeclarerInAuction(g_Bidder, g_BidStrain);
            g_Dummy = PartnerOf(g_Declarer);
        }
        if (g_DocMode == DOC_PROBLEM || HasDealWindow())
            TurnDummyUp();
        if (HasDealWindow()) {
            g_TurnSeat = g_Dummy >= 1 ? g_Dummy : NextSeat(seat);
            ShowCardPlayed(1);
        }
    }
    if (g_DocMode == DOC_MOVIE && g_MatchFileLoaded &&
        (g_Trick == ALL_TRICKS_PLAYED || (g_Trick == LAST_TRICK && g_TrickPos == TRICK_CLOSED_POS)))
        ScoreMatchBoardHook();
    PlayStepDoneHook();
    return 1;
}

// The lowest legal card of the seat, for a choice that failed to give one.
static void LowestLegalCard(int seat, int& suit, int& rank)
{
    for (int s = 1; s <= 4; ++s) {
        for (int r = 2; r <= 14; ++r) {
            if (IsLegalCard(seat, s, r)) {
                suit = s;
                rank = r;
                return;
            }
        }
    }
    suit = 0;
    rank = 0;
}

void ComputerPlayCard()
{
    if (g_ContractMade || g_ContractDefeated || (g_DocMode == DOC_PROBLEM && g_PlayBrokenOff))
        return;
    if (g_Trick < 1 || g_Trick > LAST_TRICK || g_TrickPos < 1 || g_TrickPos > 4)
        return;
    int seat = g_CurrentPlayer;
    if (seat < 1 || seat > 4 || CardsInHand(seat) == 0)
        return;
    // In a problem the program plays the defenders only; declarer's cards are the user's.
    if (g_DocMode == DOC_PROBLEM && (seat == SEAT_SOUTH || seat == SEAT_NORTH))
        return;
    int n = CurrentCardNumber();
    SaveCardUndo(n);
    int suit = 0;
    int rank = 0;
    ChooseDefenderCard(suit, rank);
    NoteAddedNode(n);
    assert(IsLegalCard(seat, suit, rank));
    if (!IsLegalCard(seat, suit, rank)) {
        // Never reached by a sound choice; the program must still never revoke.
        LowestLegalCard(seat, suit, rank);
        if (suit == 0)
            return;
    }
    g_LastSuitPlayed[seat] = suit;
    g_Tricks[g_Trick][g_TrickPos].rank = rank;
    g_Tricks[g_Trick][g_TrickPos].suit = suit;
    bool lead = g_Trick == 1 && g_TrickPos == 1;
    if (lead)
        g_CardPlayBusy = 1;
    AfterCardPlayed();
    g_CardPlayBusy = 0;
    if (lead) {
        // The opening lead is down: the dummy shows and is on turn before the lead is shown.
        TurnDummyUp();
        g_TurnSeat = g_Dummy >= 1 && g_Dummy <= 4 ? g_Dummy : SEAT_NORTH;
    }
    if (HasDealWindow()) {
        if (lead)
            ShowCardPlayed(1);
        else
            RedrawTable(1);
    }
    PlayStepDoneHook();
}

// Step 1 to 6 of the bookkeeping: the card into the trick and out of its hand.
static void RecordCard()
{
    int player = g_CurrentPlayer;
    TrickRecord& slot = g_Tricks[g_Trick][g_TrickPos];
    slot.seat = player;
    if (g_TrickPos < 4)
        g_Tricks[g_Trick][g_TrickPos + 1].winSeat = -1;
    const TrickRecord* before = g_TrickPos > 1 ? &g_Tricks[g_Trick][g_TrickPos - 1] : nullptr;
    if (!before || CardBeats(slot.suit, slot.rank, before->winSuit, before->winRank, g_Strain)) {
        slot.winSeat = player;
        slot.winRank = slot.rank;
        slot.winSuit = slot.suit;
    } else {
        slot.winSeat = before->winSeat;
        slot.winRank = before->winRank;
        slot.winSuit = before->winSuit;
    }
    if (g_TrickPos == 1) {
        g_TrickSuitLed[g_Trick] = slot.suit;
        g_TrickLeader[g_Trick] = player;
    } else {
        int led = g_TrickSuitLed[g_Trick];
        if (slot.suit != led && led >= 1 && led <= 4 && g_ShowedOut[player][led] == 0)
            g_ShowedOut[player][led] = CurrentCardNumber();
    }
    slot.nsTricksBefore = g_DeclarerTricks;
    g_CardOwner[slot.suit][slot.rank] = -player;
    if (g_SuitLen[player][slot.suit] > 0)
        --g_SuitLen[player][slot.suit];
    if (!IsSilentReplay())
        PlayCardMediaHook(MEDIA_CARD_ID_BASE + CardCode(slot.suit, slot.rank));
    if (g_UserEntry) {
        int index = g_RecordedPlayIndex < 1 ? 1 : (g_RecordedPlayIndex > LAST_CARD_NUMBER ? LAST_CARD_NUMBER : g_RecordedPlayIndex);
        int code = CardCode(slot.suit, slot.rank);
        if (g_RecordedPlay[index] != code) {
            g_ClaimedTricks = -1;
            g_RecordedPlay[0] = index;
            g_RecordedPlay[index] = code;
            g_RecordedPlay[index + 1] = 0;
            if (!g_BookOpen && !g_UserPlaySection)
                RecordingCutHook();
        }
        // The next card of the recording is the one after this card, so a take-back and a
        // step forward replay what the user played.
        g_RecordedPlayIndex = index + 1;
    }
    int n = CurrentCardNumber();
    if (n >= 1 && n <= LAST_CARD_NUMBER)
        g_CardTreeState[n] = g_TreeState;
    ++g_TrickPos;
    if (g_TrickPos == TRICK_CLOSED_POS)
        g_TrickWinner[g_Trick] = g_Tricks[g_Trick][4].winSeat;
    if (HasDealWindow() && (g_Trick > 1 || g_TrickPos > 2)) {
        g_TurnSeat = player;
        ShowCardPlayed(1);
    }
}

// Step 7: the complete trick goes to its winner's side. Returns 1 when the pause before the
// trick is gathered has started (the deal window closes the trick when it ends).
static int CountCompleteTrick()
{
    int winner = g_Tricks[g_Trick][4].winSeat;
    g_TrickWinner[g_Trick] = winner;
    g_CurrentPlayer = winner;
    g_TurnSeat = g_Trick == LAST_TRICK ? 0 : winner;
    RedrawTable(0);
    if (winner == SEAT_SOUTH || winner == SEAT_NORTH) {
        ++g_DeclarerTricks;
    } else {
        ++g_DefenderTricks;
        if (g_TreeState == TREE_RULES)
            g_TreeState = TREE_OFF_LINE;
    }
    if (g_DeclarerTricks >= g_TricksNeeded)
        g_ContractMade = 1;
    if (LAST_TRICK - g_DefenderTricks < g_TricksNeeded)
        g_ContractDefeated = 1;
    FormatTrickWinnerText();
    if (!HasDealWindow() || IsSilentReplay())
        return 0;
    StartTrickPause();
    return 1;
}

// Step 8: the trick leaves the table and its winner leads the next one.
static void CloseTrick()
{
    StopTrickPause(0);
    RedrawTable(0);
    int winner = g_TrickWinner[g_Trick];
    ++g_Trick;
    g_TrickPos = 1;
    if (HasDealWindow()) {
        ShowTrickGathered(1);
        // The verdict's trick is on its pile: the verdict shows.
        if (g_DocMode == DOC_PROBLEM && (g_ContractMade || g_ContractDefeated))
            StartResultPause();
    }
    if (g_Trick <= LAST_TRICK) {
        g_TrickLeader[g_Trick] = winner;
        g_Tricks[g_Trick][1].seat = winner;
        g_Tricks[g_Trick][1].nsTricksBefore = g_DeclarerTricks;
    }
}

// Step 10: whose turn it is now.
static void HandOnTurn()
{
    if (g_DocMode == DOC_PROBLEM && (g_ContractMade || g_ContractDefeated)) {
        ShowPlayResult();
        return;
    }
    int player = g_CurrentPlayer;
    if (g_DocMode == DOC_PROBLEM && g_Trick <= LAST_TRICK && player >= 1 && player <= 4 &&
        g_HandVisibility[player] == VIS_FACE_DOWN && player != SEAT_NORTH) {
        // The program answers at once: through the deal window when there is one, else
        // directly (the tools and the tests play without a window).
        if (HasDealWindow()) {
            PostComputerPlay();
        } else {
            ComputerPlayCard();
        }
        return;
    }
    if (g_Trick > LAST_TRICK)
        return;
    ChooseDefaultSuit();
    if (g_DocMode == DOC_PROBLEM && g_AutoPlay == AUTOPLAY_OFF && (g_Trick > 1 || g_TrickPos > 2))
        PlayButtonsHook(1);
    AfterCardChangeHook();
}

void AfterCardPlayed()
{
    if (g_Trick < 1 || g_Trick > LAST_TRICK)
        return;
    if (g_TrickPos == TRICK_CLOSED_POS) {
        // The second pass, when the pause ends: the trick is closed.
        CloseTrick();
    } else {
        RecordCard();
        if (g_TrickPos == TRICK_CLOSED_POS) {
            if (CountCompleteTrick())
                return;
            CloseTrick();
        } else {
            g_CurrentPlayer = NextSeat(g_CurrentPlayer);
            SetPlayerToAct(g_CurrentPlayer);
            g_Tricks[g_Trick][g_TrickPos].seat = g_CurrentPlayer;
        }
    }
    HandOnTurn();
    AutoPlayForcedCard();
}

static bool HoldsSuit(int seat, int suit)
{
    return seat >= 1 && seat <= 4 && suit >= 1 && suit <= 4 && g_SuitLen[seat][suit] > 0;
}

void ChooseDefaultSuit()
{
    int player = g_CurrentPlayer;
    if (g_DocMode == DOC_MOVIE && !g_BidAlong && !g_UserPlaySection) {
        g_SelSuit = 0;
    } else if (g_TrickPos > 1 && g_TrickPos <= 4 && HoldsSuit(player, g_TrickSuitLed[g_Trick])) {
        g_SelSuit = g_TrickSuitLed[g_Trick];
    } else {
        int suit = player >= 1 && player <= 4 ? g_LastSuitPlayed[player] : SUIT_SPADES;
        if (suit < 1 || suit > 4)
            suit = SUIT_SPADES;
        for (int tries = 0; tries < 4 && !HoldsSuit(player, suit); ++tries)
            suit = suit == SUIT_CLUBS ? SUIT_SPADES : suit + 1;
        g_SelSuit = suit;
    }
    if (HasDealWindow())
        g_SelRank = RANK_NONE;
}

int DefaultRankInSuit()
{
    if ((g_DocMode == DOC_MOVIE && !g_BidAlong) || g_DocMode == DOC_TEXT)
        return RANK_NONE;
    int player = g_CurrentPlayer;
    if (player < 1 || player > 4 || g_SelSuit < 1 || g_SelSuit > 4)
        return 0;
    for (int rank = 2; rank <= 14; ++rank) {
        if (g_CardOwner[g_SelSuit][rank] == player)
            return rank;
    }
    return 0;
}

static void PlayEndOfSuit(bool highest)
{
    int player = g_CurrentPlayer;
    if (player < 1 || player > 4)
        return;
    if (g_SelSuit < 1 || g_SelSuit > 4 || !HoldsSuit(player, g_SelSuit))
        ChooseDefaultSuit();
    int suit = g_SelSuit;
    if (suit < 1 || suit > 4)
        return;
    if (g_SuitLen[player][suit] > 1 || g_SelRank < 2 || g_SelRank > 14) {
        for (int i = 0; i <= RANK_ACE - 2; ++i) {
            int rank = highest ? RANK_ACE - i : 2 + i;
            if (g_CardOwner[suit][rank] == player) {
                g_SelRank = rank;
                break;
            }
        }
    }
    PlaySelectedCard();
}

void PlayHighestInSuit()
{
    PlayEndOfSuit(true);
}

void PlayLowestInSuit()
{
    PlayEndOfSuit(false);
}

int BreakOffProblemPlay()
{
    if (g_DocMode != DOC_PROBLEM || g_PlayBrokenOff)
        return 0;
    bool open = !g_ContractMade && !g_ContractDefeated;
    if (open)
        g_PlayBrokenOff = 1;
    ShowPlayResult();
    return open ? 1 : 0;
}

int StoredLineCard(int& suit, int& rank)
{
    suit = 0;
    rank = 0;
    if (g_DocMode != DOC_PROBLEM || g_TreeState != TREE_ON_LINE || !g_CurNode || g_ChildCursor != -1)
        return 0;
    for (const PlayTreeNode* child : g_CurNode->children) {
        if (child && child->fromFile && IsLegalCard(g_CurrentPlayer, child->suit, child->rank)) {
            suit = child->suit;
            rank = child->rank;
            return 1;
        }
    }
    return 0;
}

int PlayStoredLineOn()
{
    int played = 0;
    for (int guard = 0; guard < 2 * LAST_CARD_NUMBER && g_Trick <= LAST_TRICK; ++guard) {
        if (g_ContractMade || g_ContractDefeated || g_PlayBrokenOff)
            break;
        if (g_TrickPos == TRICK_CLOSED_POS) {
            // The pause of the trick before ends now; the program may lead the next one.
            StopTrickPause(1);
            continue;
        }
        int seat = g_CurrentPlayer;
        if (seat != SEAT_SOUTH && seat != SEAT_NORTH) {
            int before = CurrentCardNumber();
            ComputerPlayIfDue();
            if (CurrentCardNumber() == before)
                break;
            ++played;
            continue;
        }
        int suit = 0, rank = 0;
        if (!StoredLineCard(suit, rank))
            break;
        g_SelSuit = suit;
        g_SelRank = rank;
        g_UserEntry = 0;
        if (!PlaySelectedCard())
            break;
        ++played;
    }
    return played;
}

void ComputerPlayIfDue()
{
    int player = g_CurrentPlayer;
    if (g_DocMode != DOC_PROBLEM || g_Trick > LAST_TRICK || g_TrickPos > 4 || player < 1 || player > 4)
        return;
    if (g_HandVisibility[player] != VIS_FACE_DOWN || player == SEAT_NORTH || g_ContractMade || g_ContractDefeated)
        return;
    ComputerPlayCard();
}

// Takes back the card before the current position. Returns its seat, or 0 when there is none.
static int TakeBackOneCard(bool followTree)
{
    if (g_Trick > LAST_TRICK) {
        g_Trick = LAST_TRICK;
        g_TrickPos = TRICK_CLOSED_POS;
        if (HasDealWindow())
            ShowTrickGathered(2);
    } else if (g_TrickPos == 1) {
        if (g_Trick == 1)
            return 0;
        --g_Trick;
        g_TrickPos = TRICK_CLOSED_POS;
        if (HasDealWindow())
            ShowTrickGathered(2);
    }
    --g_TrickPos;
    int n = CurrentCardNumber();
    const TrickRecord& slot = g_Tricks[g_Trick][g_TrickPos];
    if (g_BidAlong && g_RecordedPlayIndex > 1) {
        --g_RecordedPlayIndex;
        if (g_RecordedPlayIndex > g_RecordedPlay[0])
            g_RecordedPlayIndex = g_RecordedPlay[0];
        NotePageHook();
    }
    RestoreCardUndo(n, followTree);
    if (g_TrickPos == 4) {
        g_TrickWinner[g_Trick] = 0;
        CloseQuestionBoxHook();
    }
    if (HasDealWindow())
        ShowCardPlayed(0);
    return slot.seat;
}

void UndoLastCard()
{
    StopTrickPause(0);
    g_PlayBrokenOff = 0;  // the play goes on from the card taken back
    bool problem = g_DocMode == DOC_PROBLEM;
    bool taken = false;
    for (;;) {
        // A problem never takes back the program's opening lead.
        if (problem && g_Trick == 1 && g_TrickPos <= 2)
            break;
        int seat = TakeBackOneCard(problem);
        if (seat == 0)
            break;
        taken = true;
        if (!problem || g_HandVisibility[seat] != VIS_FACE_DOWN)
            break;
    }
    const TrickRecord& slot = g_Tricks[g_Trick][g_TrickPos];
    if (taken && IsValidCard(slot.suit, slot.rank)) {
        g_SelSuit = slot.suit;
        g_SelRank = slot.rank;
    }
    if (taken && slot.seat >= 1 && slot.seat <= 4) {
        g_CurrentPlayer = slot.seat;
        g_TurnSeat = slot.seat;
    }
    if (problem || g_BidAlong) {
        // Outside a book a problem's play has begun once the user's first card is down
        // (the lead is never taken back); in a book a step back at the lead leads back
        // into the book's script.
        int from = problem && !g_BookOpen ? 2 : 1;
        PlayButtonsHook(g_Trick > 1 || g_TrickPos > from ? 1 : 0);
    }
    if (g_Trick == 1 && g_TrickPos == 1) {
        int faceUp = 0;
        for (int s = 1; s <= 4; ++s)
            faceUp += g_HandVisibility[s] != VIS_FACE_DOWN ? 1 : 0;
        if (faceUp == 2 && g_Dummy >= 1 && g_Dummy <= 4)
            g_HandVisibility[g_Dummy] = VIS_FACE_DOWN;
        g_Dummy = -1;
    }
    RedrawTable(1);
}

static bool IsEmptyCell(const AuctionCell& cell)
{
    return cell.level == 0 && cell.strain == 0;
}

// The last bid, its doubling and the passes since, walking back from the cell before
// (round, column) to the dealer's first cell.
static void RecomputeLastBid(int round, int column)
{
    g_BidLevel = 0;
    g_BidStrain = 0;
    g_Bidder = 0;
    g_Doubled = UNDOUBLED;
    int passes = 0;
    int r = round;
    int c = column;
    for (;;) {
        if (--c < 1) {
            c = 4;
            --r;
        }
        if (r < 1 || (r == 1 && c < g_DealerColumn))
            break;
        if (r > AUCTION_ROUNDS)
            continue;  // calls past the grid were never kept
        const AuctionCell& cell = g_AuctionGrid[r][c];
        if (cell.level >= 1) {
            g_BidLevel = cell.level;
            g_BidStrain = cell.strain;
            g_Bidder = SeatOfColumn(c);
            break;
        }
        // Passes count only since the last double or redouble.
        if (cell.strain == CALL_PASS && g_Doubled == UNDOUBLED)
            ++passes;
        else if (cell.strain == CALL_DOUBLE && g_Doubled == UNDOUBLED)
            g_Doubled = DOUBLED;
        else if (cell.strain == CALL_REDOUBLE && g_Doubled == UNDOUBLED)
            g_Doubled = REDOUBLED;
    }
    g_PassCount = g_BidLevel == 0 ? passes - 1 : passes;
}

void UndoLastCall()
{
    if (g_RecordedCallIndex > 0) {
        --g_RecordedCallIndex;
        if (g_BidAlong)
            NotePageHook();
    }
    int round = 0;
    int column = 0;
    bool bidding = (g_BidAlong || g_DocMode == DOC_TEXT) && g_PassCount < 3;
    if (bidding) {
        round = g_AuctionRound;
        column = g_AuctionColumn - 1;
        if (column < 1) {
            column = 4;
            --round;
        }
        if (round < 1)
            return;
        if (round == 1 && column == g_DealerColumn)
            PlayButtonsHook(0);
    } else {
        for (int r = AUCTION_ROUNDS; r >= 1 && round == 0; --r) {
            for (int c = 4; c >= 1; --c) {
                if (r == 1 && c < g_DealerColumn)
                    break;
                if (!IsEmptyCell(g_AuctionGrid[r][c])) {
                    round = r;
                    column = c;
                    break;
                }
            }
        }
        if (round == 0)
            return;
        if (g_DocMode == DOC_TEXT)
            g_Dummy = -1;
    }
    if (round <= AUCTION_ROUNDS)
        g_AuctionGrid[round][column] = AuctionCell{};
    g_AuctionRound = round;
    g_AuctionColumn = column;
    RecomputeLastBid(round, column);
    g_TurnSeat = SeatOfColumn(column);
    SetPlayerToAct(g_TurnSeat);
    HideBiddingBoxHook();
    RedrawTable(1);
}

int SetPlayerToAct(int seat)
{
    int previous = g_TurnSeat;
    g_TurnSeat = seat;
    return previous;
}

// A singleton the seat must follow with, or its last card, plays itself when the option
// asks for it (declarer's side of a problem, from the second trick on for the dummy).
void AutoPlayForcedCard()
{
    int seat = g_CurrentPlayer;
    if (seat < 1 || seat > 4 || g_AutoplaySingletons != 1)
        return;
    if (g_Trick == 1 && seat == PartnerOf(g_Declarer))
        return;
    if (g_UserPlaySection || g_DocMode != DOC_PROBLEM || g_ContractMade || g_ContractDefeated)
        return;
    if (g_HandVisibility[seat] == VIS_FACE_DOWN || g_Trick > 13 || g_TrickPos > 4)
        return;
    int suit = 0;
    if (g_Trick == 13) {
        suit = 0;  // any suit: the seat's one card
    } else if (g_TrickPos >= 2) {
        suit = g_TrickSuitLed[g_Trick];
        if (suit < 1 || suit > 4 || g_SuitLen[seat][suit] != 1)
            return;
    } else {
        return;
    }
    for (int s = suit == 0 ? 1 : suit; s <= (suit == 0 ? 4 : suit); ++s) {
        for (int rank = 14; rank >= 2; --rank) {
            if (g_CardOwner[s][rank] != seat)
                continue;
            g_SelSuit = s;
            g_SelRank = rank;
            g_CurrentPlayer = seat;
            PlaySelectedCard();
            return;
        }
    }
}

void ResetPlayState()
{
    for (auto& row : g_Tricks)
        for (TrickRecord& e : row)
            e = TrickRecord{};
    g_Trick = 0;
    g_TrickPos = 0;
    std::memset(g_TrickLeader, 0, sizeof g_TrickLeader);
    std::memset(g_TrickSuitLed, 0, sizeof g_TrickSuitLed);
    std::memset(g_TrickWinner, 0, sizeof g_TrickWinner);
    g_CurrentPlayer = 0;
    g_TurnSeat = 0;
    g_SelSuit = 0;
    g_SelRank = 0;
    g_DeclarerTricks = 0;
    g_DefenderTricks = 0;
    g_ContractMade = 0;
    g_ContractDefeated = 0;
    g_PlayBrokenOff = 0;
    g_Declarer = 0;
    g_Dummy = 0;
    std::memset(g_ShowedOut, 0, sizeof g_ShowedOut);
    std::memset(g_LastSuitPlayed, 0, sizeof g_LastSuitPlayed);
    std::memset(g_RecordedPlay, 0, sizeof g_RecordedPlay);
    g_RecordedPlayIndex = 0;
    g_CurNode = nullptr;
    g_ChildCursor = -1;
    g_TreeState = 0;
    g_TreeLeaveDepth = TREE_NOT_LEFT;
    g_TreePruneDepth = TREE_NOT_LEFT;
    g_UserEntry = 0;
    g_CardPlayBusy = 0;
    g_ReplayMode = REPLAY_NORMAL;
    g_AutoPlay = AUTOPLAY_OFF;
    g_UserPlaySection = 0;
    g_ClaimedTricks = -1;
    g_BookOpen = 0;
    g_MatchFileLoaded = 0;
    for (CardUndo& e : g_CardUndo)
        e = CardUndo{};
}

// ---- the navigation phase ----

// The three properties of each phase, REPLAY_NORMAL .. REPLAY_RESTART_SILENT.
struct PhaseTraits {
    bool silent, repositioning, steppingBack;
};
static const PhaseTraits PHASE_TRAITS[8] = {
    {false, false, false}, {false, false, false}, {true, false, false}, {true, true, false},
    {false, false, true},  {true, false, true},   {false, true, true},  {true, true, true},
};

static PhaseTraits TraitsOf(int phase)
{
    return phase >= 0 && phase < 8 ? PHASE_TRAITS[phase] : PhaseTraits{};
}

// The phase with the traits given; plain stepping has no trait of its own and is kept only
// while no other trait is set.
static int PhaseWith(int phase, PhaseTraits t)
{
    if (!t.silent && !t.repositioning && !t.steppingBack)
        return phase == REPLAY_STEPPING ? REPLAY_STEPPING : REPLAY_NORMAL;
    if (t.steppingBack)
        return t.repositioning ? (t.silent ? REPLAY_RESTART_SILENT : REPLAY_RESTARTING)
                               : (t.silent ? REPLAY_BACK_SILENT : REPLAY_STEPPING_BACK);
    // Repositioning is always silent outside a step back or restart.
    return t.repositioning ? REPLAY_REPOSITIONING : REPLAY_SILENT;
}

int PhaseIsSilent(int phase)
{
    return TraitsOf(phase).silent ? 1 : 0;
}

int IsSilentReplay()
{
    return PhaseIsSilent(g_ReplayMode);
}

int IsRepositioning()
{
    return TraitsOf(g_ReplayMode).repositioning ? 1 : 0;
}

int IsSteppingBack()
{
    return TraitsOf(g_ReplayMode).steppingBack ? 1 : 0;
}

int PhaseSilent(int phase, int on)
{
    PhaseTraits t = TraitsOf(phase);
    t.silent = on != 0;
    return PhaseWith(phase, t);
}

int PhaseRepositioning(int phase, int on)
{
    PhaseTraits t = TraitsOf(phase);
    t.repositioning = on != 0;
    return PhaseWith(phase, t);
}

int PhaseSteppingBack(int phase, int on)
{
    PhaseTraits t = TraitsOf(phase);
    t.steppingBack = on != 0;
    return PhaseWith(phase, t);
}

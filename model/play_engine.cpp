// The card play engine: every card of the current deal goes through PlaySelectedCard or
// ComputerPlayCard into the trick table, and through UndoLastCard back out of it.

#include "model/play_engine.h"

#include "model/model_state.h"

PlayTreeNode* g_CurNode;
int g_ChildCursor = -1;
int g_TreeState;
int g_TreeLeaveDepth = TREE_NOT_LEFT;
int g_TreePruneDepth = TREE_NOT_LEFT;
int g_UserEntry;
int g_CardPlayBusy;

int IsLegalCard(int seat, int suit, int rank)
{
    if (seat < 1 || seat > 4 || !IsValidCard(suit, rank) || g_CardOwner[suit][rank] != seat)
        return 0;
    if (g_TrickPos <= 1 || g_TrickPos > 4)
        return 1;
    int led = g_TrickSuitLed[g_Trick];
    return suit == led || led < 1 || led > 4 || g_SuitLen[seat][led] == 0 ? 1 : 0;
}

void ResetPlay() {}
int PlaySelectedCard() { return 0; }
void ComputerPlayCard() {}
void AfterCardPlayed() {}
void ChooseDefaultSuit() {}
int DefaultRankInSuit() { return 0; }
void PlayHighestInSuit() {}
void PlayLowestInSuit() {}
void ComputerPlayIfDue() {}
void UndoLastCard() {}
void UndoLastCall() {}
void RedrawTable(int) {}

#pragma once
// The program's defenders in a problem: West and East follow the stored solution tree,
// re-dealing their unseen cards at each node; off the line they search the remaining cards
// and play by the problem's rules while declarer can still make the contract. Every card
// they choose is a legal card of the seat on turn; a rule, a re-deal or an exchange moves
// only unplayed cards of West and East, and no node read from the problem file is changed.

struct PlayTreeNode;

// CheapestWinningCard's result: suit * 30 + rank.
constexpr int WINNING_CARD_SUIT_FACTOR = 30;

// Clears the side lists, the search report and the node noted for the undo (ResetPlay).
void ResetDefenderPlay();

// The tree step for the user's card (declarer's or dummy's) in a problem, before the card's
// bookkeeping: on the line the equivalent child (or the catch-all) becomes the current node,
// off the line an added child takes the card.
void StepTreeForUserCard(int seat, int suit, int rank);

// The defender's card for g_CurrentPlayer: the stored card on the line (after the node's
// re-deal), else the search's setting card, the rules, the cheapest winner and the
// fallbacks. Moves the tree cursor. suit and rank are 0 only for a seat without cards.
void ChooseDefenderCard(int& suit, int& rank);

// 1 when the rule holds for the seat on turn, with its card in suit and rank (0, 0 for a rule
// without a card); 0 when it fails, with every owner it moved restored. A rule fails when its
// card is not the seat's or would not follow suit, or when its placement list would move a
// card declarer's side holds, a card East has played or a card against a showed-out mark.
int EvaluateDefenderRule(int rule, PlayTreeNode* node, int& suit, int& rank);

// The card with which the defender on turn wins the trick as cheaply as it can, as
// suit * 30 + rank; 0 when it should not or cannot win it (its partner's card stands).
int CheapestWinningCard(PlayTreeNode* node);

// The search from the current position for the seat on turn, asking the question of
// g_FullSearch. Returns g_TricksNeeded when declarer's side can still make the contract
// (or the node budget ran out), 0 when the defence can prevent it; then suit and rank are
// the first card in order that does. Records the search in g_CardSearch.
int SearchContractMade(int& suit, int& rank);

// Adds a child for the next card (played by seat) to the node: returns 1 when a child was
// added with its card still open, 0 when none was added or its card is settled.
int AddTreeChild(PlayTreeNode* node, int seat);
// The index of the node's child whose card is equivalent to (suit, rank) for the seat, or -1.
int FindEquivalentChild(const PlayTreeNode* node, int seat, int rank, int suit, int skipCursor);

// The node the last tree step or defender's choice added, handed to the take-back record
// (and forgotten here); null when none.
PlayTreeNode* TakeAddedTreeNode();
void ClearAddedTreeNode();
// This file's globals back to their values at program start (a fresh program).
void ResetDefenderState();

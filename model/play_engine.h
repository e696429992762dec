#pragma once
// The card play engine: plays the cards of the current deal into the trick table, keeps
// owners, suit lengths and trick counts, closes tricks after the end-of-trick pause, decides
// made and defeated, hands the turn to the user or the program, and takes cards and calls
// back. A card that is not legal for the seat on turn is refused, never played.

// g_TreeState: where the defenders' play stands on the problem's solution tree.
//   TREE_ON_LINE 0   the play follows the stored line; ResetPlay, take-back before the leave
//   TREE_OFF_LINE 1  the line was left (a node of kind 1, a defenders' trick, a winning card
//                    of the defence); the program searches before each defender's card
//   TREE_RULES 2     the defenders play by the problem's rules (a node of kind 2, or a search
//                    that finds declarer can still make the contract)
constexpr int TREE_ON_LINE = 0;
constexpr int TREE_OFF_LINE = 1;
constexpr int TREE_RULES = 2;
constexpr int TREE_NOT_LEFT = 99;  // g_TreeLeaveDepth and g_TreePruneDepth while on the line

constexpr int TRICK_CLOSED_POS = 5;  // g_TrickPos once the fourth card is down
constexpr int LAST_TRICK = 13;
constexpr int ALL_TRICKS_PLAYED = 14;
constexpr int LAST_CARD_NUMBER = 52;
constexpr int MEDIA_CARD_ID_BASE = 100;  // the media hook's id of a card: 100 + CardCode

// The one rule of who wins a trick: a card beats the winning card so far when it is of the
// same suit and higher, or a trump while the winning card is not.
constexpr bool CardBeats(int suit, int rank, int winSuit, int winRank, int trumps)
{
    if (suit == winSuit)
        return rank > winRank;
    return trumps != 0 && suit == trumps;
}

// 1 when the seat may play the card now: it holds it unplayed and, after the lead, follows
// the suit led when it can. 0 otherwise (also for a card or seat out of range).
int IsLegalCard(int seat, int suit, int rank);

// Back to the start of the play of the current deal (trick 1, West on lead in a problem);
// the solution tree loses the nodes the play added and keeps its stored line.
void ResetPlay();
// Plays g_SelRank of g_SelSuit for its owner. Returns 1 when played; 0 when the card is not
// a legal card of the seat on turn (a beep for the user's card), with nothing changed.
int PlaySelectedCard();
// The program plays the next card (a defender's in a problem) unless the contract is made or
// defeated.
void ComputerPlayCard();
// Bookkeeping after every card; called again when the end-of-trick pause ends, which closes
// the trick.
void AfterCardPlayed();
// Chooses g_SelSuit for g_CurrentPlayer before the user picks a card.
void ChooseDefaultSuit();
// RANK_NONE in a script without bid-along and in plain text; else the lowest rank of
// g_SelSuit the current player holds, 0 when none.
int DefaultRankInSuit();
// The keyboard plays of the highest or lowest card of the selected suit.
void PlayHighestInSuit();
void PlayLowestInSuit();
// In problem play, when a defender is on turn and the contract is still open, lets the
// program play its card.
void ComputerPlayIfDue();
// Esc in problem play: the play ends here with its verdict ("Incomplete" while the contract
// is open); the verdict is in g_TableMessage. Returns 1 when the play was still going on.
int BreakOffProblemPlay();
// The stored line's next card for the seat on turn (the first child of the current node it
// may play). 0 when the play is off the line or the line has no card for the seat.
int StoredLineCard(int& suit, int& rank);
// Plays the stored line on from where the play stands, declarer's cards from the line and
// the program's answers, to its end or the verdict. Returns the number of cards played.
int PlayStoredLineOn();
// Take-back of the last card (in problem play, back through the program's cards to the
// user's) and of the last call.
void UndoLastCard();
void UndoLastCall();
// The navigation phase (g_ReplayMode): what it allows, and the phase with one of its
// properties turned on or off. A silent phase paints, waits and opens nothing; a
// repositioning one opens nothing a position links to; a stepping-back one takes cards
// back without their moves.
int PhaseIsSilent(int phase);
int IsSilentReplay();
int IsRepositioning();
int IsSteppingBack();
int PhaseSilent(int phase, int on);
int PhaseRepositioning(int phase, int on);
int PhaseSteppingBack(int phase, int on);
// Sets the seat shown as on turn; returns the one shown before.
int SetPlayerToAct(int seat);
// Plays the forced card of the seat on turn when "Autoplay singletons" is on.
void AutoPlayForcedCard();
// Invalidates the table part of the deal window; with update 1 repaints at once (unless a
// silent replay or a paint suppression holds it).
void RedrawTable(int update);

// Steps of the window and the lessons that the play takes; each is empty here until the
// part that does it is written, and its owner fills in the body.
// With bid-along: the note page of the current card is stored and shown.
void NotePageHook();
// A user's card cut the recorded play: the next-card and last-card buttons are disabled.
void RecordingCutHook();
// The step-back and restart buttons are enabled (1) or disabled (0).
void PlayButtonsHook(int enable);
// The last card of a match file's board is down: the board is scored (ScoreMatchBoard).
void ScoreMatchBoardHook();
// A call was taken back: the bidding box is hidden.
void HideBiddingBoxHook();
// This file's globals back to their values at program start (a fresh program).
void ResetPlayState();

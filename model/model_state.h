#pragma once
// The deal model's global state: the one deal, its play, its auction and its contract.
// Every record lives for the whole run and starts zero. Each section names the file that
// owns it and when it is reset; other files read these and change them only through the
// owner's functions, or where a section lists them as writers.

#include "model/deal_model.h"
#include "model/end_of_play.h"
#include "model/problem_file.h"

#include "platform/types.h"

#include <array>
#include <cstdint>
#include <vector>

// ---- model/deal_model.cpp: the deal (reset per document by ClearAuctionAndDeal) ----
// Writers besides the owner: the document and problem readers (load a deal), the play
// engine (negates an owner when its card is played, restores it on take-back), the
// defender play (moves unseen cards between West and East), the script executor.

// The seat (1..4) holding each card, negated once played; 0 = not in the deal.
// Index [suit 1..4][rank 0..14]; suit 0 and ranks 0 and 1 are never used.
extern int g_CardOwner[5][15];
// Cards each seat still holds per suit, [seat 1..4][suit 1..4].
extern int g_SuitLen[5][5];
// Suit lengths as dealt, [seat][suit]; set by the loaders and by ResetPlay.
extern int g_DealtSuitLen[5][5];
// Per seat 1..4: VIS_FACE_DOWN 1, VIS_FACE_UP -1; -2 and -99 come only from a paragraph's
// display codes 2 and 4. The play engine treats every value but 1 as shown.
extern int g_HandVisibility[5];
extern int g_CardHighlight[5][15];   // [suit][rank] 1 = drawn highlighted
extern int g_SuitHighlight[5][5];    // [seat][suit] 1 = that suit row is highlighted

// ---- model/play_engine.cpp: the play (reset per deal by ResetPlay) ----
struct TrickRecord {
    int seat = 0;          // seat of the card played
    int rank = 0;
    int suit = 0;
    int winSeat = 0;       // winner of the trick so far, this card included; -1 past the last card
    int winRank = 0;
    int winSuit = 0;
    int nsTricksBefore = 0;  // North-South tricks won before this trick
};
extern TrickRecord g_Tricks[14][5];  // [trick 1..13][position 1..4]
extern int g_Trick;                  // current trick 1..13; 14 = all played
extern int g_TrickPos;               // position of the next card 1..4; 5 = fourth card down, trick not closed
extern int g_TrickLeader[14];
extern int g_TrickSuitLed[14];
extern int g_TrickWinner[14];
extern int g_CurrentPlayer;          // the seat whose card is played next
extern int g_TurnSeat;               // the seat shown as on turn (0 none)
extern int g_SelSuit;                // 0 none, 1..4
extern int g_SelRank;                // 2..14, RANK_NONE 15, 0 after a reset
extern int g_DeclarerTricks;         // tricks won by North-South
extern int g_DefenderTricks;         // tricks won by East-West
extern int g_ContractMade;           // 1 once g_DeclarerTricks >= g_TricksNeeded
extern int g_ContractDefeated;       // 1 once 13 - g_DefenderTricks < g_TricksNeeded
extern int g_Declarer;               // -1 unknown; a problem fixes South
extern int g_Dummy;                  // partner of the declarer; -1 unknown
extern int g_ShowedOut[5][5];        // [seat][suit] card number (1..52) at which the seat first failed to follow
extern int g_LastSuitPlayed[5];      // per seat, suit of its last card (1 after a reset)
// Element 0 the count, 1..52 the CardCodes of the recorded play; one spare element so the
// cut of the play after the last card never writes past the end.
extern int g_RecordedPlay[54];
extern int g_RecordedPlayIndex;      // element of the next card to replay
// The solution-tree cursor (g_TreeState's values and transitions: play_engine.h). Writers
// besides the owner: the defender play, which moves it for the defenders' cards.
extern PlayTreeNode* g_CurNode;      // node of the last card on the tree (the root before the lead); null off the tree
extern int g_ChildCursor;            // -1 none; n = the current node's child n is the card to come
extern int g_TreeState;              // TREE_ON_LINE 0, TREE_OFF_LINE 1, TREE_RULES 2
extern int g_TreeLeaveDepth;         // card number at which the play left the stored line; 99 not left
extern int g_TreePruneDepth;         // deepest card number a restart keeps added nodes to; 99 not left
extern int g_UserEntry;              // 1 while the card or call being made was chosen by the user
extern int g_CardPlayBusy;           // 1 while a card is being played (the table is not repainted)

// ---- model/defender_play.cpp: the defenders' side lists and search (reset per deal by ResetPlay) ----
// [0 West, 1 East][entry 1..13]: CardCodes loaded from a kind-2 node's mark lists. 1..99 a
// discard candidate (+100 once used); a negative value a card the defenders may exchange
// (-100 more once used). Take-back (the play engine) restores them.
constexpr int SIDE_LIST_SIZE = 14;
extern int g_SideCardList[2][SIDE_LIST_SIZE];
extern int g_FullSearch;             // 1 the search must reach the tricks needed; 0 one more trick
// Per card number 1..52, what the defenders' choice of that card did, for the tools that
// report it (cleared by ResetPlay; the play engine clears a card's entry before the card and
// records its tree state).
struct SearchReport {
    int ran = 0;                     // 1 when a search ran before the card
    int question = 0;                // its g_FullSearch
    int made = 0;                    // 1 declarer could still make the contract
    long long nodes = 0;
    int budgetHit = 0;
    long long micros = 0;            // its time in microseconds
};
extern SearchReport g_CardSearch[53];
extern int g_CardTreeState[53];      // g_TreeState once the card was chosen

// ---- model/auction.cpp: the auction and the contract (reset per deal) ----
constexpr int AUCTION_ROUNDS = 10;
constexpr int CALL_NOTE_SIZE = 200;
struct AuctionCell {
    int level = 0;   // 0 with strain 1 pass, 2 double, 3 redouble; (0, 0) empty
    int strain = 0;  // 0 notrump, 1..4 spades..clubs
};
// [round 1..10][column 1..4]: the columns run West, North, East, South (column c holds
// the call of seat c + 1, column 4 that of South).
extern AuctionCell g_AuctionGrid[AUCTION_ROUNDS + 1][5];
extern char g_CallNotes[AUCTION_ROUNDS + 1][5][CALL_NOTE_SIZE];
extern int g_AuctionRound;           // the cell of the next call
extern int g_AuctionColumn;
extern int g_LastAuctionRound;       // highest round used
extern int g_DealerColumn;           // dealer - 1; South is column 4
extern int g_Dealer;
extern int g_PassCount;              // passes since the last bid or double; -1 before the first call; 3 = over
extern int g_BidLevel;               // the last bid
extern int g_BidStrain;
extern int g_Doubled;                // Doubling: 0, 2 doubled, 4 redoubled
extern int g_Bidder;
extern int g_RecordedCalls[64];      // recorded CallCodes of the deal
extern int g_RecordedCallCount;
extern int g_RecordedCallIndex;
extern int g_TricksNeeded;           // level + 6 (7..13); below 7 no contract
extern int g_Strain;                 // trumps; 0 notrump
extern int g_VulNS;
extern int g_VulEW;
extern int g_BidAlong;               // 1 while the user plays along with a bare deal

// ---- model/end_of_play.cpp: the end-of-play texts and state (reset per board) ----
// g_EndState, with the functions that make each transition (values in end_of_play.h):
//   END_NONE 0       the deal window's creation and destruction, StopTrickBlink, the reset of a board
//   END_MESSAGE -1   ShowTrickEndMessage (a script's passed-out board, claim or last trick)
//   END_RESULT -2    StartResultBlink, once the verdict's trick has been gathered
//   END_SPLASH 99    the document opener and the start-up, while the about box is the splash
extern int g_EndState;
extern char g_TableMessage[TABLE_MESSAGE_SIZE];    // the trick-winner text or the verdict caption
extern char g_TrickEndText[TRICK_END_TEXT_SIZE];   // the end-of-play text of a script

// ---- model/document_opener.cpp: the current document (reset per document) ----
// g_DocMode: DOC_NONE 0, DOC_PROBLEM 1, DOC_MOVIE 2, DOC_TEXT 4, DOC_BOOK 5.
extern int g_DocMode;
extern int g_DocSaved;               // 1 while the document has no unsaved edits
// The document text: a script read whole, a plain text, a problem's commentary; always
// ended by a 0 within the buffer. Writers: the readers of the opener and the problem file.
constexpr int TEXT_BUF_SIZE = 500000;
extern char g_TextBuf[TEXT_BUF_SIZE];
extern int g_TextLength;
// The document's path, set by every caller of OpenDocument, and what the opener reads from
// its file name: "hands\3\A07.C07" is level 3, type code "A", series 'C', deal 7.
constexpr int DOC_PATH_SIZE = 260;
extern char g_DocPath[DOC_PATH_SIZE];
extern char g_DocName[DOC_PATH_SIZE];        // the file name after the last backslash
extern char g_DocTypeCode[6];                // up to 5 upper-cased letters before the first digit
// g_Level (the digit before the last backslash, else 0), g_SeriesLetter (the upper-cased
// first character after the last ".") and g_DealNumber (the two characters after it; "A" + c
// is 10c, "B" + c 11c) are settings of shell/settings.cpp that the opener writes.
extern int g_DealOnly;                       // 1 for a bare deal (a binary deal file)
// The archive of a book folder. g_ArchiveOffset: -1 read the file g_DocPath; >= 0 read DATA
// of its folder from there up to g_ArchiveEnd; -2 g_ArchivePath already holds the INDEX to
// search. Writers: the callers of OpenDocument and FindArchiveEntry (model/archive.cpp); the
// opener sets it back to -1 when it is done.
extern int g_ArchiveOffset;
extern int g_ArchiveEnd;
extern char g_ArchivePath[DOC_PATH_SIZE];    // by MakeArchivePath
extern char g_ArchiveKey[101];               // the entry looked up by FindArchiveEntry
// Further sources of MakeArchivePath and LoadBitmapSlot; written by the links and the
// answer checks.
extern char g_LinkTarget[DOC_PATH_SIZE];
extern char g_AnswerFileName[DOC_PATH_SIZE];
// Picture slots of LoadBitmapSlot: 0 the main picture, 1 the about box, 2 and 3 the team
// flags, 5 a card-deck sheet, 100 and up player flags, 2000..2009 the text panel's
// pictures, 10000..10003 the book's four pictures.
struct PictureSlotRecord {
    plat::Bitmap bitmap;
    int width = 0;
    int height = 0;
};
extern int g_PictureSlot;                    // the slot LoadBitmapSlot loads into

// ---- model/problem_file.cpp: the problem's tree, rules and paragraphs (reset per document) ----
// The opener frees them before every document (FreePlayTree, FreeParagraphs); the play
// engine adds nodes off the stored line and prunes them on restart through FreePlayTree.
extern char g_ProblemCode[5];                 // the problem's 4 code characters
extern PlayTreeNode* g_PlayTreeRoot;          // null when the problem has no tree
extern DefenderRule g_Rules[MAX_RULES];
extern int g_LastRule;                        // index of the last rule; -1 none
// The commentary's paragraph records; g_LastParagraph is the index of the last (-1 none),
// g_CurParagraph the one shown. Writers besides the owner: the links and the plain-text
// reader (a link's deal is copied into a record).
extern std::vector<ParagraphRecord> g_Paragraphs;
extern int g_LastParagraph;
extern int g_CurParagraph;
// Written by SelectPlayNode and BuildSuitHoldings, read by the defender play.
extern int g_NodeSuitLed;                     // suit led to the trick of the node being decided
// [seat 1..4][suit 1..4]: entry 0 the count, then the held ranks from the ace down, then 255.
extern int g_SuitHoldings[5][5][16];

#pragma once
// The deal model's global state: the one deal, its play, its auction and its contract.
// Every record lives for the whole run and starts zero. Each section names the file that
// owns it and when it is reset; other files read these and change them only through the
// owner's functions, or where a section lists them as writers.

#include "model/deal_model.h"
#include "model/diagnostic_log.h"
#include "model/end_of_play.h"
#include "model/problem_file.h"
#include "model/translations.h"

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
// 1 once the user ended a problem's play before it was decided (Esc): no card is played
// until a take-back or a restart.
extern int g_PlayBrokenOff;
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
// is 10c, "B" + c 11c) are settings of model/settings.cpp that the opener writes.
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
// The picture of the board: the name last loaded into the main slot (the bm tag's, or a
// picture link's). Writers: LoadBitmapSlot, the tag executor.
extern char g_PictureName[DOC_PATH_SIZE];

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

// ---- model/settings.cpp: the user's settings (once per run; read from the profile at
// start, written back at shutdown). A switch holds 1 (on) or -1 (off) unless its comment
// says otherwise. Writers besides the owner: the command dispatcher (toggles through
// their command ids), the options dialog, the profile reader, the script executor (for
// the settings a script takes over).
extern int g_CardPictures;        // 1 pictures of cards, -1 hand diagrams
extern int g_ConfirmTrickEnd;     // 1 = wait for a click at the end of each trick
extern int g_ShowPlayedCards;     // 1 = played cards stay shown in the hands
extern int g_Speed;
extern int g_Level;
extern int g_SeriesLetter;
extern int g_DealNumber;
extern int g_SavedWindowRect[4];  // left, top, right, bottom of the deal window
extern int g_AnnotateCards;
extern int g_BigDeal;             // -1 from start-up on
extern int g_Sound;
extern int g_CountWindowOn;
extern int g_FontChoice;          // -1 Arial, 1 Times New Roman, 2 Verdana
extern char g_FontFace[32];
extern int g_AnimateCards;        // 1 / 0
extern int g_FancyDeck;           // 1 "DECK2" (the fancy deck), 0 "WDECK"
extern int g_AnimationDelay;      // 0..25, the card animation's frame delay
extern int g_AutoplaySingletons;  // 1 / 0
extern int g_PlayerAtBottom;      // 0 declarer, 1 South, 2 you
extern int g_AnimateMessages;     // 1 / 0
extern int g_ShowOption;
extern int g_FlashOption;
extern int g_BigCards;            // 1 / 0; only with the large layout, which nothing turns on
extern int g_BigLayout;
extern char g_UserId[16];         // empty until start-up names the default user "HVQ"
extern char g_HelpFile[64];

// ---- model/language_tables.cpp: the interface language (once per run; every start is English) ----
constexpr int LANG_DANISH = 1;
constexpr int LANG_DUTCH = 2;
constexpr int LANG_ENGLISH = 3;
constexpr int LANG_FRENCH = 4;
constexpr int LANG_GERMAN = 5;
constexpr int LANG_ITALIAN = 6;
constexpr int LANG_SPANISH = 7;
constexpr int LANG_NORWEGIAN = 8;
constexpr int LANG_SWEDISH = 9;
constexpr int LANG_POLISH = 10;
constexpr int LANGUAGE_COUNT = 10;
extern int g_Language;                     // LanguageCode, start value 3 (English)
extern char g_RankLetters[16];             // the language's rank letters by rank, index 0 a blank
extern char g_SeatName[5][16];             // [seat 1..4] the language's seat names (code-page bytes)
extern const char g_LanguageNames[LANGUAGE_COUNT + 1][20];  // [code 1..10]

// ---- model/document_opener.cpp: the hand-type list "HTYPES." that marks a file as a problem
// (read once at start-up; writer: the reader of shell/user_files.cpp) ----
constexpr int HAND_TYPE_MAX = 50;
constexpr int HAND_TYPE_CODE_LEN = 5;
constexpr int HAND_TYPE_TEXT_LEN = 49;
extern char g_HandTypeCode[HAND_TYPE_MAX][HAND_TYPE_CODE_LEN + 1];
extern char g_HandTypeText[HAND_TYPE_MAX][HAND_TYPE_TEXT_LEN + 1];
extern int g_HandTypeLast;           // index of the last line read, -1 when none
// Writer: shell/user_files.cpp. 1 while the last session is restored: the opener neither
// shows nor focuses the deal
// window. Cleared at the end of every road of RestoreLastSession.
extern int g_Restoring;

// ---- model/diagnostic_log.cpp: the diagnostic log (once per run: LogInit at the start,
// LogClose after the message loop) ----
extern LogConfig g_Log;

// ---- model/translations.cpp: the translation tables (once per run; both stay empty) ----
extern XlateTable g_XlatePrimary;
extern XlateTable g_XlateFallback;

// ---- model/play_engine.cpp: what the play reads of the document that drives it (reset per
// document by ResetDocumentDrive). Writers: the page runner and navigation (g_ReplayMode,
// g_AutoPlay), the tag executor (g_UserPlaySection, g_ClaimedTricks), the books
// (g_BookOpen), the team match (g_MatchFileLoaded). ----
// g_ReplayMode: the phase of navigation, what a run may do besides changing the script
// state. One value at a time; the predicates and transitions are in model/play_engine.h.
//   REPLAY_NORMAL 0          a plain run: paints, waits and outside effects as the tags ask
//   REPLAY_STEPPING 1        the recorded calls and cards of a bare deal made one by one
//                            (PlayOn, the step-back command)
//   REPLAY_SILENT 2          a silent replay: no painting, no waits, no sounds, no opened
//                            files, no dialogs (PlayMovieToEnd, ReplayTo, the session restore)
//   REPLAY_REPOSITIONING 3   a silent replay back to a position: as 2, and nothing that a
//                            position reached on the way links to opens (NavigateBookPage)
//   REPLAY_STEPPING_BACK 4   a step back (StepBack) outside its replay: takes back without
//                            moves and keeps the board's title
//   REPLAY_BACK_SILENT 5     the silent replay of a step back (ReplayTo inside StepBack)
//   REPLAY_RESTARTING 6      back to the start of a board (RestartDeal, the end of a
//                            play-on that met a link): as 4, and nothing linked opens
//   REPLAY_RESTART_SILENT 7  the silent replay of a restart
// Each navigation function enters its phase with the transitions of play_engine.h and
// leaves it when it returns; ResetMovieState and a fresh program set REPLAY_NORMAL.
constexpr int REPLAY_NORMAL = 0;
constexpr int REPLAY_STEPPING = 1;
constexpr int REPLAY_SILENT = 2;
constexpr int REPLAY_REPOSITIONING = 3;
constexpr int REPLAY_STEPPING_BACK = 4;
constexpr int REPLAY_BACK_SILENT = 5;
constexpr int REPLAY_RESTARTING = 6;
constexpr int REPLAY_RESTART_SILENT = 7;
// g_AutoPlay: the auto-play of a script to its end (PlayMovieToEnd).
//   AUTOPLAY_OFF 0, AUTOPLAY_RUNNING 1 (set by PlayMovieToEnd), AUTOPLAY_AT_LINK 2 (the
//   runner met an lf while running), AUTOPLAY_AT_END 3 (the runner reached the end)
constexpr int AUTOPLAY_OFF = 0;
constexpr int AUTOPLAY_RUNNING = 1;
constexpr int AUTOPLAY_AT_LINK = 2;
constexpr int AUTOPLAY_AT_END = 3;
extern int g_ReplayMode;
extern int g_AutoPlay;
extern int g_UserPlaySection;        // pf: 1 while the user plays the cards of a script
extern int g_ClaimedTricks;          // mc: -1 none
extern int g_BookOpen;               // 1 while a book is open
extern int g_MatchFileLoaded;        // 1 once a vg tag declared a recorded team match

// ---- model/text_markup.cpp: the panel text (per page, kept by its writers) ----
// Writers of the text besides the markup writers of model/text_markup.cpp: the tag
// executor, the document opener (a problem's introduction), the match-board opener. The
// text is length-delimited: a zero byte inside it (an escape of code 0) is part of it.
constexpr int PANEL_TEXT_SIZE = 100000;      // the buffer; the text is at most 99,999 bytes
extern char g_PanelText[PANEL_TEXT_SIZE];
extern int g_PanelTextLength;                // bytes of g_PanelText in use

// ---- model/table_view.cpp: the deal window's handles and timer ids, which every layer
// addresses (once per run; writer: window/deal_window.cpp, which makes the window and its
// toolbar and clears both handles when the window is destroyed) ----
extern plat::Window g_hDealWnd;      // the deal window; null while none exists
extern plat::Window g_hToolbar;      // its toolbar, made by CreateDealToolbar
// Timer ids on the deal window. Ids 3, 4, 22, 36 and 77 are never started.
constexpr int TIMER_TRICK_REVIEW = 1;  // the reviewed earlier trick, one card per 500 ms tick
constexpr int TIMER_MOVIE_PAUSE = 2;   // a script pause, one shot
constexpr int TIMER_BLINK = 5;         // the end-of-trick and verdict blink, 400 ms ticks
constexpr int TIMER_REVIEW = TIMER_TRICK_REVIEW;
constexpr int TIMER_PAUSE = TIMER_MOVIE_PAUSE;
constexpr int BLINK_PERIOD_MS = 400;
constexpr int TRICK_REVIEW_PERIOD_MS = 500;

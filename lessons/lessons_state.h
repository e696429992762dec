#pragma once
// The lessons' global state: the script position, the page, the book and the quiz. Each
// section names the file that owns it and when it is reset.

#include "lessons/lin_format.h"
#include "model/model_state.h"
#include "platform/types.h"

#include <cstdint>

// ---- lessons/lin_format.cpp: the script text's tags and pages (per document) ----
// Writers besides the owner: the document opener sets the page bounds and the board-mark
// count when it loads a script; the page runner copies each value into g_LinTagValue.
extern char g_LinTagTable[LIN_TAG_COUNT][3];   // rewritten by ResetMovieState
extern char g_LinTagValue[LIN_VALUE_MAX + 1];  // the value of the tag being executed
extern int g_PageStart[LIN_PAGE_COUNT];        // page p spans [g_PageStart[p], g_PageStart[p + 1])
extern int g_BoardMarkCount;                   // "qx|" marks in the text

// ---- lessons/page_runner.cpp: the script position (reset per document by ResetMovieState) ----
constexpr int BOARD_MARK_LIMIT = 4000;         // board marks whose steps are kept
constexpr int CMD_CONTINUE = 1087;             // the continue button's command id
extern int g_MovieStep;                        // steps passed on the current page
extern int g_MaxStep[LIN_PAGE_COUNT];          // per page the highest g_MovieStep reached
extern int g_ResumeOffset;                     // text offset after the last stop; 0 nothing to resume
extern int g_StopPage;
extern int g_CurrentPage;                      // last page of the last run's range; -1 none
extern int g_TargetStep;                       // step a replay stops at; -1 none
extern int g_StopAutoPlay;                     // set by a qx board mark to end an auto-play loop
extern int g_NextStopIsLink;                   // the stop after the current one is an lf
extern int g_StopAction;                       // the stop tag the last run ended at; LIN_TAG_NONE none
extern int g_StepCalls;                        // calls made by mb in this step
extern int g_StepCards;                        // cards played by pc in this step
extern int g_StepUndoneCards;                  // cards taken back by an empty up in this step
extern int g_StepTextStart;                    // panel text length when the run began
extern int g_BoardMarks[BOARD_MARK_LIMIT + 1]; // g_MovieStep at board mark 1..
extern int g_BoardMarkIndex;                   // board marks passed; 0 at the start of a replay
extern int g_ReturnStep;                       // step to return to after a linked file; -1 none
extern int g_ReturnBoardMark;
extern int g_TitleBoardMark;                   // the board mark whose title navigation waits for
extern int g_OpenedByMovieLink;
extern int g_PausePeriod;                      // ms of the running script pause; 0 none
extern int g_TextSwitch;                       // 1 after a text tag, -1 after kt or at a fresh start
extern int g_NeNoted;                          // an ne was met and not executed in this run
extern int g_PendingMatchHeader;               // a vg was read and no qx followed yet
extern int g_ShownHand;                        // the seat whose concealed hand is shown; 0 none
extern int g_ShownHandRequest;                 // sk's request, applied after the run; -1 none
extern int g_SecondKibitz;                     // a second seat sk turns face up; 0 none
extern int g_FullTextPage;                     // 1 while the text panel fills the table view
extern plat::Window g_hContinueButton;         // the continue button; null none
extern char g_ContinueHotKey;                  // its hot key, upper case
extern int g_BoxColourIndex;                   // which of the ten box colours the document has
extern int g_BoxColour;                        // that colour as 0xRRGGBB: the title box of a full text page

// ---- lessons/team_match.cpp: the recorded team match ----
// The match data lives from a vg tag (ResetMatch, then the header tags fill it) to the
// next vg; opening another document clears only g_MatchFileLoaded (the document opener
// and LoadMovieText). Per-board arrays are indexed by board - g_FirstBoard.
constexpr int MATCH_BOARDS = 64;               // boards a match holds per room
constexpr int EVENT_NAME_SIZE = 50;            // each size holds its characters and a NUL
constexpr int SEGMENT_NAME_SIZE = 20;
constexpr int TEAM_NAME_SIZE = 20;
constexpr int PLAYER_NAME_SIZE = 50;
constexpr int BOARD_PLAYER_NAME_SIZE = 20;
constexpr int BOARD_MP_TEXT_SIZE = 10;
constexpr int ROOM_OPEN = 0;
constexpr int ROOM_CLOSED = 1;
// One room's result of a board from the rs tag. tricksNeeded: level + 6, 0 passed out, -1
// none given; tricksTaken: by the declarer, -1 none given.
struct RoomResult {
    int tricksNeeded = -1;
    int strain = 0;                            // 0 notrump .. 4 clubs
    int doubling = 0;                          // 0, DOUBLED 2, REDOUBLED 4
    int declarer = 0;                          // seat 1..4; 0 none
    int tricksTaken = -1;
};
// g_MatchFileLoaded (model/model_state.h) is set to 1 here once a vg tag was read completely.
extern int g_MatchHeaderFlag;                  // 1 when the event name begins with "!"
extern char g_EventName[EVENT_NAME_SIZE];
extern char g_SegmentName[SEGMENT_NAME_SIZE];
extern int g_ScoringMethod;                    // SCORING_IMPS, SCORING_BAM, SCORING_MPS; not reset by ResetMatch
extern int g_PairsScoring;                     // 1 when the match is scored as pairs (vg letter P)
extern int g_FirstBoard;                       // the board range, at most MATCH_BOARDS boards
extern int g_LastBoard;
extern char g_TeamName[2][TEAM_NAME_SIZE];     // team 1 sits North-South in the open room
extern int g_CarryOver[2];
// [room][seat 1..4]: the players; the language's seat names by default (start-up and vg).
extern char g_PlayerName[2][5][PLAYER_NAME_SIZE];
extern int g_PlayerNamesGiven;                 // 1 after a non-empty pn tag
extern int g_BoardNumber[MATCH_BOARDS];        // the printed board number; 0 none
extern char g_BoardMpText[MATCH_BOARDS][2][BOARD_MP_TEXT_SIZE];
extern char g_BoardPlayerName[2][MATCH_BOARDS][5][BOARD_PLAYER_NAME_SIZE];
extern RoomResult g_RoomResults[2][MATCH_BOARDS];
extern int g_BoardResult[MATCH_BOARDS];        // ScoreMatchBoard's result, positive for team 1
extern int g_Room;                             // room shown: ROOM_OPEN or ROOM_CLOSED
extern int g_Board;                            // board shown (set by the qx board marks)
// The other room's auction of the board shown, in the layout of g_AuctionGrid; filled by
// ReadOtherRoomAuction and by the ob tag (the tag executor writes it too).
extern AuctionCell g_OtherRoomAuction[AUCTION_ROUNDS + 1][5];
extern int g_OtherRoomRow;                     // row of the next cell
extern int g_OtherRoomColumn;                  // column of the next cell
extern int g_OtherRoomLastRow;                 // last row that holds a call
// The team flags loaded by LoadTeamFlags ("flags\<team>.bmp"); an empty name none.
extern char g_TeamFlagName[2][TEAM_NAME_SIZE + 12];
extern plat::Bitmap g_TeamFlag[2];

// ---- lessons/tag_executor.cpp: the script's display state (reset per document by
// ResetMovieState, in part by every fresh run of page 1; the deal and auction parts by
// ResetBoardState) ----
constexpr int COLOUR_SLOTS = 10;
constexpr int FONT_SLOTS = 5;
constexpr int PICTURE_SLOTS = 10;
constexpr int PICTURE_SLOT_BASE = 2000;        // bs loads slot n into picture 2000 + n
constexpr int FONT_FACE_SIZE = 20;
constexpr int SPEECH_BUBBLE_SIZE = 600;
constexpr int SPEECH_BUBBLE_USED = 99;
constexpr int AUCTION_HEADINGS = 3;
constexpr int AUCTION_HEADING_SIZE = 30;
constexpr int BOARD_MESSAGE_SIZE = 200;
constexpr int MOVIE_NAME_SIZE = 200;
constexpr int LINK_NAME_SIZE = 260;           // names of files tags open (bm, bs, db, lf, lm, se, pv)
constexpr int REMARKS = 9;
constexpr int REMARK_SIZE = 50;
constexpr int ANSWER_CLIPS_SIZE = 400;
constexpr int PANEL_TEXT_SOFT_LIMIT = 11999;   // text tags append no further
constexpr int PANEL_TEXT_HARD_LIMIT = 99999;   // nothing appends further (the buffer is 100,000)
constexpr int BOX_EDGE_DEPTH_MAX = 20;         // 3d: deeper edges only cost paint time

constexpr int TITLE_FACE_SIZE = 32;
// p1: the title line drawn over the book's chapter picture on a title page.
struct TitleLine {
    int red = 0, green = 0, blue = 0;
    int weightA = 0, heightA = 0;
    char faceA[TITLE_FACE_SIZE] = {};
    int weightB = 0, heightB = 0;
    char faceB[TITLE_FACE_SIZE] = {};
    int countA = 0;              // characters of the entry title drawn with font A; 0 all
    int x = 0, y = 0, yB = 0;
    int wanted = 0;              // the fonts are made after a run that paints
    plat::Font fontA, fontB;
};
extern TitleLine g_TitleLine;
struct ColourSlot { int red = 0, green = 0, blue = 0; };
struct FontSlot {
    int sizeCode = 5;
    char face[FONT_FACE_SIZE] = {};
    int weightCode = 5;
    int italic = 0;
    int underline = 0;
    int height = 0;              // character height of the font made by fm; 0 none
    int wanted = 0;              // fm asked for the font; it is made after a run that paints
    plat::Font font;             // the made font; null none
    char madeKey[48] = {};       // the parameters it was made with, so a replay remakes nothing
};
extern ColourSlot g_ColourSlots[COLOUR_SLOTS];
extern int g_CurrentColour;                    // cd: slot, -1 none
extern int g_PanelBrush;                       // bg: panel background as 0xRRGGBB
extern FontSlot g_FontSlots[FONT_SLOTS];
extern int g_CurrentFontSlot;                  // fd: slot, -1 none
extern char g_PictureSlotName[PICTURE_SLOTS][LINK_NAME_SIZE];   // bs names, loaded after a painting run
extern char g_PictureSlotLoadedName[PICTURE_SLOTS][LINK_NAME_SIZE];   // the names last loaded
extern plat::Bitmap g_PictureSlotBitmap[PICTURE_SLOTS];        // picture slots 2000 + n
extern int g_OldTextEnd;                       // text before this offset is drawn grey; 0 none
extern int g_SaRequest;                        // sa: highest auction round to show, acted on after the run
extern int g_AuctionRoundsShown;               // the sa value the auction display was last built for
extern int g_TextPanelOn;                      // a text tag on the current page turned the panel on
extern int g_LayoutHf;                         // hf 0..25 (25 at the start of a page)
extern int g_LayoutHb;                         // hb
extern int g_LayoutWb;                         // wb
extern int g_ContinueRow;                      // hq: row of the continue button in 26ths; 26 none
extern int g_HideAuction;                      // ha: 1 hidden, -1 shown
extern int g_BoxEdgeDepth;                     // 3d
extern int g_TitlePage;                        // tu: 1 / -1
extern int g_ShowWinningCard;                  // yw
extern int g_FixedSeats;                       // sr
extern int g_AuctionVulColours;                // fa
extern int g_TopPicture;                       // tb
extern int g_FlatStyle;                        // nl
extern int g_PanelBoxColour;                   // cq: 1..4, 0 none
extern int g_ShowTrickArea;                    // tc S / N
extern int g_ScoreLabel;                       // tc W 1, T 2, D 0
extern int g_TrickHold;                        // tc H -1, C 1, R 0
extern int g_ShowAllCards;                     // sc
extern int g_DangerSeat;                       // do
extern int g_AuctionQuery;                     // the '?' mark of mb
extern int g_VulNotGiven;                      // sv with an empty value
extern int g_SuitColourMark[5][5];             // cc: [seat][suit] colour slot + 1; 0 none
extern int g_DiagramDealer;                    // sd: dealer named in inline diagrams
extern int g_DiagramDealerShown;
extern int g_CardPictureForce;                 // cm: 1 pictures, -1 diagrams, 0 the user's choice
extern int g_CardPlayMark[5][15];              // [suit][rank] 2 = played or taken back silently
extern char g_SpeechBubble[5][SPEECH_BUBBLE_SIZE];
extern char g_AuctionHeading[AUCTION_HEADINGS][AUCTION_HEADING_SIZE];
extern int g_AuctionHeadingCount;
extern char g_BoardMessage[BOARD_MESSAGE_SIZE];
extern char g_MovieName[MOVIE_NAME_SIZE];
extern int g_MovieTitleFlag;                   // mn set the window title
extern int g_PictureNameChanged;
extern char g_DbName[LINK_NAME_SIZE];          // db: opened after the run
extern char g_LinkedFileName[LINK_NAME_SIZE];  // lf / lm: opened after the run
extern int g_KeptTrick;                        // the position pf kept
extern int g_KeptPos;
extern int g_FirstTagFlag;                     // set by the opener at a load, cleared by every tag
extern int g_PlayResultShown;                  // mc showed the end-of-play message
extern char g_RightRemarks[REMARKS][REMARK_SIZE];
extern char g_WrongRemarks[REMARKS][REMARK_SIZE];
extern int g_RightRemarkCount;
extern int g_WrongRemarkCount;
extern char g_AnswerClips[ANSWER_CLIPS_SIZE];
extern char g_LanguageRequest[32];             // sl: the language named by the first tag

// ---- lessons/tag_executor.cpp: outside effects (per run of the program) ----
// Every tag that reaches outside the script state (a picture, a clip, a file or document
// opened, the splash box, quitting, the language) goes through RequestOutsideEffect, which
// drops it during silent replays and auto-play, confines its name to the working folder,
// records it here and only then performs it. linrun reads the record.
constexpr int EFFECT_LOG_SIZE = 64;
constexpr int EFFECT_VIDEO = 1;       // se
constexpr int EFFECT_SHELL_OPEN = 2;  // pv
constexpr int EFFECT_FILE = 3;        // db
constexpr int EFFECT_PICTURE = 4;     // bm
constexpr int EFFECT_PICTURE_SLOT = 5;// bs
constexpr int EFFECT_DOCUMENT = 6;    // lf, lm
constexpr int EFFECT_BOOK = 7;        // bk (glossary, pictures, the splash box)
constexpr int EFFECT_QUIT = 8;        // ep
constexpr int EFFECT_LANGUAGE = 9;    // sl
constexpr int EFFECT_QUESTION = 10;   // lb
struct OutsideEffect {
    int kind = 0;
    int refused = 0;                  // 1 when the name is refused (outside the working folder, ...)
    int step = 0;                     // g_MovieStep when it was asked for
    char name[LINK_NAME_SIZE] = {};
};
extern OutsideEffect g_EffectLog[EFFECT_LOG_SIZE];
extern int g_EffectCount;             // effects asked for since the log was cleared (may exceed the size)
// 1 perform them (the program); 0 only record them, and make no fonts or pictures and wait
// for nothing either (linrun, the fuzz target).
extern int g_PerformEffects;

// ---- lessons/books.cpp: the open book (reset by BeginBook and the bk tag; closed by CloseBook) ----
constexpr int BOOK_ENTRY_SLOTS = 501;
constexpr int BOOK_ENTRIES_FROM_TAG = 500;
constexpr int BOOK_ENTRIES_FROM_FILE = 255;
constexpr int BOOK_TITLE_SIZE = 50;
constexpr int BOOK_FOLDER_SIZE = 20;
constexpr int BOOK_START_FILE_SIZE = 20;
constexpr int BOOK_COVER_SIZE = 50;
constexpr int BOOK_ENTRY_TITLE_SIZE = 60;
constexpr int BOOK_ENTRY_FILE_SIZE = 20;
constexpr int GLOSSARY_TERMS = 1500;
constexpr int GLOSSARY_TERM_SIZE = 50;
constexpr int GLOSSARY_TEXT_SIZE = 100000;
extern int g_BookEntryCount;                   // entries of the contents in use
extern int g_BookEntry;                        // the selected entry, -1 none
extern char g_BookTitle[BOOK_TITLE_SIZE + 1];
extern char g_BookFolder[BOOK_FOLDER_SIZE + 1];          // the files lie in "hands\" + folder
extern char g_BookStartFile[BOOK_START_FILE_SIZE + 1];   // optional, shown once at a fresh start
extern char g_BookCover[BOOK_COVER_SIZE + 1];
extern char g_BookEntryTitle[BOOK_ENTRY_SLOTS][BOOK_ENTRY_TITLE_SIZE + 1];
extern char g_BookEntryFile[BOOK_ENTRY_SLOTS][BOOK_ENTRY_FILE_SIZE + 1];   // upper case
extern int g_BookEntryFlag[BOOK_ENTRY_SLOTS];
extern int g_BookEntryStart[BOOK_ENTRY_SLOTS];     // the entry's start position, a script step
extern int g_BookEntryProblem[BOOK_ENTRY_SLOTS];   // the entry's start paragraph of a problem
extern int g_BookContentsFlag;                 // 1: the start file is shown; its continue shows the contents
extern int g_BookStartFlag;                    // 1: the book was opened afresh; show its start file first
// The glossary: terms upper case, each with the number of its definition; definitions as
// offsets into g_GlossaryText (first and last character).
extern char g_GlossaryTerm[GLOSSARY_TERMS][GLOSSARY_TERM_SIZE];
extern int g_GlossaryTermDef[GLOSSARY_TERMS];
extern int g_GlossaryLastTerm;                 // -1 when empty
extern int g_GlossaryDefFirst[GLOSSARY_TERMS];
extern int g_GlossaryDefLast[GLOSSARY_TERMS];
extern int g_GlossaryLastDef;                  // -1 when empty
extern char g_GlossaryText[GLOSSARY_TEXT_SIZE];

// ---- lessons/navigation.cpp: the playback commands (per run of the program) ----
extern int g_ChapterStart;            // set by the dispatcher while CMD_CHAPTER_START runs RestartDeal
extern int g_PlayOnCount;             // 1 while a timed play-on runs
extern int g_NavButtonEnabled[6];     // the last state given to each navigation button

// ---- lessons/links.cpp: the link being followed (one deal or movie link at a time) ----
constexpr int LINK_KEY_SIZE = 20;
// The upper-cased name of a deal or movie link (at most 19 characters); a deal link's board
// mark id, which the qx tag compares while it is set. Empty between links.
extern char g_LinkKey[LINK_KEY_SIZE];

// ---- lessons/links.cpp: the links of the text panel as last drawn and the tip over them
// (per page; the table refilled by every painting of the panel). Writers: the text panel
// renderer (the table), the mouse input (the link under the pointer and the one pressed),
// the glossary look-up and ClearHotspot (the tip). ----
constexpr int TEXT_LINK_MAX = 150;           // links recorded per painting
// One link of the panel as last drawn. left and top are where its first word was drawn,
// right the x after its last word, bottom the y of its last line plus the line height; a
// link that wraps has right < left. textStart and textEnd are offsets in g_PanelText of
// the first and last byte of the link text.
struct TextLink {
    int left = 0, top = 0, right = 0, bottom = 0;
    int kind = 0;                            // 'B', 'G', 'F' or 'H'
    int textStart = 0, textEnd = 0;
};
extern TextLink g_TextLinks[TEXT_LINK_MAX];
extern int g_LinkCount;                      // index of the last link, -1 when there is none
// Text links: the link under the pointer and the one pressed (indexes of g_TextLinks), and
// what its tip shows: a glossary definition, 9998 or 10000 the topic tip, 9999 the web tip,
// -1 none. Writers besides the owner: the glossary look-up and ClearHotspot.
constexpr int TIP_MOVIE_LINK = 9998;
constexpr int TIP_WEB_LINK = 9999;
constexpr int TIP_TOPIC_LINK = 10000;
constexpr int TIP_CLICKABLE = 9996;  // tips from here up belong to links that can be clicked
extern int g_HotLink;
extern int g_PressedLink;
extern int g_HotspotGlossaryIndex;
// 1 while a match file's deal link found no record: presses do nothing. Writer: the links.
extern int g_DealRecordMissing;

// ---- lessons/books.cpp: what the deal window shows (per book). Writers: the contents
// screen (EnterStartScreen, LeaveStartScreen), the contents painter (g_Repaginate, cleared
// by the paint that measures the pages). ----
// g_ScreenMode: what the deal window shows.
//   SCREEN_TABLE 0     the table view (hands, trick, auction, text panel)
//   SCREEN_CONTENTS 1  the book contents screen; entered by EnterStartScreen, left by
//                      LeaveStartScreen (window/contents_screen.cpp)
constexpr int SCREEN_TABLE = 0;
constexpr int SCREEN_CONTENTS = 1;
extern int g_ScreenMode;
extern int g_Repaginate;                       // set by ShowBookContents

// ---- lessons/questions.cpp: the quiz (a question lives from the lb tag that opens it to
// CloseQuestionBox; ResetQuizQuestions clears the record, ResetQuizState everything) ----
constexpr int QUESTION_SLOTS = 5;              // parts of a question; a script fills slot 0 alone
constexpr int QUESTION_PROMPT_SIZE = 50;       // 49 characters and the terminator
constexpr int QUESTION_CHOICES_SIZE = 50;
constexpr int QUESTION_ANSWER_SIZE = 20;
constexpr int QUESTION_CARDS = 13;             // cards per card list
constexpr int QUESTION_CARD_LISTS = 2;
constexpr int QUESTION_CHOICES_MAX = 8;        // items the panel offers
constexpr int QUESTION_FEEDBACK_SIZE = 256;
// QuestionType: what a question asks for (the lb type letter in brackets).
constexpr int QT_NONE = 0;
constexpr int QT_CALL = 1;                     // B: a call
constexpr int QT_CARD = 3;                     // C: one card of card list 1
constexpr int QT_POINTS = 5;                   // P, L, S, T, D: the points of a hand
constexpr int QT_HAND = 6;                     // H: one of the question's hands
constexpr int QT_YESNO = 9;                    // Y: yes or no
constexpr int QT_CHOICE = 13;                  // M: one of the choices
constexpr int POINTS_TOTAL = 0;
constexpr int POINTS_HIGH_CARD = 1;
constexpr int POINTS_DISTRIBUTION = 2;
constexpr int DIST_LONG_SUITS = 1;
constexpr int DIST_SHORT_SUITS = 2;
// g_AnswerState: ANSWER_OPEN 0 nothing judged yet (set when a question opens and when a right
// ">" answer continues the script); ANSWER_WRONG -1 after a wrong answer, further answers
// are taken; ANSWER_RIGHT 1 after a right answer or "Tell me", final for the question.
constexpr int ANSWER_OPEN = 0;
constexpr int ANSWER_RIGHT = 1;
constexpr int ANSWER_WRONG = -1;
extern int g_QuestionType[QUESTION_SLOTS];
extern char g_QuestionPrompt[QUESTION_SLOTS][QUESTION_PROMPT_SIZE];
extern char g_QuestionChoices[QUESTION_SLOTS][QUESTION_CHOICES_SIZE];   // items split by '|'
extern char g_QuestionAnswer[QUESTION_SLOTS][QUESTION_ANSWER_SIZE];
extern int g_QuestionPointKind[QUESTION_SLOTS];
extern int g_QuestionDistKind[QUESTION_SLOTS];
extern int g_QuestionCards[QUESTION_SLOTS][QUESTION_CARD_LISTS][QUESTION_CARDS];   // CardCodes, 0 unused
extern int g_QuestionCardsUsed[QUESTION_SLOTS][QUESTION_CARD_LISTS];
extern int g_QuestionIndex;                    // the current part; -1 after a reset
extern int g_QuestionLast;                     // the last part; -1 after a reset
extern int g_QuizActive;                       // 1 while a question is open
extern int g_QuestionByClick;                  // 1: answered in the quiz panel (every script question)
extern int g_AnswerState;
extern int g_ContinueOnRight;                  // the question was written with ">"
extern int g_ContinuationPending;              // a right ">" answer or its "Tell me" waits to step on
extern char g_QuestionFeedback[QUESTION_FEEDBACK_SIZE];
extern int g_FeedbackSuitSymbols;              // the feedback holds "@S" and the like as symbols
extern int g_PointsAnswer;                     // points questions: the right number
extern int g_PointsOffset;                     // its place 0..4 among the five offered
extern int g_QuestionSeat;                     // the seat whose cards are counted; 0 not set
extern int g_QuestionHcp[5];                   // [0] total, [1..4] spades..clubs
extern int g_QuestionDistPoints[5];
extern int g_QuizHandIndex;                    // the hand chosen: 0 list 1, 1 list 2; -1 none
// The quiz panel's input: every index -1 when a question opens. Writers besides the owner:
// the quiz's mouse and key handlers (window/quiz_input.cpp).
struct QuizInputState {
    int hovered = -1;                          // the item under the pointer
    int tellHovered = -1;                      // 1: "Tell me" is under the pointer
    int chosen = -1;                           // the item last answered, or the one to highlight
    int pressed = -1;                          // the item pressed
    int tellPressed = -1;                      // 1: "Tell me" is pressed
    int buttonHeld = -1;                       // 1 from a press on the panel to its release
};
extern QuizInputState g_QuizInput;
// The entered call: level -1 nothing, 0 a call without level, 1..7 a bid, 8 the reveal asks
// the call check for the right call; strain -1 not chosen, with level 0 1 pass, 2 double,
// 3 redouble, with a level the strain 0 notrump .. 4 clubs. Writers besides the owner: the
// bidding box (window/bidding_box.cpp) and the quiz's keyboard answer.
extern int g_UserCallLevel;
extern int g_UserCallStrain;

#pragma once
// The shell's global state: the settings of the user's profile, the interface language and
// the run's paths. Each section names the file that owns it and when it is reset.

#include "shell/diagnostic_log.h"
#include "shell/translations.h"

#include <cstdint>

// ---- shell/settings.cpp: the user's settings (once per run; read from the profile at
// start, written back at shutdown). A switch holds 1 (on) or -1 (off) unless its comment
// says otherwise. Writers besides the owner: the command dispatcher (toggles through
// their command ids), the options dialog, the profile reader, the script executor (for
// the settings a script takes over).
extern int g_CardPictures;        // 1 pictures of cards, -1 hand diagrams
extern int g_ConfirmTrickEnd;     // 1 = wait for a click at the end of each trick
extern int g_ShowPlayedCards;     // 1 = played cards stay shown in the hands
extern int g_Speed;
extern int g_Level;
extern int g_LastDealLevel;
extern int g_SeriesLetter;
extern int g_DealNumber;
extern int g_SavedWindowRect[4];  // left, top, right, bottom of the deal window
extern int g_WindowMaximised;     // the profile's maximised flag; always 0 once read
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
extern int g_KeyboardEntry;       // 1 / 0
extern int g_BigCards;            // 1 / 0; only with the large layout, which nothing turns on
extern int g_BigLayout;
extern char g_UserId[16];         // empty until start-up names the default user "HVQ"
extern char g_HelpFile[64];

// ---- shell/language.cpp: the interface language (once per run; every start is English) ----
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

// ---- shell/user_files.cpp: the hand-type list "HTYPES." (read once at start-up) ----
constexpr int HAND_TYPE_MAX = 50;
constexpr int HAND_TYPE_CODE_LEN = 5;
constexpr int HAND_TYPE_TEXT_LEN = 49;
extern char g_HandTypeCode[HAND_TYPE_MAX][HAND_TYPE_CODE_LEN + 1];
extern char g_HandTypeText[HAND_TYPE_MAX][HAND_TYPE_TEXT_LEN + 1];
extern int g_HandTypeLast;           // index of the last line read, -1 when none
// 1 while the last session is restored: the opener neither shows nor focuses the deal
// window. Cleared at the end of every road of RestoreLastSession.
extern int g_Restoring;

// ---- shell/diagnostic_log.cpp: the diagnostic log (once per run: LogInit at the start,
// LogClose after the message loop) ----
extern LogConfig g_Log;

// ---- shell/translations.cpp: the translation tables (once per run; both stay empty) ----
extern XlateTable g_XlatePrimary;
extern XlateTable g_XlateFallback;

// The command dispatcher: every command id the toolbar, the keys, the options dialog and the
// scripts send reaches the program through OnMainCommand, which hands it to the function
// that owns the action. Setting toggles are done here.

#include "shell/commands.h"

#include "model/command_ids.h"
#include "shell/options.h"
#include "shell/startup.h"
#include "shell/shell_state.h"
#include "window/table_colours.h"
#include "shell/user_files.h"
#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "lessons/navigation.h"
#include "lessons/page_runner.h"
#include "lessons/questions.h"
#include "lessons/team_match.h"
#include "model/deal_model.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "window/card_animation.h"
#include "window/deal_window.h"
#include "window/fonts.h"
#include "window/printing.h"
#include "window/table_keyboard.h"
#include "window/toolbar.h"
#include "window/window_state.h"

#include "platform/dialog.h"
#include "platform/shell.h"
#include "platform/toolbar.h"

#include <cstring>

// Help contexts of the toolbar's Help.
constexpr int HELP_CONTENTS_SCREEN = 4;
constexpr int HELP_PROBLEM = 6;
constexpr int HELP_QUESTION = 5;
constexpr int HELP_SCRIPT_START = 3;

void PanelCommandHook(int) {}
void ScoreboardHook() {}
void FontsChangedHook() {}
void AfterPlayHook() {}

static void ToggleShowPlayedCards()
{
    g_ShowPlayedCards = g_ShowPlayedCards == 1 ? -1 : 1;
    if (g_hDealWnd.id)
        InvalidateDealWnd(1);
    OnSettingChanged();
}

static bool DealWindowExists()
{
    return g_hDealWnd.id != 0;
}

// g_ChapterStart is an argument passed through a global: it is 1 just while RestartDeal runs for
// CMD_CHAPTER_START and is cleared straight after, so a later plain restart does not inherit it.
static void Restart(int id)
{
    if (!DealWindowExists() && g_MovieStep <= 1)
        return;
    g_ChapterStart = id == CMD_CHAPTER_START ? 1 : 0;
    RestartDeal();
    g_ChapterStart = 0;
}

// Accepted with a deal window, a movie step above 1, or an open book whose entry index is above 0.
// The stepping mode is set just for the StepBack call, so later commands start from normal replay.
static void StepBackCommand()
{
    if (!DealWindowExists() && g_MovieStep <= 1 && !(g_BookOpen && g_BookEntry > 0))
        return;
    g_ReplayMode = REPLAY_STEPPING;
    StepBack();
    g_ReplayMode = REPLAY_NORMAL;
}

static void StepForwardCommand()
{
    g_ReplayMode = REPLAY_NORMAL;
    if (DealWindowExists() || g_ResumeOffset > 0)
        StepForward();
}

static void Contents()
{
    StopTrickBlink();
    StepDealInSet(1);
    if (g_BookOpen)
        ShowBookContents();
}

static void PrevNextDeal(int id)
{
    plat::SetToolButtonState(g_hToolbar, id, 0);
    StopTrickBlink();
    // A problem outside a book stops here, so no other deal opens; a problem that belongs to an
    // open book moves through the book's entries.
    if (g_DocMode == DOC_PROBLEM && !g_BookOpen) {
        // Level lists of deals: no road of the program opens one.
        StepDealInSet(0);
        return;
    }
    if (id == CMD_PREV_DEAL)
        PrevBookEntry();
    else
        NextBookEntry();
}

static void ChooseFont(int id)
{
    g_FontChoice = id == CMD_FONT_ARIAL ? -1 : id == CMD_FONT_TIMES ? 1 : 2;
    // g_FontFace must hold at least 16 bytes: "Times New Roman" and its terminator. The face is
    // stored before the fonts are made because the create calls take no arguments, and the redraw
    // comes last so that it uses the new fonts.
    std::strcpy(g_FontFace, g_FontChoice == -1 ? "Arial" : g_FontChoice == 1 ? "Times New Roman" : "Verdana");
    CreateMainFonts();
    CreateDealFonts();
    RebuildFonts();
    FontsChangedHook();
    OnSettingChanged();
    InvalidateDealWnd(0);
}

// The flip and the redraw happen in any document; the rest needs a deal window and a document
// other than text. Switching off closes the question box, while switching on calls the after-play
// hook once play is past the first trick or at position 5.
static void ToggleAnnotate()
{
    g_AnnotateCards = g_AnnotateCards == 1 ? -1 : 1;
    InvalidateDealWnd(1);
    if (g_DocMode == DOC_TEXT || !DealWindowExists())
        return;
    if (g_AnnotateCards == -1)
        CloseQuestionBoxHook();
    else if (g_Trick > 1 || g_TrickPos == 5)
        AfterPlayHook();
}

// The first test that matches wins, so the order is a priority: a problem on the table gives 6
// even while a script question waits, and a screen other than the table gives 4 whatever the
// document is.
int HelpContextForState()
{
    if (g_ScreenMode != SCREEN_TABLE)
        return HELP_CONTENTS_SCREEN;
    if (g_DocMode == DOC_PROBLEM)
        return HELP_PROBLEM;
    if (ScriptQuestionWaiting())
        return HELP_QUESTION;
    if (g_MovieStep == 1 && g_BoardMarkCount > 0)
        return HELP_SCRIPT_START;
    return 0;
}

static void Help()
{
    int context = HelpContextForState();
    // Addressed to the main window, which is never made: the help opens nowhere.
    plat::ShowHelp({}, g_HelpFile, context ? plat::HelpKind::Context : plat::HelpKind::Index, context);
}

// The sound, big deal and trick confirmation settings switch between 1 and -1, so a value of 0
// also turns into 1; the deck switches between 1 and 0. An id outside the list returns before
// OnSettingChanged.
static void OnToggleCommand(int id)
{
    switch (id) {
    case CMD_TOGGLE_PICTURES: ToggleCardPictures(); break;
    case CMD_TOGGLE_PLAYED_CARDS: ToggleShowPlayedCards(); break;
    case CMD_TOGGLE_SOUND: g_Sound = g_Sound == 1 ? -1 : 1; break;
    case CMD_TOGGLE_BIG_DEAL:
        g_BigDeal = g_BigDeal == 1 ? -1 : 1;
        if (DealWindowExists())
            InvalidateDealWnd(1);
        break;
    case CMD_TOGGLE_ANNOTATE: ToggleAnnotate(); break;
    case CMD_TOGGLE_CONFIRM_TRICK: g_ConfirmTrickEnd = g_ConfirmTrickEnd == 1 ? -1 : 1; break;
    case CMD_TOGGLE_DECK:
        g_FancyDeck = g_FancyDeck == 1 ? 0 : 1;
        if (DealWindowExists())
            InvalidateDealWnd(1);
        break;
    default: return;
    }
    OnSettingChanged();
}

static void OnColourCommand(int id)
{
    if (id == CMD_COLOR_BACKGROUND)
        return;  // no sender
    ChooseTableColor(g_hOptionsDlg, id);
}

// Next and previous keep the room; the remaining ids keep the board and swap rooms with 1 -
// g_Room, which turns 0 into 1 and 1 into 0. The board number is not range-checked here: previous
// from board 1 passes 0 to OpenMatchBoard.
static void OnMatchCommand(int id)
{
    if (!g_MatchFileLoaded)
        return;
    if (id == CMD_NEXT_BOARD || id == CMD_NEXT_BOARD_ALT)
        OpenMatchBoard(g_Room, g_Board + 1);
    else if (id == CMD_PREV_BOARD)
        OpenMatchBoard(g_Room, g_Board - 1);
    else
        OpenMatchBoard(1 - g_Room, g_Board);
}

void OnMainCommand(plat::Window window, int id, plat::Window control, int notification)
{
    // Just the low 16 bits name the command: 0x10067 becomes 0x67, which is 103. The panel range
    // is tested before the switch, so an id inside it never reaches a case below.
    id &= 0xFFFF;
    if (id >= CMD_PANEL_FIRST && id <= CMD_PANEL_LAST) {
        PanelCommandHook(id);
        return;
    }
    switch (id) {
    case CMD_RESTART: case CMD_KEY_RESTART: case CMD_CHAPTER_START: Restart(id); break;
    case CMD_STEP_BACK: case CMD_KEY_STEP_BACK: StepBackCommand(); break;
    case CMD_STEP_FORWARD: case CMD_KEY_STEP_FORWARD: StepForwardCommand(); break;
    case CMD_PLAY_ON: case CMD_KEY_PLAY_ON: PlayOn(); break;
    case CMD_STOP: case CMD_STOP_BUTTON:
        if (DealWindowExists() || g_ResumeOffset > 0)
            StopPlay();
        break;
    case CMD_CONTINUE: ContinueMovie(); break;
    case CMD_CONTENTS: Contents(); break;
    case CMD_PREV_DEAL: case CMD_NEXT_DEAL: PrevNextDeal(id); break;
    case CMD_NEXT_BOARD: case CMD_NEXT_BOARD_ALT: case CMD_PREV_BOARD:
    case CMD_OTHER_ROOM: case CMD_OTHER_ROOM_ALT: OnMatchCommand(id); break;
    case CMD_SCOREBOARD: case CMD_SCOREBOARD_ALT: ScoreboardHook(); break;
    case CMD_OPTIONS: plat::RunDialog("OPTIONS", g_hDealWnd, OptionsDlgProc); break;
    case CMD_TOGGLE_PICTURES: case CMD_TOGGLE_PLAYED_CARDS: case CMD_TOGGLE_SOUND: case CMD_TOGGLE_BIG_DEAL:
    case CMD_TOGGLE_ANNOTATE: case CMD_TOGGLE_CONFIRM_TRICK: case CMD_TOGGLE_DECK: OnToggleCommand(id); break;
    case CMD_FONT_ARIAL: case CMD_FONT_TIMES: case CMD_FONT_VERDANA: ChooseFont(id); break;
    case CMD_COLOR_DEAL: case CMD_COLOR_AUCTION: case CMD_COLOR_CURRENT_TRICK: case CMD_COLOR_NAMES:
    case CMD_COLOR_BACKGROUND: case CMD_COLOR_HAND: case CMD_COLOR_DUMMY: case CMD_COLOR_PLAYED_CARDS:
    case CMD_COLOR_WHOSE_TURN: OnColourCommand(id); break;
    case CMD_RESTORE_COLORS: LoadColorFile(); break;
    case CMD_PRINT: PrintDealWnd(); break;
    case CMD_HELP: Help(); break;
    default: break;  // the movie, open-movie and every id without an action do nothing
    }
    (void)window;
    (void)control;
    (void)notification;
}

// Does nothing for either argument, so Contents simply goes on to the book's list and PrevNextDeal
// leaves a lone problem as it is.
void StepDealInSet(int) {}


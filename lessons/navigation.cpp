// Playback navigation over a LIN script: stepping forward continues the run, stepping back
// and restarting replay the script silently from its start to a target step. Each loop that
// steps until something happens also stops when a step leaves the position unchanged.
#include "lessons/navigation.h"

#include "lessons/lessons_view.h"
#include "model/command_ids.h"

#include "lessons/lessons_state.h"
#include "lessons/books.h"
#include "lessons/links.h"
#include "lessons/page_runner.h"
#include "lessons/questions.h"
#include "lessons/quiz_view.h"
#include "lessons/tag_executor.h"
#include "model/text_markup.h"
#include "model/model_state.h"
#include "model/auction.h"
#include "model/end_of_play.h"
#include "model/play_engine.h"

#include "platform/toolbar.h"
#include "platform/window.h"
#include <cstring>

int g_ChapterStart = 0;
int g_PlayOnCount = 0;
int g_NavButtonEnabled[NAV_BUTTONS];

static bool IsScript()
{
    return g_DocMode == DOC_MOVIE;
}

static bool IsBareDeal()
{
    return g_DealOnly == 1;
}

static void RedrawAfterReplay()
{
    plat::Invalidate(g_hDealWnd, nullptr, false);
}

void EnableNavButton(int index, int enable)
{
    if (index < 0 || index >= NAV_BUTTONS)
        return;
    g_NavButtonEnabled[index] = enable ? 1 : 0;
    if (plat::IsToolButtonHidden(g_hToolbar, NAV_COMMAND[index]))
        return;
    plat::SetToolButtonState(g_hToolbar, NAV_COMMAND[index], enable ? plat::TOOL_ENABLED : 0);
}

int IsNavButtonEnabled(int index)
{
    return (index >= 0 && index < NAV_BUTTONS) ? g_NavButtonEnabled[index] : 0;
}

void RefreshDealView()
{
    ViewStopTrickBlink();
    ComputerPlayIfDue();
    ShowPlayResult();
    plat::Invalidate(g_hDealWnd, nullptr, false);
}

void CloseBiddingBoxForStep()
{
    CloseQuestionBox();
    if (g_QuizView.hideBiddingBox)
        g_QuizView.hideBiddingBox();
}

// Steps forward silently until the script reaches the step, the text ends or a step makes
// no progress (a stale target must never hang the program).
static void StepForwardTo(int step)
{
    for (int tries = 0; tries < NAV_STEP_LIMIT && g_MovieStep < step && g_ResumeOffset != 0; tries++) {
        int before = g_MovieStep, offset = g_ResumeOffset;
        ContinueMovie();
        if (g_MovieStep == before && g_ResumeOffset == offset)
            break;
    }
}

static int PreviousBoardMarkStep()
{
    int mark = g_BoardMarkIndex > BOARD_MARK_LIMIT ? BOARD_MARK_LIMIT : g_BoardMarkIndex;
    return mark > 1 ? g_BoardMarks[mark - 1] : (mark == 1 ? g_BoardMarks[1] : 0);
}

int NavigateBookPage(int kind)
{
    bool problemInBook = g_BookOpen && g_DocMode == DOC_PROBLEM &&
                         (kind == 3 || kind == 4 || g_ChapterStart || (g_Trick == 1 && g_TrickPos <= 2));
    bool linkedAtStart = g_OpenedByMovieLink && g_MovieStep == 1 && kind == 1;
    if (kind == 9)
        kind = 1;
    else if (!problemInBook && !linkedAtStart)
        return 0;
    if (kind == 0)
        g_ReturnStep = PreviousBoardMarkStep();
    else if (kind == 3)
        g_ReturnStep += 2;
    g_TitleBoardMark = kind == 1 && g_DocMode == DOC_PROBLEM ? g_ReturnBoardMark - 1 : g_ReturnBoardMark;
    if (g_ChapterStart)
        g_ReturnStep = 0;
    OpenBookEntry(1);
    if (kind == 4) {
        PlayMovieToEnd();
        if (g_DocMode != DOC_PROBLEM)
            g_ReturnBoardMark = -1;
        return 1;
    }
    int modeBefore = g_ReplayMode;
    g_ReplayMode = PhaseRepositioning(PhaseSilent(g_ReplayMode, 1), 1);
    StepForwardTo(g_ReturnStep);
    g_ReplayMode = modeBefore == REPLAY_SILENT ? REPLAY_SILENT : REPLAY_NORMAL;
    if (kind == 0 && !g_ChapterStart)
        StepForward();
    UpdateNavButtons();
    RedrawAfterReplay();
    return 1;
}

// The step a replay back to the current board starts from: the board mark before the
// current step, or the one before that when the step is the one right after a mark.
static int CurrentBoardMark()
{
    int mark = g_BoardMarkIndex;
    if (mark > BOARD_MARK_LIMIT)
        mark = BOARD_MARK_LIMIT;
    if (mark >= 1 && g_BoardMarks[mark] + 1 >= g_MovieStep && mark > 1)
        mark--;
    return mark;
}

static void ReplayTo(int target)
{
    g_TargetStep = target;
    g_MovieStep = 0;
    int modeBefore = g_ReplayMode;
    g_ReplayMode = PhaseSilent(g_ReplayMode, 1);
    RunMoviePage(-(g_CurrentPage < 1 ? 1 : g_CurrentPage));
    if (!PhaseIsSilent(modeBefore))
        g_ReplayMode = PhaseSilent(g_ReplayMode, 0);
    g_TargetStep = -1;
    // The fonts of the position reached, made once the replay is over (nothing when the
    // caller is itself silent).
    RealiseScriptResources();
}

// A bare deal's next recorded call, or once the auction is over its next recorded card.
// False when nothing is left.
static bool MakeNextRecordedCallOrCard()
{
    if (IsCallDue()) {
        int index = g_RecordedCallIndex;
        AdvanceAuction();
        return g_RecordedCallIndex != index;
    }
    int i = g_RecordedPlayIndex < 1 ? 1 : g_RecordedPlayIndex;
    if (i > g_RecordedPlay[0] || i > 52 || g_Trick > 13)
        return false;
    int code = g_RecordedPlay[i];
    g_SelSuit = CardSuit(code);
    g_SelRank = CardRank(code);
    g_RecordedPlayIndex = i + 1;
    if (PlaySelectedCard() == 1)
        return true;
    g_RecordedPlayIndex = i;
    return false;
}

void StepForward()
{
    if (NavigateBookPage(3))
        return;
    CloseBiddingBoxForStep();
    if (IsScript() && g_ResumeOffset != 0) {
        ContinueMovie();
        UpdateNavButtons();
        if (!IsSilentReplay())
            plat::Invalidate(g_hDealWnd, nullptr, false);
        return;
    }
    if (IsBareDeal() && !g_NextStopIsLink) {
        if (g_PlayOnCount == 0)
            EnableNavButton(NAV_BACK, 1);
        MakeNextRecordedCallOrCard();
        return;
    }
    g_AutoPlay = AUTOPLAY_OFF;
}

static void TakeBackOneCardOrCall()
{
    bool cardsDown = CardNumber(g_Trick, g_TrickPos > 4 ? 5 : g_TrickPos) > 1;
    if (cardsDown) {
        int index = g_RecordedPlayIndex;
        UndoLastCard();
        // A bare deal replaying its recording without bid-along: the engine keeps its
        // place in the recording, so the card taken back is the next one to replay.
        if (IsBareDeal() && g_RecordedPlayIndex == index && index > 1)
            g_RecordedPlayIndex = index - 1;
    }
    else if (g_AuctionRound > 1 || g_AuctionRound < 0 || g_PassCount >= 3 || g_AuctionColumn != g_DealerColumn)
        UndoLastCall();
}

void StepBack()
{
    if (NavigateBookPage(1))
        return;
    g_ReplayMode = PhaseSteppingBack(g_ReplayMode, 1);
    CloseBiddingBoxForStep();
    if (IsScript() && g_MovieStep >= 2) {
        g_TitleBoardMark = CurrentBoardMark();
        ReplayTo(g_MovieStep - 1);
        UpdateNavButtons();
        RedrawAfterReplay();
    } else if (IsScript() && g_BookOpen && g_BookEntry > 0 && !g_UserPlaySection &&
               (!IsBareDeal() || (g_AuctionRound == 1 && g_AuctionColumn == g_DealerColumn))) {
        PrevBookEntry();               // the entry before, played to its end
        if (IsScript())
            PlayMovieToEnd();
        UpdateNavButtons();
    } else if (!IsScript() || g_UserPlaySection || IsBareDeal()) {
        TakeBackOneCardOrCall();
        if (IsScript())
            UpdateNavButtons();
    }
    g_ReplayMode = PhaseSteppingBack(g_ReplayMode, 0);
}

void PlayMovieToEnd()
{
    int modeBefore = g_ReplayMode;
    g_AutoPlay = AUTOPLAY_RUNNING;
    g_ReplayMode = PhaseSilent(g_ReplayMode, 1);
    g_StopAutoPlay = 0;
    // Each step must move the script on; a step that leaves the position where it was
    // ends the loop, whatever the flags say.
    for (int tries = 0; tries < NAV_STEP_LIMIT && g_ResumeOffset != 0; tries++) {
        int stepBefore = g_MovieStep, offsetBefore = g_ResumeOffset;
        ContinueMovie();
        if (g_AutoPlay != AUTOPLAY_RUNNING || g_StopAutoPlay)
            break;
        if (g_MovieStep == stepBefore && g_ResumeOffset == offsetBefore)
            break;
    }
    bool atLink = g_AutoPlay == AUTOPLAY_AT_LINK;
    g_AutoPlay = AUTOPLAY_OFF;
    if (!PhaseIsSilent(modeBefore))
        g_ReplayMode = PhaseSilent(g_ReplayMode, 0);
    RealiseScriptResources();
    if (atLink) {
        // The script ends at its last step before the link instead of opening it.
        g_ReplayMode = PhaseRepositioning(PhaseSteppingBack(g_ReplayMode, 1), 1);
        if (g_MovieStep >= 1)
            ReplayTo(g_MovieStep);
        g_ReplayMode = PhaseSteppingBack(PhaseRepositioning(g_ReplayMode, 0), 0);
    }
}

void PlayOn()
{
    if (NavigateBookPage(4))
        return;
    CloseBiddingBoxForStep();
    if (g_BidAlong == 1 || IsBareDeal()) {
        int modeBefore = g_ReplayMode;
        g_ReplayMode = REPLAY_STEPPING;
        for (int tries = 0; tries < NAV_STEP_LIMIT && MakeNextRecordedCallOrCard(); tries++) {
        }
        g_ReplayMode = modeBefore;
        RedrawAfterReplay();
        return;
    }
    if (!IsScript())
        return;
    PlayMovieToEnd();
    UpdateNavButtons();
    RedrawAfterReplay();
}

void StopPlay()
{
    EnableNavButton(NAV_STOP, 0);
    EnableNavButton(NAV_FORWARD, 1);
    EnableNavButton(NAV_PLAY_ON, 1);
    bool begun = g_PassCount >= 3 || g_AuctionRound > 1 || g_AuctionColumn != g_DealerColumn;
    EnableNavButton(NAV_RESTART, begun ? 1 : 0);
    EnableNavButton(NAV_BACK, begun ? 1 : 0);
    g_PlayOnCount = 0;
}

void RestartDeal()
{
    if (NavigateBookPage(0))
        return;
    CloseBiddingBoxForStep();
    if (!IsScript()) {
        ResetPlay();
        return;
    }
    int mark = g_BoardMarkIndex > BOARD_MARK_LIMIT ? BOARD_MARK_LIMIT : g_BoardMarkIndex;
    bool rightAfterMark = mark >= 1 && g_MovieStep <= g_BoardMarks[mark] + 1;
    bool earlierBoard = false;
    if (!g_ChapterStart && rightAfterMark && mark > 1) {
        mark--;
        earlierBoard = true;
    }
    int target = g_ChapterStart || mark < 1 ? 0 : g_BoardMarks[mark];
    g_ReplayMode = PhaseRepositioning(PhaseSteppingBack(g_ReplayMode, 1), 1);
    g_TitleBoardMark = mark;
    ReplayTo(target);
    g_ReplayMode = PhaseSteppingBack(PhaseRepositioning(g_ReplayMode, 0), 0);
    // A replay to the step of a board mark stops at the stop before the mark; one step
    // forward shows the board's first step.
    if (g_BoardMarkCount > 0 && !g_ChapterStart && (g_MovieStep > 0 || earlierBoard) &&
        g_ResumeOffset != 0 && target > 0)
        StepForward();
    UpdateNavButtons();
    RedrawAfterReplay();
}

void UpdateNavButtons()
{
    if (!IsScript())
        return;
    EnableNavButton(NAV_STOP, 0);
    bool atStart = g_MovieStep <= 1;
    EnableNavButton(NAV_BACK, atStart ? (g_BookOpen && g_BookEntry > 0 ? 1 : 0) : 1);
    EnableNavButton(NAV_CHAPTER_START, atStart ? 0 : 1);
    // In a book, restart leads somewhere only past the first board's start.
    int mark = g_BoardMarkIndex > BOARD_MARK_LIMIT ? BOARD_MARK_LIMIT : g_BoardMarkIndex;
    bool beyondFirstBoard = g_BoardMarkIndex >= 2 || (mark >= 1 && g_MovieStep > g_BoardMarks[mark] + 1);
    bool restart = !g_BookOpen || (g_BoardMarkCount > 0 && beyondFirstBoard);
    EnableNavButton(NAV_RESTART, atStart ? 0 : restart ? 1 : 0);
    int page = g_CurrentPage >= 1 && g_CurrentPage < LIN_PAGE_COUNT ? g_CurrentPage : 1;
    bool ahead = !g_NextStopIsLink && (g_MovieStep < g_MaxStep[page] || g_ResumeOffset != 0);
    EnableNavButton(NAV_FORWARD, ahead ? 1 : 0);
    bool lastBoard = g_BoardMarkCount > 0 && g_BoardMarkIndex >= g_BoardMarkCount;
    EnableNavButton(NAV_PLAY_ON, ahead && !lastBoard ? 1 : 0);
}

void SetIdleCommandStates()
{
    for (int i : {NAV_RESTART, NAV_BACK, NAV_STOP, NAV_FORWARD, NAV_PLAY_ON})
        EnableNavButton(i, 0);
}

void SetDealCommandStates()
{
    if (g_DocMode == DOC_PROBLEM) {
        bool begun = !(g_Trick == 1 && g_TrickPos < 3);
        EnableNavButton(NAV_RESTART, begun);
        EnableNavButton(NAV_BACK, begun);
    }
    EnableNavButton(NAV_PLAY_ON, 1);
    EnableNavButton(NAV_FORWARD, 0);
    EnableNavButton(NAV_STOP, 0);
}

void UpdatePrevNextButtons()
{
    bool prev, next;
    if (g_BookOpen) {
        prev = g_BookEntry > 0;
        next = g_BookEntry < g_BookEntryCount - 1;
    } else {
        // Outside a book only level deals have neighbours, and nothing opens them.
        prev = next = false;
    }
    plat::SetToolButtonState(g_hToolbar, CMD_PREV_DEAL, prev ? plat::TOOL_ENABLED : 0);
    plat::SetToolButtonState(g_hToolbar, CMD_NEXT_DEAL, next ? plat::TOOL_ENABLED : 0);
}

void ResetDealControls(int keepDealer)
{
    if (g_DocMode != DOC_MOVIE)
        return;
    BeforeCardChangeHook();
    if (!keepDealer || g_Dealer < 1) {
        g_Dealer = SEAT_WEST;
        g_DealerColumn = 1;
        g_RecordedPlay[0] = 0;
    }
    g_TurnSeat = g_Dealer;
    g_BidLevel = 0;
    g_BidStrain = 0;
    g_Bidder = 0;
    g_Doubled = 0;
    g_PassCount = -1;
    g_BidAlong = 1;
    g_RecordedCallIndex = 0;
    g_RecordedPlayIndex = 1;
    bool callsLeft = keepDealer && g_RecordedCallIndex < g_RecordedCallCount;
    for (int i = NAV_RESTART; i <= NAV_PLAY_ON; ++i)
        EnableNavButton(i, callsLeft && (i == NAV_FORWARD || i == NAV_PLAY_ON));
    g_AuctionRound = 1;
    g_AuctionColumn = g_DealerColumn;
}

void ResetNavigationState()
{
    g_ChapterStart = 0;
    g_PlayOnCount = 0;
    std::memset(g_NavButtonEnabled, 0, sizeof g_NavButtonEnabled);
}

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
#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/auction.h"
#include "model/end_of_play.h"
#include "model/play_engine.h"

#include "model/table_view.h"

#include "platform/toolbar.h"
#include "platform/window.h"
#include <cstring>

#include <algorithm>
#include <iterator>

int g_ChapterStart = 0;
int g_PlayOnCount = 0;
int g_NavButtonEnabled[NAV_BUTTONS];

int IsScriptDocument()
{
    // A script that declared a book with bk is still the script it was.
    return g_DocMode == DOC_MOVIE || (g_DocMode == DOC_BOOK && g_TextLength > 0) ? 1 : 0;
}

static bool IsScript()
{
    return IsScriptDocument() == 1;
}

static bool IsBareDeal()
{
    return g_DealOnly == 1;
}

static void RestartProblem();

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
    // The play ends here: the verdict stands and blinks until the user acts; a verdict
    // already blinking is left as it is.
    bool shown = g_EndState == END_RESULT;
    BreakOffProblemPlay();
    if (!shown)
        StartResultPause();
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

// Before every step: the hot-spot tip goes; on the book's contents screen the step pages
// the list instead (-1 back, 1 on, 0 the first page, 2 the last) and returns 1.
static int PagedContents(int step)
{
    ClearHotspot();
    if (g_ScreenMode == SCREEN_TABLE)
        return 0;
    ViewPageContents(step);
    return 1;
}

void StepForward()
{
    if (PagedContents(1) || NavigateBookPage(3))
        return;
    ViewStopTrickBlink();
    CloseBiddingBoxForStep();
    if (IsScript() && g_ResumeOffset != 0) {
        // The page before may still be in its end-of-trick pause (a click that came while
        // its cards moved ended their pictures, not the play): the pause ends and closes
        // its trick first, as a key does, so the next page's cards find a trick to go to.
        ViewStopTrickBlink();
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
        UpdateNavButtons();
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

// Before a take-back in a problem: the pause or the verdict's blink ends (a script's hold
// does not keep it) and a defender's card that is due is played first.
static void EndBlinkForTakeBack()
{
    int hold = g_TrickHold;
    g_TrickHold = 0;
    ViewStopTrickBlink();
    g_TrickHold = hold;
    if (g_DocMode == DOC_PROBLEM && g_TrickPos != TRICK_CLOSED_POS)
        ComputerPlayIfDue();
}

void StepBack()
{
    if (PagedContents(-1) || NavigateBookPage(1))
        return;
    g_ReplayMode = PhaseSteppingBack(g_ReplayMode, 1);
    EndBlinkForTakeBack();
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
        if (IsBareDeal() && g_BidAlong == 1 && g_PlayOnCount == 0) {
            // What was taken back lies ahead again.
            EnableNavButton(NAV_FORWARD, 1);
            EnableNavButton(NAV_PLAY_ON, 1);
        }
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
    if (PagedContents(2) || NavigateBookPage(4))
        return;
    ViewStopTrickBlink();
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
    if (g_DocMode == DOC_PROBLEM && !g_BookOpen) {
        // The solution: the stored line played on, from the start when the play left it.
        if (g_TreeState != TREE_ON_LINE || g_ContractMade || g_ContractDefeated || g_PlayBrokenOff)
            RestartProblem();
        int modeBefore = g_ReplayMode;
        g_ReplayMode = REPLAY_STEPPING;
        PlayStoredLineOn();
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
    ViewStopTrickBlink();
    EnableNavButton(NAV_STOP, 0);
    EnableNavButton(NAV_FORWARD, 1);
    EnableNavButton(NAV_PLAY_ON, 1);
    bool begun = g_PassCount >= 3 || g_AuctionRound > 1 || g_AuctionColumn != g_DealerColumn;
    EnableNavButton(NAV_RESTART, begun ? 1 : 0);
    EnableNavButton(NAV_BACK, begun ? 1 : 0);
    g_PlayOnCount = 0;
}

// A problem starts over: the stored line kept and the added play freed, South shown and
// the others face down, and West leads again.
static void RestartProblem()
{
    g_ReplayMode = PhaseSteppingBack(g_ReplayMode, 1);
    ViewStopTrickBlink();
    g_ReplayMode = PhaseSteppingBack(g_ReplayMode, 0);
    g_HandVisibility[SEAT_SOUTH] = VIS_FACE_UP;
    g_HandVisibility[SEAT_WEST] = VIS_FACE_DOWN;
    g_HandVisibility[SEAT_NORTH] = VIS_FACE_DOWN;
    g_HandVisibility[SEAT_EAST] = VIS_FACE_DOWN;
    CloseQuestionBoxHook();
    ResetPlay();
    if (!g_BookOpen)
        SetDealCommandStates();
    g_CurrentPlayer = SEAT_WEST;
    if (TableShown()) {
        g_TurnSeat = SEAT_WEST;
        RedrawTable(0);
        PostComputerPlay();
    } else {
        ComputerPlayCard();
    }
}

static bool AtVeryStart()
{
    return g_Trick == 1 && g_TrickPos == 1 && g_MovieStep < 2 && g_AuctionRound == 1 &&
           g_AuctionColumn == g_DealerColumn;
}

// A bare deal steps back to its very start; a step that takes nothing back ends the walk.
static void RestartBareDeal()
{
    g_StopAutoPlay = 0;
    for (int tries = 0; tries < NAV_STEP_LIMIT && !g_StopAutoPlay && !AtVeryStart(); tries++) {
        int before[] = {g_Trick, g_TrickPos, g_AuctionRound, g_AuctionColumn, g_RecordedCallIndex, g_MovieStep};
        StepBack();
        int after[] = {g_Trick, g_TrickPos, g_AuctionRound, g_AuctionColumn, g_RecordedCallIndex, g_MovieStep};
        if (std::equal(std::begin(before), std::end(before), std::begin(after)))
            break;
    }
    g_StopAutoPlay = 0;
    g_TargetStep = -1;
    UpdateNavButtons();
    RedrawAfterReplay();
}

void RestartDeal()
{
    if (PagedContents(0) || NavigateBookPage(0))
        return;
    CloseBiddingBoxForStep();
    if (g_DocMode == DOC_PROBLEM) {
        RestartProblem();
        return;
    }
    if (IsScript() && IsBareDeal()) {
        RestartBareDeal();
        return;
    }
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

static bool SameNameNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (UpperAscii(*a) != UpperAscii(*b))
            return false;
    return *a == *b;
}

// A problem that a link of the entry's script opened (the entry's own file is another one).
static bool ProblemOfTheEntrysScript()
{
    if (g_BookEntry < 0 || g_BookEntry >= g_BookEntryCount)
        return false;
    const char* slash = std::strrchr(g_DocPath, '\\');
    const char* name = slash ? slash + 1 : g_DocPath;
    return !SameNameNoCase(name, g_BookEntryFile[g_BookEntry]);
}

// Forward and play on of a problem in a book: forward leads on through the entry's script,
// play on plays it to its end while board marks lie ahead of the problem. A problem that is
// an entry of its own has no script to lead on to.
static void UpdateBookProblemButtons()
{
    bool linked = ProblemOfTheEntrysScript();
    EnableNavButton(NAV_FORWARD, linked ? 1 : 0);
    int mark = g_ReturnBoardMark >= 0 ? g_ReturnBoardMark : g_BoardMarkIndex;
    EnableNavButton(NAV_PLAY_ON, linked && g_BoardMarkCount > 0 && mark < g_BoardMarkCount ? 1 : 0);
}

void UpdateNavButtons()
{
    if (g_PlayOnCount != 0 || g_DocMode == DOC_TEXT)
        return;
    if (g_DocMode == DOC_PROBLEM) {
        // Back and restart follow the play; outside a book the deal's command states hold.
        if (g_BookOpen)
            UpdateBookProblemButtons();
        return;
    }
    if (!IsScript())
        return;
    EnableNavButton(NAV_STOP, 0);
    // A bare deal past its first recorded call has begun, whatever its step counter says.
    bool begun = IsBareDeal() && (g_RecordedCallIndex >= 1 || g_PassCount >= 3);
    bool atStart = !begun && g_MovieStep <= 1;
    EnableNavButton(NAV_BACK, atStart ? (g_BookOpen && g_BookEntry > 0 ? 1 : 0) : 1);
    EnableNavButton(NAV_CHAPTER_START, atStart ? 0 : 1);
    // In a book, restart leads somewhere only past the first board's start.
    int mark = g_BoardMarkIndex > BOARD_MARK_LIMIT ? BOARD_MARK_LIMIT : g_BoardMarkIndex;
    bool beyondFirstBoard = g_BoardMarkIndex >= 2 || (mark >= 1 && g_MovieStep > g_BoardMarks[mark] + 1);
    bool restart = !g_BookOpen || (g_BoardMarkCount > 0 && beyondFirstBoard);
    EnableNavButton(NAV_RESTART, atStart ? 0 : restart ? 1 : 0);
    int page = g_CurrentPage >= 1 && g_CurrentPage < LIN_PAGE_COUNT ? g_CurrentPage : 1;
    bool callsLeft = g_RecordedCallIndex < g_RecordedCallCount;
    int nextCard = g_RecordedPlayIndex < 1 ? 1 : g_RecordedPlayIndex;
    bool cardsLeft = nextCard <= g_RecordedPlay[0] && g_Trick <= LAST_TRICK;
    bool auctionOver = g_PassCount >= 3;
    bool match = g_MatchFileLoaded == 1;
    bool ahead = false;
    if (!g_NextStopIsLink && g_BidAlong != 1) {
        bool bareDealLeft = TableShown() && IsBareDeal() &&
                            (cardsLeft || (auctionOver && g_TricksNeeded < 7) || callsLeft);
        ahead = bareDealLeft || g_MovieStep < g_MaxStep[page] || g_ResumeOffset != 0;
    } else if (!g_NextStopIsLink) {
        ahead = (callsLeft && !match) || g_MovieStep < g_MaxStep[page] || (g_ResumeOffset != 0 && !match) ||
                (auctionOver && cardsLeft && !match);
    }
    if (ahead) {
        EnableNavButton(NAV_FORWARD, 1);
        bool lastBoard = !match && g_BoardMarkCount > 0 && g_BoardMarkIndex >= g_BoardMarkCount;
        EnableNavButton(NAV_PLAY_ON, lastBoard ? 0 : 1);
        return;
    }
    // A link is the next stop: forward follows it, in a book before its last entry.
    bool toLink = g_BookOpen && g_NextStopIsLink && g_BookEntry < g_BookEntryCount - 1;
    EnableNavButton(NAV_FORWARD, toLink ? 1 : 0);
    EnableNavButton(NAV_PLAY_ON, 0);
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

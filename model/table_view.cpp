// The table view's entries and the model's calls through them.

#include "model/table_view.h"

#include "model/deal_model.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "model/play_engine.h"

// Passes the model's requests on to whatever shows the table, through function pointers held in
// one shared struct. Each wrapper tests its pointer first, so callers need no check of their own.
// The two wrappers that return a value supply a default for a null entry, and the redraw adds
// conditions of its own.
TableView g_TableView;
plat::Window g_hDealWnd;
plat::Window g_hToolbar;

int TableShown()
{
    return g_TableView.isShown ? g_TableView.isShown() : 0;
}

void ShowCardPlayed(int play)
{
    if (g_TableView.showCardPlayed)
        g_TableView.showCardPlayed(play);
}

void ShowTrickGathered(int mode)
{
    if (g_TableView.showTrickGathered)
        g_TableView.showTrickGathered(mode);
}

void StartTrickPause()
{
    if (g_TableView.startTrickPause)
        g_TableView.startTrickPause();
}

void StopTrickPause(int closeTrick)
{
    if (g_TableView.stopTrickPause)
        g_TableView.stopTrickPause(closeTrick);
}

void PostComputerPlay()
{
    if (g_TableView.postComputerPlay)
        g_TableView.postComputerPlay();
}

void PlayButtonsHook(int enable)
{
    if (g_TableView.playButtons)
        g_TableView.playButtons(enable);
}

void RecordingCutHook()
{
    if (g_TableView.recordingCut)
        g_TableView.recordingCut();
}

void NotePageHook()
{
    if (g_TableView.notePage)
        g_TableView.notePage();
}

void ScoreMatchBoardHook()
{
    if (g_TableView.scoreMatchBoard)
        g_TableView.scoreMatchBoard();
}

void HideBiddingBoxHook()
{
    if (g_TableView.hideBiddingBox)
        g_TableView.hideBiddingBox();
}

void CloseQuestionBoxHook()
{
    if (g_TableView.closeQuestionBox)
        g_TableView.closeQuestionBox();
}

int RoomTricksTakenHook()
{
    // The default is -1 because 0 is a possible number of tricks.
    return g_TableView.roomTricksTaken ? g_TableView.roomTricksTaken() : -1;
}

void AfterPlayResultHook()
{
    if (g_TableView.afterPlayResult)
        g_TableView.afterPlayResult();
}

void NavButtonsHook()
{
    if (g_TableView.navButtons)
        g_TableView.navButtons();
}

void StopPlayOnHook()
{
    if (g_TableView.stopPlayOn)
        g_TableView.stopPlayOn();
}

void RedrawTable(int update)
{
    // A null isShown counts as no table, so a redraw entry set without it is not called.
    if (g_CardPlayBusy == 1 || !TableShown() || !g_TableView.redraw)
        return;
    // A nonzero update such as 5 becomes 1; during a silent replay it becomes 0, which still
    // invalidates but does not repaint at once.
    g_TableView.redraw(update && !IsSilentReplay() ? 1 : 0);
}

// Clears the two window handles only; the entries of g_TableView stay installed.
void ResetTableViewState()
{
    g_hDealWnd = plat::Window{};
    g_hToolbar = plat::Window{};
}

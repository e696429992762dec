// Card moves and the end of the blink. Moves are not drawn yet; everything a move changes
// besides the picture (the dummy turned up after the lead, the result blink after the last
// trick, the blink's count) happens here as it will with the moves.
#include "window/card_animation.h"

#include "lessons/lessons_state.h"
#include "model/deal_model.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "shell/shell_state.h"
#include "window/deal_window.h"
#include "window/table_layout.h"
#include "window/window_state.h"

#include "platform/timer.h"

int g_HighlightSuit = 0;
int g_HighlightRank = 0;
int g_MovingCardX = 0;
int g_MovingCardY = 0;
int g_CardMoveKind = MOVE_NONE;
int g_CardMoveRunning = 0;
int g_CardMoveToTrick = 0;

void AnimateCardPlay(int play)
{
    if (g_CardPictures != 1)
        return;
    if (play == 1 && g_Trick == 1 && g_TrickPos == 2) {
        // The opening lead is down: the dummy shows and is on turn.
        g_CardPlayBusy = 0;
        if (g_Dummy >= 1 && g_Dummy <= 4) {
            g_HandVisibility[g_Dummy] = VIS_FACE_UP;
            g_TurnSeat = g_Dummy;
        }
        InvalidateDealWnd(0);
    }
}

void AnimateTrickGather(int mode)
{
    if (g_CardPictures != 1 && g_DocMode == DOC_PROBLEM && !g_SteppingBack)
        InvalidateDealWnd(g_AnimateCards == 1 ? 1 : 0);
    if (mode == 1 && g_DocMode == DOC_PROBLEM && (g_ContractMade || g_ContractDefeated))
        StartResultBlink();
}

int IsTrickWonByLeftRight(int trick)
{
    if (trick < 1 || trick > 13)
        return 0;
    int winner = g_TrickWinner[trick];
    return winner != ScreenPosToSeat(POS_BOTTOM) && winner != ScreenPosToSeat(POS_TOP) ? 1 : 0;
}

void StartResultBlink()
{
    g_EndState = END_RESULT;
    g_BlinkCount = 1;
    plat::StartTimer(g_hDealWnd, TIMER_BLINK, BLINK_PERIOD_MS);
}

void StopTrickBlink()
{
    if (g_BlinkCount < 1 || g_TrickHold == -1)
        return;
    plat::StopTimer(g_hDealWnd, TIMER_BLINK);
    g_EndState = END_NONE;
    g_BoardMessage[0] = 0;
    int keptSuit = g_SelSuit;
    int keptRank = g_SelRank;
    // Negated, not cleared: closing the trick may start the result blink (count 1), which
    // must survive this call.
    g_BlinkCount = -g_BlinkCount;
    if (g_TrickPos == 5 && !g_SteppingBack)
        AfterCardPlayed();
    if (g_SelRank != RANK_NONE) {
        g_SelSuit = keptSuit;
        g_SelRank = keptRank;
    }
    if (g_BlinkCount < 0)
        g_BlinkCount = 0;
    if (!g_SteppingBack)
        InvalidateDealWnd(g_ReplayMode == REPLAY_STEPPING ? 0 : 1);
}

int SetPlayerToAct(int seat)
{
    int previous = g_TurnSeat;
    g_TurnSeat = seat;
    return previous;
}

// Card moves on the table and the end of the blink. A move is drawn frame by frame into the
// table's off-screen picture: the block under the card is saved, the card drawn, and only
// that block with a margin of one step is copied to the window, so the rest of the table is
// never redrawn during a move. Between frames the move sleeps the speed option's delay and
// stops as soon as a key or a left click waits in the queue, leaving it there for the loop.
#include "window/card_animation.h"

#include "lessons/lessons_state.h"
#include "model/deal_model.h"
#include "model/end_of_play.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "window/card_decks.h"
#include "window/deal_window.h"
#include "window/table_layout.h"
#include "window/table_painter.h"
#include "window/window_state.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/message.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int g_HighlightSuit = 0;
int g_HighlightRank = 0;
int g_MovingCardX = 0;
int g_MovingCardY = 0;
int g_CardMoveKind = MOVE_NONE;
int g_CardMoveRunning = 0;
int g_CardMoveToTrick = 0;

constexpr int CARD_STEP = 3;       // pixels per frame of a card to or from the trick
constexpr int SWEEP_STEP = 4;      // pixels per frame of a trick to or from the pile
constexpr int PILE_STEP = 12;      // pile slots of successive tricks
constexpr int SWEEP_CLIP = 20;     // a sweep is not shown over the score box's band

// The trick a sweep moves, set by AnimateTrickGather for MoveCardPicture.
static int s_SweepTrick = 0;

static bool IsSweep(int kind)
{
    return kind == MOVE_GATHER || kind == MOVE_GATHER_SIDEWAYS || kind == MOVE_UNGATHER ||
           kind == MOVE_UNGATHER_SIDEWAYS;
}

static bool IsSideways(int kind)
{
    return kind == MOVE_GATHER_SIDEWAYS || kind == MOVE_UNGATHER_SIDEWAYS;
}

static void ClearMovingCard()
{
    g_HighlightSuit = 0;
    g_HighlightRank = 0;
}

// The slot of a trick on the pile, as the painter draws the pile.
static plat::Point PileSlot(int trick, int height)
{
    int bottom = IsCompactLayout() ? g_TextPanelTop : TableHeight();
    return {g_AuctionBoxX + PILE_STEP * (trick - 1), bottom - 5 - height};
}

// Where a card of a face-down hand comes from: the middle of its hand.
static plat::Point HandMiddle(int position)
{
    return {GetHandPos(position, HAND_X) + FULL_HAND_WIDTH / 2 - CARD_WIDTH / 2, GetHandPos(position, HAND_Y)};
}

// Brings the off-screen picture up to date with the table as it now is, without showing it.
static void RenderPictureOnly()
{
    RenderTablePicture(g_hDealWnd);
}

// Repaints the table at once: the picture the move draws into is then also what the window
// shows, so the frames leave nothing stale around the card.
static void RepaintNow()
{
    InvalidateDealWnd(0);
    plat::PaintNow(g_hDealWnd);
}

static bool MoveSuppressed(int kind)
{
    if (g_FullTextPage == 1 || g_AnimateCards == 0 || g_CardPictures != 1 || IsSilentReplay() ||
        IsRepositioning() || !plat::IsAlive(g_hDealWnd) || g_PaintFailed == 1)
        return true;
    if (kind == MOVE_PLAY && (g_HighlightSuit == 0 || g_CardMoveRunning == 1))
        return true;
    return false;
}

// Ends a review of an earlier trick: a move changes the table under it.
static void EndTrickReview()
{
    if (g_ReviewTrick < 0)
        return;
    if (plat::CaptureOwner() == g_hDealWnd)
        plat::ReleaseCapture();
    plat::StopTimer(g_hDealWnd, TIMER_TRICK_REVIEW);
    g_ReviewTrick = -1;
    InvalidateDealWnd(0);
}

// The start and end of a move, after the picture under it has been brought up to date.
static bool PlanMove(int kind, int w, int h, plat::Point& from, plat::Point& to)
{
    if (kind == MOVE_PLAY || kind == MOVE_TAKE_BACK) {
        int suit = g_HighlightSuit, rank = g_HighlightRank;
        if (!IsValidCard(suit, rank))
            return false;
        int seat = std::abs(g_CardOwner[suit][rank]);
        int position = SeatToScreenPos(seat);
        if (position < 1)
            return false;
        plat::Point trick = {GetTrickCardPos(position, 0), GetTrickCardPos(position, 1)};
        if (kind == MOVE_TAKE_BACK) {
            RepaintNow();
            from = trick;
            to = {g_MovingCardX, g_MovingCardY};
            return true;
        }
        // The card leaves from where it was last drawn in its hand; the picture under it is
        // the table as it now is, the card out of its hand and not yet in the trick.
        plat::Rect place = g_CardPlaces[suit][rank];
        RepaintNow();
        if (g_HandVisibility[seat] == VIS_FACE_DOWN || plat::IsEmpty(place))
            from = HandMiddle(position);
        else
            from = {place.left, place.top};
        to = trick;
        return true;
    }
    plat::Rect sq = g_TrickSquare;
    plat::Point centre = {(sq.left + sq.right) / 2 - w / 2, (sq.top + sq.bottom) / 2 - h / 2};
    plat::Point pile = PileSlot(s_SweepTrick, h);
    RepaintNow();
    if (kind == MOVE_GATHER || kind == MOVE_GATHER_SIDEWAYS) {
        from = centre;
        to = pile;
    } else {
        from = pile;
        to = centre;
    }
    return true;
}

// The frames of the last move, for the benchmark's frame rate.
static int s_LastMoveFrames = 0;

int LastMoveFrames()
{
    return s_LastMoveFrames;
}

void MoveCardPicture(int kind)
{
    s_LastMoveFrames = 0;
    if (MoveSuppressed(kind)) {
        ClearMovingCard();
        return;
    }
    int w = IsSideways(kind) ? CARD_HEIGHT : CARD_WIDTH;
    int h = IsSideways(kind) ? CARD_WIDTH : CARD_HEIGHT;
    g_CardMoveRunning = 1;
    g_CardMoveKind = kind;
    g_CardMoveToTrick = kind == MOVE_PLAY ? 1 : 0;
    int limit = (g_BigDeal == 1 ? TableHeight() : g_TextPanelTop) - 1;
    if (IsSweep(kind) && (g_TricksNeeded >= 7 || g_DocMode == DOC_PROBLEM || g_DealOnly == 1))
        limit -= SWEEP_CLIP;
    LayoutTrickSquare();
    EndTrickReview();

    plat::Point from, to;
    bool planned = PlanMove(kind, w, h, from, to);
    plat::Bitmap picture = TablePicture();
    bool stopped = false;
    if (planned && picture.id != 0) {
        int step = IsSweep(kind) ? SWEEP_STEP : CARD_STEP;
        double dx = std::fabs(double(from.x - to.x)), dy = std::fabs(double(from.y - to.y));
        double distance = std::sqrt(dx * dx + dy * dy);
        double sx = step, sy = 0;
        if (dy != 0) {
            sy = step * dy / distance;
            sx = dx / dy * sy;
        }
        if (to.x < from.x)
            sx = -sx;
        if (to.y < from.y)
            sy = -sy;

        plat::Dc window = plat::WindowDc(g_hDealWnd);
        plat::UsePalette(window, g_DeckPalette);
        plat::RealizePalette(window);
        plat::Dc table = plat::MemoryDc();
        plat::Bitmap oldTable = plat::Use(table, picture);
        plat::Dc save = plat::MemoryDc();
        plat::Bitmap saved = plat::NewDib(w, h, 32);
        plat::Bitmap oldSave = plat::Use(save, saved);
        double fx = from.x, fy = from.y;
        int x = from.x, y = from.y;
        for (bool first = true, last = false; !last; first = false) {
            ++s_LastMoveFrames;
            if (!first)
                plat::Blit(table, {x, y, x + w, y + h}, save, {0, 0}, plat::Rop::Copy);
            fx += sx;
            fy += sy;
            // Only an axis that moves can pass its end: a straight vertical move runs to it.
            bool pastX = sx != 0 && (sx > 0 ? fx >= to.x : fx <= to.x);
            bool pastY = sy != 0 && (sy > 0 ? fy >= to.y : fy <= to.y);
            if (pastX || pastY || (sx == 0 && sy == 0)) {
                fx = to.x;
                fy = to.y;
                last = true;
            }
            x = int(fx);
            y = int(fy);
            g_MovingCardX = x;
            g_MovingCardY = y;
            plat::Blit(save, {0, 0, w, h}, table, {x, y}, plat::Rop::Copy);
            if (IsSweep(kind))
                DrawCardPicture(table, 0, IsSideways(kind) ? BACK_SIDEWAYS : BACK_UPRIGHT, x, y, CARD_NORMAL);
            else
                DrawCardPicture(table, g_HighlightSuit, g_HighlightRank, x, y, CARD_NORMAL);
            int bottom = std::min(y + h + step, limit);
            if (bottom > y - step)
                plat::Blit(window, {x - step, y - step, x + w + step, bottom}, table, {x - step, y - step},
                           plat::Rop::Copy);
            if (plat::PauseUnlessInput(g_AnimationDelay, plat::INPUT_KEY_DOWN | plat::INPUT_LBUTTON_DOWN)) {
                stopped = true;
                break;
            }
        }
        plat::Use(save, oldSave);
        plat::Delete(saved);
        plat::DeleteDc(save);
        plat::Use(table, oldTable);
        plat::DeleteDc(table);
        plat::ReleaseDc(g_hDealWnd, window);
    }
    g_CardMoveRunning = 0;
    ClearMovingCard();
    g_CardMoveKind = MOVE_NONE;
    g_CardMoveToTrick = 0;
    // The last frame left the card in the picture (and a stopped move left it half way): the
    // next paint draws the table as it now is.
    (void)stopped;
    InvalidateDealWnd(0);
}

void AnimateCardPlay(int play)
{
    if (g_CardPictures != 1)
        return;
    int position = g_TrickPos - play;
    if (g_Trick >= 1 && g_Trick <= 13 && position >= 1 && position <= 4) {
        const TrickRecord& t = g_Tricks[g_Trick][position];
        if (g_HighlightSuit == 0 && IsValidCard(t.suit, t.rank)) {
            g_HighlightSuit = t.suit;
            g_HighlightRank = t.rank;
        }
        if (play == 0 && g_AnimateCards == 1 && g_HighlightSuit != 0 && !MoveSuppressed(MOVE_TAKE_BACK))
            RenderPictureOnly();  // records the card's place in its hand, where it goes back to
        int seat = t.seat;
        int screen = SeatToScreenPos(seat);
        if (screen >= 1 && IsValidCard(g_HighlightSuit, g_HighlightRank)) {
            const plat::Rect& place = g_CardPlaces[g_HighlightSuit][g_HighlightRank];
            plat::Point start = {place.left, place.top};
            if ((seat >= 1 && seat <= 4 && g_HandVisibility[seat] == VIS_FACE_DOWN && g_Trick < 12) ||
                plat::IsEmpty(place))
                start = HandMiddle(screen);
            g_MovingCardX = start.x;
            g_MovingCardY = start.y;
        }
        MoveCardPicture(play == 1 ? MOVE_PLAY : MOVE_TAKE_BACK);
    }
    ClearMovingCard();
    if (play == 1 && g_Trick == 1 && g_TrickPos == 2)
        InvalidateDealWnd(0);  // the dummy, face up since the lead, is laid out in columns
}

void AnimateTrickGather(int mode)
{
    if (g_CardPictures == 1) {
        // The play engine calls the take-back's sweep with the trick already back on the
        // table (position 5), the gather with the next trick begun.
        int trick = mode == 2 && g_TrickPos == TRICK_CLOSED_POS ? g_Trick : g_Trick - 1;
        if (trick >= 1 && trick <= 13) {
            s_SweepTrick = trick;
            int kind = IsTrickWonByLeftRight(trick) == 1 ? MOVE_GATHER_SIDEWAYS : MOVE_GATHER;
            if (mode == 2)
                kind *= 2;
            MoveCardPicture(kind);
            if (mode == 2) {
                LayoutTrickSquare();
                bool quiet = IsSteppingBack() || g_AutoPlay == AUTOPLAY_RUNNING || IsSilentReplay() || g_AnimateCards == 0;
                InvalidateDealWnd(quiet ? 0 : 1);
            }
        }
    } else if (g_DocMode == DOC_PROBLEM && !IsSteppingBack()) {
        InvalidateDealWnd(g_AnimateCards == 1 ? 1 : 0);
    }
}

int IsTrickWonByLeftRight(int trick)
{
    if (trick < 1 || trick > 13)
        return 0;
    int winner = g_TrickWinner[trick];
    return winner != ScreenPosToSeat(POS_BOTTOM) && winner != ScreenPosToSeat(POS_TOP) ? 1 : 0;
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
    if (g_TrickPos == TRICK_CLOSED_POS && !IsSteppingBack())
        AfterCardPlayed();
    if (g_SelRank != RANK_NONE) {
        g_SelSuit = keptSuit;
        g_SelRank = keptRank;
    }
    if (g_BlinkCount < 0)
        g_BlinkCount = 0;
    if (!IsSteppingBack())
        InvalidateDealWnd(g_PointerOnSelCard == 1 || g_ReplayMode == REPLAY_STEPPING ? 0 : 1);
}

void ResetCardAnimationState()
{
    s_LastMoveFrames = 0;
    g_HighlightSuit = 0;
    g_HighlightRank = 0;
    g_MovingCardX = 0;
    g_MovingCardY = 0;
    g_CardMoveKind = MOVE_NONE;
    g_CardMoveRunning = 0;
    g_CardMoveToTrick = 0;
}

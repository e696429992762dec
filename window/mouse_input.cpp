// Mouse input on the deal window. Every clickable element has a hover index and, where it can
// be pressed, a pressed index (-1 none); the painters read them. A click counts only when the
// button goes down and comes up on the same element. The handlers read only the rectangles
// the painters recorded in the last paint, so what is hit is what was drawn.
#include "window/mouse_input.h"

#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "lessons/links.h"
#include "lessons/questions.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "window/auction_display.h"
#include "window/bidding_box.h"
#include "window/card_animation.h"
#include "window/contents_screen.h"
#include "window/deal_window.h"
#include "window/quiz_input.h"
#include "window/table_keyboard.h"
#include "window/table_layout.h"
#include "window/window_state.h"

#include "platform/message.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <algorithm>

int g_ButtonHeld = 0;
int g_ClickPending = 0;
int g_CardPressState = 0;
int g_NoCardPressed = 0;
int g_SeatToggled = 0;
int g_ReviewTrick = -1;
plat::Rect g_ListArrowRects[2];
int g_HoverListArrow = -1;
int g_PressedListArrow = -1;
int g_HoverListEntry = -1;
int g_PressedListEntry = -1;

constexpr int CALL_KEY_ROW = 20;       // g_HoverCall = display row * 20 + display column
constexpr int LINK_SIDE_MARGIN = 5;

// 1 once the pointer was seen outside the table area, until it comes back.
static int s_LeaveLatch = 0;
// The card a press landed on while it was the selection: only that card is played.
static int s_PressedSuit = 0;
static int s_PressedRank = 0;
// The text of the pressed link: a repaint may renumber the links under a press.
static int s_PressedLinkStart = -1;
static int s_PressedLinkEnd = -1;

// ---- conditions ----

static bool InTableArea(int x, int y)
{
    plat::Rect client = plat::ClientRect(g_hDealWnd);
    return x >= 0 && y >= 0 && x < client.right && y < client.bottom - g_ToolbarHeight;
}

// Another window of the program under the point (a child such as the continue button).
static bool OtherWindowAt(plat::Window window, int x, int y)
{
    plat::Window under = plat::WindowAt(plat::ToScreen(window, {x, y}));
    return plat::IsAlive(under) && !(under == window);
}

static bool ContractDecided()
{
    return g_ContractMade == 1 || g_ContractDefeated == 1 || (g_DocMode == DOC_PROBLEM && g_PlayBrokenOff == 1);
}

// The problem is over once the trick that decided it has been gathered.
static bool ProblemOver()
{
    return g_DocMode == DOC_PROBLEM && g_TrickPos == 1 && ContractDecided();
}

static bool UserMayPlay()
{
    if (g_DocMode == DOC_PROBLEM)
        return !ContractDecided();
    if (g_DocMode != DOC_MOVIE || !(g_BidAlong == 1 || g_UserPlaySection == 1))
        return false;
    return GetPlayPhase() >= PHASE_BEFORE_LEAD || (g_ButtonHeld == 1 && g_UserCallLevel > 0);
}

static bool QuizByClick()
{
    return ScriptQuestionWaiting() == 1;
}

static bool SweepRunning()
{
    return g_CardMoveKind == MOVE_GATHER || g_CardMoveKind == MOVE_GATHER_SIDEWAYS ||
           g_CardMoveKind == MOVE_UNGATHER || g_CardMoveKind == MOVE_UNGATHER_SIDEWAYS;
}

static bool SelectionHeldBy(int seat)
{
    return seat >= 1 && seat <= 4 && IsValidCard(g_SelSuit, g_SelRank) && g_CardOwner[g_SelSuit][g_SelRank] == seat;
}

static void TakeCapture(plat::Window window)
{
    if (!(plat::CaptureOwner() == window))
        plat::Capture(window);
}

static void DropCapture(plat::Window window)
{
    if (plat::CaptureOwner() == window)
        plat::ReleaseCapture();
}

// ---- links ----

// A link that wraps onto the next line has its right edge left of its left edge: its first
// piece runs to the panel's right margin in the upper half, its second from the left margin
// in the lower half.
static bool LinkHolds(int index, int x, int y)
{
    if (index < 0 || index > g_LinkCount || index >= TEXT_LINK_MAX)
        return false;
    const TextLink& l = g_TextLinks[index];
    if (l.right >= l.left)
        return x >= l.left && x < l.right && y >= l.top && y < l.bottom;
    int middle = l.top + (l.bottom - l.top) / 2;
    int width = plat::ClientRect(g_hDealWnd).right;
    bool first = x >= l.left && x < width - LINK_SIDE_MARGIN && y >= l.top && y < middle;
    bool second = x >= LINK_SIDE_MARGIN && x < l.right && y >= middle && y < l.bottom;
    return first || second;
}

static int LinkTip(int index)
{
    switch (g_TextLinks[index].kind) {
    case 'B': return LookUpGlossaryWord(index);
    case 'H': case 'W': return TIP_WEB_LINK;
    case 'F': return TIP_MOVIE_LINK;
    default: return TIP_TOPIC_LINK;
    }
}

// The pressed link is still the link it was when pressed.
static bool PressedLinkValid()
{
    if (g_PressedLink < 0 || g_PressedLink > g_LinkCount || g_PressedLink >= TEXT_LINK_MAX)
        return false;
    const TextLink& l = g_TextLinks[g_PressedLink];
    return l.textStart == s_PressedLinkStart && l.textEnd == s_PressedLinkEnd;
}

static bool TrackLinks(plat::Window window, int x, int y)
{
    if (g_HotLink > g_LinkCount)
        g_HotLink = -1;
    if (g_PressedLink >= 0 && !PressedLinkValid())
        g_PressedLink = -1;
    int old = g_HotLink;
    if (g_PressedLink < 0)
        g_HotLink = -1;
    for (int i = 0; i <= g_LinkCount && i < TEXT_LINK_MAX; ++i) {
        if (g_PressedLink >= 0 && i != g_PressedLink)
            continue;
        if (LinkHolds(i, x, y)) {
            g_HotLink = i;
            break;
        }
    }
    if (g_HotLink == old)
        return false;
    if (g_HotLink < 0) {
        g_HotspotGlossaryIndex = -1;
        if (g_PressedLink < 0)
            DropCapture(window);
    } else {
        g_HotspotGlossaryIndex = LinkTip(g_HotLink);
        if (g_HotspotGlossaryIndex >= 0 && g_PressedLink < 0)
            TakeCapture(window);
    }
    InvalidateDealWnd(0);
    return true;
}

// ---- the table view under the pointer ----

static int EarlierTrickAt(int x, int y)
{
    if (g_CardPictures == 1) {
        int last = std::min(g_Trick - 1, 13) - (SweepRunning() ? 1 : 0);
        for (int t = 1; t <= last; ++t)
            if (plat::Contains(g_EarlierTrickRects[t - 1], {x, y}))
                return t - 1;
        return -1;
    }
    // The hand diagrams have no pile: the score box stands for the last finished trick.
    if (g_Trick >= 2 && plat::Contains(g_ScoreBoxRect, {x, y}))
        return std::min(g_Trick, 14) - 2;
    return -1;
}

static void TrackEarlierTrick(plat::Window window, int x, int y)
{
    int review = -1;
    if (g_ButtonHeld != 1 && g_FullTextPage != 1 && g_Trick > 1)
        review = EarlierTrickAt(x, y);
    if (review == g_ReviewTrick)
        return;
    bool before = g_ReviewTrick >= 0;
    g_ReviewTrick = review;
    if (review < 0) {
        plat::StopTimer(window, TIMER_TRICK_REVIEW);
    } else if (g_AnimateCards != 1) {
        g_TrickReviewStep = 4;
    } else {
        g_TrickReviewStep = 1;
        plat::StartTimer(window, TIMER_TRICK_REVIEW, TRICK_REVIEW_PERIOD_MS);
    }
    if (review >= 0)
        TakeCapture(window);
    else if (before)
        DropCapture(window);
    RedrawTable(1);
}

static void TrackExplainedCall(plat::Window window, int x, int y)
{
    int hover = -1;
    if (plat::Contains(g_AuctionBoxRect, {x, y})) {
        for (int round = 1; round <= AUCTION_ROUNDS && hover < 0; ++round) {
            for (int column = 1; column <= 4; ++column) {
                plat::Rect cell;
                if (g_CallNotes[round][column][0] == 0 || !AuctionCallCell(round, column, cell))
                    continue;
                if (!plat::Contains(cell, {x, y}))
                    continue;
                int row = 0, displayColumn = 0;
                AuctionDisplayCell(round, column, row, displayColumn);
                hover = row * CALL_KEY_ROW + displayColumn;
                break;
            }
        }
    }
    if (hover == g_HoverCall)
        return;
    g_HoverCall = hover;
    if (hover >= 0)
        TakeCapture(window);
    else
        DropCapture(window);
    InvalidateDealWnd(0);
}

static void TrackCards(plat::Window window, int x, int y)
{
    if (!UserMayPlay())
        return;
    if (g_ButtonHeld != 1) {
        OnDealWndLButtonDown(window, 0, x, y, plat::MOUSE_HOVER_CALL);
        return;
    }
    if (g_NoCardPressed == 1 || !SelectionHeldBy(g_CurrentPlayer))
        return;
    int on = plat::Contains(g_CardRects[g_SelSuit][g_SelRank], {x, y}) ? 1 : 0;
    if (on != g_PointerOnSelCard) {
        g_PointerOnSelCard = on;
        InvalidateDealWnd(1);
    }
}

static void TrackTable(plat::Window window, int x, int y)
{
    if (g_FullTextPage != 1 && (g_ButtonHeld != 1 || g_PressedAuctionArrow >= 0)) {
        int hover = -1;
        for (int a = 0; a <= 1; ++a)
            if (g_AuctionArrowShown[a] == 1 && plat::Contains(g_AuctionArrowRects[a], {x, y}))
                hover = a;
        if (hover != g_HoverAuctionArrow) {
            g_HoverAuctionArrow = hover;
            InvalidateDealWnd(1);
        }
    }
    if ((g_ButtonHeld != 1 || g_HotspotGlossaryIndex >= 0) && g_ReviewTrick < 0)
        TrackLinks(window, x, y);
    TrackEarlierTrick(window, x, y);
    TrackExplainedCall(window, x, y);
    TrackCards(window, x, y);
}

// ---- the contents screen under the pointer ----

static bool ListArrowActive(int arrow)
{
    return arrow == 0 ? g_ListPage > 0 : g_ListPage < g_ListLastPage;
}

static int ListEntryAt(int x, int y)
{
    int entry = HitTestDealList(x, y);
    if (entry < 0 || entry >= g_BookEntryCount || entry >= BOOK_ENTRY_SLOTS || g_BookEntryTitle[entry][0] == 0)
        return -1;
    return entry;
}

static bool TrackContents(plat::Window window, int x, int y)
{
    bool changed = false;
    if (g_PressedListEntry < 0 && g_ButtonHeld != 1) {
        int hover = -1;
        if (ListArrowActive(1) && plat::Contains(g_ListArrowRects[1], {x, y}) && g_PressedListArrow != 0)
            hover = 1;
        if (ListArrowActive(0) && plat::Contains(g_ListArrowRects[0], {x, y}) && g_PressedListArrow != 1)
            hover = 0;
        if (hover != g_HoverListArrow) {
            bool before = g_HoverListArrow >= 0;
            g_HoverListArrow = hover;
            if (before)
                DropCapture(window);
            if (hover >= 0)
                TakeCapture(window);
            changed = true;
        }
    }
    if (g_PressedListArrow < 0 && g_ButtonHeld != 1) {
        int hover = ListEntryAt(x, y);
        if (g_PressedListEntry >= 0 && hover != g_PressedListEntry)
            hover = -1;
        if (hover != g_HoverListEntry) {
            bool before = g_HoverListEntry >= 0;
            g_HoverListEntry = hover;
            if (before)
                DropCapture(window);
            if (hover >= 0)
                TakeCapture(window);
            changed = true;
        }
    }
    return changed;
}

// The pointer left the table area: nothing is under it any more.
static void ClearHovers(plat::Window window)
{
    g_HoverAuctionArrow = -1;
    if (g_PressedLink < 0 && g_HotLink >= 0) {
        g_HotLink = -1;
        g_HotspotGlossaryIndex = -1;
    }
    if (g_ReviewTrick >= 0) {
        g_ReviewTrick = -1;
        plat::StopTimer(window, TIMER_TRICK_REVIEW);
    }
    g_HoverCall = -1;
    g_HoverListArrow = -1;
    g_HoverListEntry = -1;
    if (g_ScreenMode == SCREEN_TABLE && g_ButtonHeld != 1 && UserMayPlay())
        OnDealWndLButtonDown(window, 0, -1, -1, plat::MOUSE_HOVER_CALL);
    else if (g_ButtonHeld == 1)
        g_PointerOnSelCard = 0;
    InvalidateDealWnd(0);
}

void OnDealWndMouseMove(plat::Window window, int x, int y, unsigned)
{
    if (!plat::IsEnabled(window))
        return;
    if (!InTableArea(x, y) || OtherWindowAt(window, x, y)) {
        if (s_LeaveLatch == 0) {
            s_LeaveLatch = 1;
            ClearHovers(window);
            if (g_ButtonHeld != 1 && g_ClickPending != 1)
                DropCapture(window);
        }
        return;
    }
    TakeCapture(window);
    s_LeaveLatch = 0;
    if (QuizByClick())
        QuizMouseMoveHook(window, x, y);
    if (g_ScreenMode == SCREEN_TABLE && g_BiddingBoxShown == 1)
        TrackBiddingBoxMouse(window, x, y, 0, g_ButtonHeld);
    if (g_ScreenMode == SCREEN_CONTENTS) {
        if (TrackContents(window, x, y))
            InvalidateDealWnd(1);
        return;
    }
    TrackTable(window, x, y);
}

// ---- presses ----

// The repaint of a card that changes its look: the painter redraws the whole view.
static void RepaintCards()
{
    InvalidateDealWnd(1);
}

// Selects the card of the seat on turn under the point, or drops a selection the point
// is not on. A hover call (real false) only selects.
static bool SelectCardAt(plat::Window window, int x, int y, bool real)
{
    bool changed = false;
    int seat = g_CurrentPlayer;
    int firstSuit = 1, lastSuit = 4;
    if (g_TrickPos >= 2 && g_TrickPos <= 4 && g_Trick <= 13 && seat >= 1 && seat <= 4) {
        int led = g_TrickSuitLed[g_Trick];
        if (led >= 1 && led <= 4 && g_SuitLen[seat][led] > 0)
            firstSuit = lastSuit = led;
    }
    for (int suit = firstSuit; suit <= lastSuit; ++suit) {
        for (int rank = 14; rank >= 2; --rank) {
            int owner = g_CardOwner[suit][rank];
            if (owner < 1)
                continue;
            bool on = plat::Contains(g_CardRects[suit][rank], {x, y});
            bool selected = suit == g_SelSuit && rank == g_SelRank;
            if (!on) {
                if (selected) {
                    g_SelRank = RANK_NONE;
                    if (!real)
                        DropCapture(window);
                    changed = true;
                }
                continue;
            }
            if (owner != seat || GetPlayPhase() < PHASE_BEFORE_LEAD || g_HandVisibility[seat] != VIS_FACE_UP)
                continue;
            g_SelSuit = suit;
            g_SelRank = rank;
            if (real)
                g_CardHeldDown = 1;
            const plat::Rect& r = g_CardRects[suit][rank];
            g_MovingCardX = r.left;
            g_MovingCardY = r.top;
            if (selected && real) {
                g_CardPressState = 1;
                g_PointerOnSelCard = 1;
                s_PressedSuit = suit;
                s_PressedRank = rank;
                changed = true;
            } else if (!selected || g_CardPressState == 1) {
                g_CardPressState = 0;
                if (real)
                    DropCapture(window);
                else
                    TakeCapture(window);
                changed = true;
            }
            break;
        }
    }
    return changed;
}

static void PressOnTable(plat::Window window, int x, int y, bool real)
{
    if (real) {
        TakeCapture(window);
        plat::BringToFront(window);
        g_NoCardPressed = 0;
        g_ButtonHeld = 1;
        if (g_BiddingBoxShown == 1)
            TrackBiddingBoxMouse(window, x, y, 1, 1);
    }
    bool changed = false;
    if (g_HighlightSuit != 0 || g_HighlightRank != 0) {
        g_HighlightSuit = 0;
        g_HighlightRank = 0;
        changed = true;
    }
    if (real && g_DocMode == DOC_MOVIE && g_BookOpen != 1 && g_UserPlaySection != 1) {
        for (int position = POS_BOTTOM; position <= POS_RIGHT; ++position) {
            if (!plat::Contains(g_SeatAreaRects[position], {x, y}))
                continue;
            g_SeatToggled = 1;
            ToggleHandShown(ScreenPosToSeat(position));
            return;
        }
    }
    if (!(g_DocMode == DOC_MOVIE && g_BidAlong != 1 && g_UserPlaySection != 1))
        changed = SelectCardAt(window, x, y, real) || changed;
    if (real)
        g_NoCardPressed = g_PointerOnSelCard == 1 ? 0 : 1;
    if (changed)
        RepaintCards();
}

static void PressOnContents(int x, int y)
{
    if (g_HoverListArrow >= 0 && plat::Contains(g_ListArrowRects[g_HoverListArrow], {x, y})) {
        g_PressedListArrow = g_HoverListArrow;
        InvalidateDealWnd(1);
        return;
    }
    int entry = ListEntryAt(x, y);
    if (entry >= 0) {
        g_PressedListEntry = entry;
        InvalidateDealWnd(1);
        return;
    }
    g_ButtonHeld = 1;
}

void OnDealWndLButtonDown(plat::Window window, int, int x, int y, unsigned keys)
{
    bool real = (keys & plat::MOUSE_HOVER_CALL) == 0;
    if (g_ButtonHeld == 1)
        return;
    if (real)
        g_ClickPending = 1;
    g_SeatToggled = 0;
    if (real && g_DealRecordMissing == 1)
        return;
    if (real && QuizByClick())
        QuizMouseDownHook(window, x, y);
    if (real && g_ScreenMode == SCREEN_TABLE && g_HoverAuctionArrow >= 0 &&
        g_AuctionArrowShown[g_HoverAuctionArrow] == 1 &&
        plat::Contains(g_AuctionArrowRects[g_HoverAuctionArrow], {x, y})) {
        g_PressedAuctionArrow = g_HoverAuctionArrow;
        g_ButtonHeld = 1;
        TakeCapture(window);
        InvalidateDealWnd(1);
        return;
    }
    if (real && g_HotLink >= 0 && g_HotspotGlossaryIndex >= TIP_CLICKABLE && LinkHolds(g_HotLink, x, y)) {
        g_PressedLink = g_HotLink;
        s_PressedLinkStart = g_TextLinks[g_HotLink].textStart;
        s_PressedLinkEnd = g_TextLinks[g_HotLink].textEnd;
        InvalidateDealWnd(1);
        return;
    }
    if (g_ScreenMode == SCREEN_TABLE) {
        if (!ProblemOver())
            PressOnTable(window, x, y, real);
        return;
    }
    if (real)
        PressOnContents(x, y);
}

void OnDealWndLButtonDblClk(plat::Window window, int doubleClick, int x, int y, unsigned keys)
{
    if (g_DealRecordMissing == 1)
        return;
    OnDealWndLButtonDown(window, doubleClick, x, y, keys);
    // The second click of a double click never plays the card.
    if (g_CardPressState >= 1)
        g_CardPressState += 1;
}

// ---- releases ----

static void ReleaseLink(plat::Window window, int x, int y)
{
    bool valid = PressedLinkValid();
    bool onLink = valid && LinkHolds(g_PressedLink, x, y);
    int link = g_PressedLink;
    g_PressedLink = -1;
    g_HotspotGlossaryIndex = -1;
    StopTrickBlink();
    InvalidateDealWnd(1);
    DropCapture(window);
    if (onLink) {
        // The follower takes the link's target before it empties the link table.
        int kind = g_TextLinks[link].kind;
        g_HotLink = -1;
        FollowLink(kind, link);
    }
}

static void ReleaseAuctionArrow(plat::Window window, int x, int y)
{
    int arrow = g_PressedAuctionArrow;
    g_PressedAuctionArrow = -1;
    g_ButtonHeld = 0;
    DropCapture(window);
    if (arrow >= 0 && arrow <= 1 && g_AuctionArrowShown[arrow] == 1 && plat::Contains(g_AuctionArrowRects[arrow], {x, y})) {
        int first = g_AuctionFirstRound + (arrow == 0 ? -1 : 1);
        g_AuctionFirstRound = std::max(1, first);
    }
    InvalidateDealWnd(1);
}

// The selected card's rectangle as a release plays it. In the diagram view at the lead to a
// trick, while the pause ran and played cards are hidden, a higher card of the suit the seat
// played to the previous trick left a gap: the card answers over twice its width.
static plat::Rect PlayableCardRect(int seat, bool blinkRan)
{
    plat::Rect r = g_CardRects[g_SelSuit][g_SelRank];
    if (g_CardPictures == 1 || g_TrickPos != 1 || g_Trick < 2 || g_Trick > 13 || !blinkRan || g_ShowPlayedCards == 1)
        return r;
    for (int p = 1; p <= 4; ++p) {
        const TrickRecord& t = g_Tricks[g_Trick - 1][p];
        if (t.seat == seat && t.suit == g_SelSuit && t.rank > g_SelRank)
            r.right += plat::Width(r);
    }
    return r;
}

static void ReleaseOnTable(plat::Window window, int x, int y, bool blinkRan)
{
    DropCapture(window);
    g_ButtonHeld = 0;
    g_PointerOnSelCard = 0;
    if (!ProblemOver()) {
        if (g_BiddingBoxShown == 1)
            BiddingBoxButtonUp(x, y);
        int seat = g_CurrentPlayer;
        // Only the card pressed, still the selection and still held by the seat on turn.
        bool same = g_SelSuit == s_PressedSuit && g_SelRank == s_PressedRank;
        if (g_CardPressState == 1 && same && SelectionHeldBy(seat) && plat::Contains(PlayableCardRect(seat, blinkRan), {x, y})) {
            g_CardPressState = 0;
            g_UserEntry = 1;
            PlaySelectedCard();
        }
    }
    g_HighlightSuit = 0;
    g_HighlightRank = 0;
    g_CardPressState = 0;
    s_PressedSuit = s_PressedRank = 0;
    // The hover state after the play: the card now under the pointer.
    if (InTableArea(x, y))
        OnDealWndMouseMove(window, x, y, 0);
}

void OnDealWndLButtonUp(plat::Window window, int x, int y, unsigned)
{
    g_ClickPending = 0;
    g_CardHeldDown = 0;
    if (!InTableArea(x, y))
        DropCapture(window);
    if (OtherWindowAt(window, x, y))
        x = y = -1;
    if (QuizByClick())
        QuizMouseUpHook(window, x, y);
    if (g_PressedLink >= 0) {
        bool onLink = PressedLinkValid() && LinkHolds(g_PressedLink, x, y);
        ReleaseLink(window, x, y);
        if (onLink)
            return;
    }
    if (g_PressedAuctionArrow >= 0) {
        ReleaseAuctionArrow(window, x, y);
        return;
    }
    bool blinkRan = g_BlinkCount >= 1;
    if (g_SeatToggled != 1) {
        // Any click ends an end-of-trick pause; a press on the selected card keeps its card.
        int keptSuit = g_SelSuit, keptRank = g_SelRank;
        bool onSelected = g_PointerOnSelCard == 1;
        StopTrickBlink();
        if (onSelected) {
            g_SelSuit = keptSuit;
            g_SelRank = keptRank;
        }
    }
    g_SeatToggled = 0;
    if (g_PressedListArrow >= 0) {
        int arrow = g_PressedListArrow;
        DropCapture(window);
        if (plat::Contains(g_ListArrowRects[arrow], {x, y}) && ListArrowActive(arrow))
            g_ListPage += arrow == 0 ? -1 : 1;
        g_HoverListArrow = -1;
        g_PressedListArrow = -1;
        RedrawTable(0);
        return;
    }
    if (g_PressedListEntry >= 0) {
        int pressed = g_PressedListEntry;
        int entry = ListEntryAt(x, y);
        DropCapture(window);
        g_PressedListEntry = -1;
        g_ButtonHeld = 0;
        RedrawTable(0);
        if (entry == pressed) {
            g_BookEntry = entry;
            g_HoverListEntry = -1;
            OpenBookEntry(1);
        }
        return;
    }
    if (g_ButtonHeld == 1) {
        if (g_ScreenMode == SCREEN_TABLE) {
            ReleaseOnTable(window, x, y, blinkRan);
        } else {
            DropCapture(window);
            g_ButtonHeld = 0;
        }
    }
}

void OnDealWndCaptureLost(plat::Window window)
{
    // Another window took the mouse before the release: the press ends as a release
    // outside, so the next click is not swallowed.
    if (g_ButtonHeld != 1 && g_ClickPending != 1 && g_PressedLink < 0)
        return;
    g_ClickPending = 0;
    g_CardHeldDown = 0;
    g_ButtonHeld = 0;
    g_PointerOnSelCard = 0;
    g_CardPressState = 0;
    g_PressedAuctionArrow = -1;
    g_PressedLink = -1;
    g_PressedListArrow = -1;
    g_PressedListEntry = -1;
    g_SeatToggled = 0;
    s_PressedSuit = s_PressedRank = 0;
    InvalidateDealWnd(0);
    (void)window;
}

// ---- the quiz's steps ----

void QuizMouseMoveHook(plat::Window window, int x, int y)
{
    QuizMouseMove(window, x, y);
}

void QuizMouseDownHook(plat::Window window, int x, int y)
{
    QuizMouseDown(window, x, y);
}

void QuizMouseUpHook(plat::Window window, int x, int y)
{
    QuizMouseUp(window, x, y);
}

void ResetMouseState()
{
    g_ButtonHeld = 0;
    g_ClickPending = 0;
    g_CardPressState = 0;
    g_NoCardPressed = 0;
    g_SeatToggled = 0;
    g_ReviewTrick = -1;
    for (plat::Rect& e : g_ListArrowRects)
        e = plat::Rect{};
    g_HoverListArrow = -1;
    g_PressedListArrow = -1;
    g_HoverListEntry = -1;
    g_PressedListEntry = -1;
}

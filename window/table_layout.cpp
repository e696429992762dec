// The table view's geometry. Every function reads the deal, the play and the settings as
// they are now and returns plain coordinates; the auction box is the only state it writes.
#include "window/table_layout.h"

#include "lessons/lessons_state.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "window/window_state.h"

#include <algorithm>

plat::Rect g_AuctionBoxRect;
int g_AuctionRowHeight = 20;
int g_AuctionColWidth = 0;
int g_AuctionVisibleRows = 9;
int g_AuctionRowEnd = 1;
int g_AuctionFirstRound = 1;
int g_AuctionHeaderHeight = 22;

// The auction box's header when the box sits at the top of the window.
constexpr int AUCTION_HEADER_HEIGHT = 22;
constexpr int AUCTION_CENTRE_ROW_HEIGHT = 28;  // 26 * 1.1
constexpr int AUCTION_SIDE_ROW_HEIGHT = 20;
constexpr int AUCTION_CENTRE_VISIBLE_ROWS = 9;
// The centred box grows to at most this many rows before it scrolls.
constexpr int AUCTION_CENTRE_MAX_ROWS = 10;

int GetTableAreaHeight()
{
    return TABLE_AREA_HEIGHT;
}

int TableWidth()
{
    return g_ClientRect.right;
}

int TableHeight()
{
    return g_ClientRect.bottom - g_ToolbarHeight;
}

int GetPlayPhase()
{
    if (g_CardPlayBusy == 1)
        return PHASE_BEFORE_LEAD;
    if (!(g_PassCount >= 3 && g_TricksNeeded >= 7))
        return PHASE_AUCTION;
    if (g_Trick > 1 || g_TrickPos >= 2)
        return PHASE_PLAY;
    return PHASE_BEFORE_LEAD;
}

int IsRedSuit(int suit)
{
    return suit == SUIT_HEARTS || suit == SUIT_DIAMONDS ? 1 : 0;
}

int IsCompactLayout()
{
    return (g_TextPanelOn && g_DocMode != DOC_PROBLEM) || g_BigDeal != 1 ? 1 : 0;
}

// The seat shown at the top; the other three follow clockwise from it.
static int TopSeat()
{
    if (g_PlayerAtBottom == 1 || g_FixedSeats)
        return SEAT_NORTH;
    int phase = GetPlayPhase();
    int top = SEAT_NORTH;
    if (g_PlayerAtBottom == 2 || phase == PHASE_AUCTION)
        top = SEAT_NORTH;
    else if (phase == PHASE_PLAY)
        top = g_Dummy;
    else if (g_TricksNeeded >= 7)
        top = PartnerOf(g_Declarer);
    else if (g_ShownHand != 0)
        top = PartnerOf(g_ShownHand);
    return top >= 1 && top <= 4 ? top : SEAT_NORTH;
}

int SeatToScreenPos(int seat)
{
    if (seat < 1 || seat > 4)
        return -1;
    int steps = (seat - TopSeat() + 4) % 4;  // clockwise from the top seat
    return (steps + 2) % 4 + 1;
}

int ScreenPosToSeat(int position)
{
    if (position < 1 || position > 4)
        return -1;
    int steps = (position + 1) % 4;
    return (TopSeat() - 1 + steps) % 4 + 1;
}

// How many columns the box's columns are turned against the grid's, which runs West, North,
// East, South: the box starts with the seat shown at the left.
static int AuctionColumnShift()
{
    switch (ScreenPosToSeat(POS_LEFT)) {
    case SEAT_SOUTH: return 1;
    case SEAT_EAST: return 2;
    case SEAT_NORTH: return 3;
    default: return 0;
    }
}

void AuctionDisplayCell(int round, int column, int& row, int& displayColumn)
{
    int shift = AuctionColumnShift();
    int dealerColumn = g_Dealer >= 1 && g_Dealer <= 4 ? (g_Dealer + 2) % 4 + 1 : 4;
    // When the dealer's call moves to the next display row, every row moves up by one, so
    // the first display row still holds the dealer's call.
    int rowShift = dealerColumn + shift > 4 ? -1 : 0;
    displayColumn = column + shift;
    row = round + rowShift;
    if (displayColumn > 4) {
        displayColumn -= 4;
        row += 1;
    }
}

// The display row of the last call, the walk bounded by the grid's ten rounds.
static int LastCallRow()
{
    int round = std::clamp(g_LastAuctionRound, 0, AUCTION_ROUNDS);
    if (AuctionColumnShift() == 0)
        return round;
    int last = 4;
    for (int c = 1; c <= 4; ++c) {
        const AuctionCell& cell = g_AuctionGrid[round][c];
        if (cell.level == 0 && cell.strain == 0) {
            last = c - 1;
            break;
        }
    }
    int row = 0, column = 0;
    AuctionDisplayCell(round, last, row, column);
    return row;
}

static int AuctionRowsNeeded()
{
    int rows = LastCallRow();
    if (g_PassCount != 3 && g_HighlightSuit == 0 && g_DocMode != DOC_PROBLEM) {
        int column = 0;
        AuctionDisplayCell(g_AuctionRound, g_AuctionColumn, rows, column);
        if ((2 - g_PassCount) + column > 4)
            rows += 1;
    }
    return rows;
}

void LayoutAuctionBox()
{
    int W = TableWidth();
    int rows = AuctionRowsNeeded();
    g_AuctionRowEnd = rows + 1;
    bool pictures = g_CardPictures == 1;
    bool problem = g_DocMode == DOC_PROBLEM;
    bool moving = g_CardMoveRunning != 0;

    plat::Rect box;
    if (pictures && !moving && GetPlayPhase() < PHASE_PLAY && !problem) {
        box.left = int(W * 0.3 + 9);
        box.right = int(W * 0.7 - 8);
        g_AuctionRowHeight = AUCTION_CENTRE_ROW_HEIGHT;
    } else {
        box.left = g_AuctionBoxX - 1;
        box.right = W;
        g_AuctionRowHeight = AUCTION_SIDE_ROW_HEIGHT;
    }
    g_AuctionColWidth = (box.right - box.left) / 4;
    g_AuctionVisibleRows = AUCTION_CENTRE_VISIBLE_ROWS;

    int height = 0;
    if (pictures && !problem && g_HighlightSuit == 0 && g_Trick + g_TrickPos < 3 && !moving) {
        // Centred in the band above the text panel (or above the toolbar's height twice).
        // The height holds the header row as well, so the last call row lies inside the box.
        int shown = std::max(0, std::min({rows, AUCTION_CENTRE_MAX_ROWS, g_AuctionVisibleRows}));
        height = g_AuctionRowHeight + shown * g_AuctionRowHeight;
        // The walk over the calls stops at the rows the box holds, so no call is drawn
        // below it on the table.
        g_AuctionVisibleRows = shown;
        int band = g_BigDeal != 1 || g_TextPanelOn ? g_TextPanelTop
                                                   : g_ClientRect.bottom - 2 * g_ToolbarHeight;
        box.top = (band - height) / 2;
    } else {
        int extra = 0;
        if (g_BigDeal == 1 && !g_TextPanelOn) {
            g_AuctionVisibleRows = pictures ? 10 : 7;
            extra = pictures ? 0 : 2;
        } else {
            g_AuctionVisibleRows = pictures ? 6 : 5;
        }
        box.top = 0;
        height = AUCTION_HEADER_HEIGHT + std::min(g_AuctionVisibleRows, rows) * g_AuctionRowHeight + extra;
    }
    box.bottom = box.top + height - 1;
    g_AuctionBoxRect = box;

    if (g_AuctionFirstRound > 1 && g_AuctionRowEnd < g_AuctionFirstRound + g_AuctionVisibleRows)
        g_AuctionFirstRound = std::max(1, g_AuctionRowEnd - g_AuctionVisibleRows);
    g_AuctionHeaderHeight = box.top < 1 || box.top == 5 ? AUCTION_HEADER_HEIGHT : g_AuctionRowHeight;
}

static int HandPos(int position, int what, bool pictures);

int GetTrickCardPos(int position, int wantY)
{
    int x = TableWidth() / 2 - 35;
    int y = TableHeight() / 2;
    int d = 4;
    if (IsCompactLayout()) {
        // The bottom hand's top, less a card, a sixth of a card and 5.
        y = HandPos(POS_BOTTOM, HAND_Y, true) - 117;
        d = 6;
    }
    int shiftY = 96 / d;
    switch (position) {
    case POS_BOTTOM: x += 5; y += shiftY; break;
    case POS_LEFT: x -= 23; y += 5; break;
    case POS_TOP: x -= 5; y -= shiftY; break;
    case POS_RIGHT: x += 23; y -= 5; break;
    default: return 0;
    }
    return wantY ? y : x;
}

// Cards the seat shows: the held ones, or the dealt ones while played cards stay in view.
static int ShownCardCount(int seat)
{
    bool dealt = g_ShowAllCards || (g_ShowPlayedCards == 1 && g_HandVisibility[seat] == VIS_FACE_UP);
    int n = 0;
    for (int suit = 1; suit <= 4; ++suit)
        n += dealt ? g_DealtSuitLen[seat][suit] : g_SuitLen[seat][suit];
    return n;
}

// The dummy's columns are drawn at the top, under the name plate, once the lead is down.
static bool DummyColumnsOnTop()
{
    if (GetPlayPhase() != PHASE_PLAY)
        return false;
    if (g_Trick == 1 && g_TrickPos == 2 && g_CardMoveKind == MOVE_PLAY)
        return false;  // the opening lead is still in flight
    return (g_PlayerAtBottom == 0 && !g_FixedSeats) || SeatToScreenPos(g_Dummy) == POS_TOP;
}

static int HandPos(int position, int what, bool pictures)
{
    int seat = ScreenPosToSeat(position);
    if (seat < 1 || what < HAND_X || what > FULL_HAND_WIDTH_OF)
        return 0;
    bool full = what >= FULL_HAND_X;
    int n = full ? 13 : ShownCardCount(seat);
    bool compact = IsCompactLayout();
    int W = TableWidth();
    int H = TableHeight();
    int x = 0, y = 0, width = 0;
    if (pictures) {
        int m = compact ? 0 : 5;
        int bottom = compact ? g_TextPanelTop : H;
        width = HAND_CARD_STEP * (n - 1) + 71;
        switch (position) {
        case POS_LEFT:
            x = (FULL_HAND_WIDTH - width) / 2 + m;
            y = compact ? (g_TextPanelTop - 96) / 2 : H / 2;
            break;
        case POS_RIGHT:
            x = W - FULL_HAND_WIDTH + (FULL_HAND_WIDTH - width) / 2 - m;
            y = compact ? (g_TextPanelTop - 96) / 2 : H / 2;
            break;
        case POS_BOTTOM:
            x = (W - width) / 2;
            y = bottom - 96 - m + 1;
            break;
        default:
            x = (W - width) / 2;
            y = m;
            if (what != FULL_HAND_Y && DummyColumnsOnTop())
                y = NAME_PLATE_HEIGHT + m + (m == 0 ? 1 : 0);
            break;
        }
    } else {
        width = (W - 20) / 3;
        int unit = ((H - 20) * 4 / 10 - (compact ? 30 : 0)) / 5;  // a diagram is 5 rows
        int bottom = compact ? g_TextPanelTop : H;
        switch (position) {
        case POS_LEFT: x = 5; y = (bottom - 5 * unit) / 2; break;
        case POS_RIGHT: x = W - width - 5; y = (bottom - 5 * unit) / 2; break;
        case POS_TOP: x = (W - width) / 2; y = 5; break;
        default: x = (W - width) / 2; y = bottom - 5 * unit - 5; break;
        }
    }
    switch (what % 3) {
    case 0: return x;
    case 1: return y;
    default: return width;
    }
}

int GetHandPos(int position, int what)
{
    return HandPos(position, what, g_CardPictures == 1);
}

void ResetTableLayoutState()
{
    g_AuctionBoxRect = plat::Rect{};
    g_AuctionRowHeight = 20;
    g_AuctionColWidth = 0;
    g_AuctionVisibleRows = 9;
    g_AuctionRowEnd = 1;
    g_AuctionFirstRound = 1;
    g_AuctionHeaderHeight = 22;
}

// The hands on the table. Every card drawn (and the card in flight, which is left out) gets
// its visible rectangle in g_CardRects, every hand its plate in g_PlateRects, so what the
// mouse hits is exactly what was drawn. Script marks are range-checked before they index
// anything: a colour mark or a danger seat out of range draws nothing.
#include "window/hands.h"

#include "lessons/lessons_state.h"
#include "lessons/team_match.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "window/card_decks.h"
#include "window/table_layout.h"
#include "window/table_painter.h"
#include "window/window_state.h"
#include "window/table_colours.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Paints the four hands either as card pictures or as diagrams of letters. DrawHands goes round
// the screen positions, draws each seat's cards and then its plate, and leaves out the cards of a
// dummy that stands in columns; DrawDummyColumns paints those. Both styles take a card's state
// from the sign of g_CardOwner, and picture rows and columns take their suit order from
// OrderHandSuits, which remembers it per seat so that suits stay put during play. Drawing only
// adds rectangles, so ClearHandRects has to run before a repaint or cards no longer shown keep
// their old ones.
plat::Rect g_CardRects[5][15];
// The last place each card was drawn, by suit 1 to 4 and rank 2 to 14. It outlives ClearHandRects,
// so a card that has left its hand still has a place here.
plat::Rect g_CardPlaces[5][15];
// Indexed by screen position, as g_PlateRects is, not by seat.
plat::Rect g_SeatAreaRects[5];
plat::Rect g_PlateRects[5];
// By seat, then slot 1 to 4, holding suit numbers. A zero in slot 1 means that no order is kept
// yet for the seat.
int g_HandSuitOrder[5][5];
// The colour the seat's order last began with; it settles the choice when red and black suits are
// equal in number.
int g_SuitColourStart[5];
int g_SuitCountSeen[5];
int g_DummyColumnsLeft;
int g_DummyColumnX[5];
int g_DummyColumnBottom[5];
int g_DummyBottom;
int g_DummyRight;
int g_CardHeldDown;
int g_PointerOnSelCard;

constexpr int COLOUR_RED = 0;
constexpr int COLOUR_BLACK = 1;
// The visible strip of a card above its plate, and how high a card is drawn (the plate
// covers the rest); a raised card is drawn 5 pixels taller.
constexpr int CARD_STRIP = 74;
constexpr int CARD_DRAWN_HEIGHT = 80;
constexpr int CARD_RAISED_HEIGHT = 85;
// A raised card starts 10 higher and is drawn 5 taller, so it ends at y - 10 + 85 = y + 75, still
// just past the plate's top edge at y + 74.
constexpr int CARD_RAISE = 10;
constexpr int DUMMY_COLUMN_GAP = 3;           // 71 / 20
constexpr int DUMMY_SHIFT = 10;               // the selected dummy card moves left
constexpr int DUMMY_LONG_STEP = 15;           // 96 / 6 - 1
constexpr int DUMMY_SHORT_STEP = 19;          // 96 / 5
constexpr int BIG_DEAL_EXTRA_STEP = 2;
constexpr int PLATE_CORNER = 10;
constexpr int PLATE_TEXT_INSET_PICTURES = 8;
constexpr int PLATE_TEXT_INSET_DIAGRAMS = 5;
constexpr int VUL_PICTURE_ABOVE = 35;
constexpr int VUL_PICTURE_INSET = 5;
constexpr plat::Colour BLACK = plat::Rgb(0, 0, 0);
constexpr plat::Colour RED_SUIT = plat::Rgb(255, 0, 0);
constexpr plat::Colour PLATE_TURN_TEXT = plat::Rgb(248, 233, 189);

// ---- what is shown ----

static bool FaceUp(int seat)
{
    // The range test comes first so that seat 0 or a wrong seat never indexes the array.
    return seat >= 1 && seat <= 4 && g_HandVisibility[seat] != VIS_FACE_DOWN;
}

static bool PlayedCardsShown()
{
    return g_ShowAllCards == 1 || g_ShowPlayedCards == 1;
}

// While a trick is swept in or back out, its cards are drawn in the hands again instead of leaving
// gaps.
static bool SweepRunning()
{
    return g_CardMoveKind == MOVE_GATHER || g_CardMoveKind == MOVE_GATHER_SIDEWAYS ||
           g_CardMoveKind == MOVE_UNGATHER || g_CardMoveKind == MOVE_UNGATHER_SIDEWAYS;
}

// With 5 dealt and 3 still held this gives 5 while played cards are shown and 3 otherwise. A wrong
// seat or suit gives 0.
int ShownSuitLength(int seat, int suit)
{
    if (seat < 1 || seat > 4 || suit < 1 || suit > 4)
        return 0;
    int held = g_SuitLen[seat][suit];
    return PlayedCardsShown() ? std::max(held, g_DealtSuitLen[seat][suit]) : held;
}

// Cards of the suit the dummy was dealt, played or not.
static int DealtToSeat(int seat, int suit)
{
    // g_CardOwner holds the seat while the card is held and minus the seat once it is played, so
    // both signs count as dealt.
    int n = 0;
    for (int rank = 2; rank <= 14; ++rank)
        n += g_CardOwner[suit][rank] == seat || g_CardOwner[suit][rank] == -seat;
    return n;
}

// A face-up hand shows its held cards, and its played ones while played cards are shown.
static bool CardShownFaceUp(int seat, int suit, int rank)
{
    int owner = g_CardOwner[suit][rank];
    return owner == seat || (owner == -seat && PlayedCardsShown());
}

static bool PlayedToCurrentTrick(int seat, int suit, int rank)
{
    if (g_Trick < 1 || g_Trick > 13)
        return false;
    // g_TrickPos is the place of the next card, so at 3 the places 1 and 2 are filled. After the
    // fourth card it may stand at 5, and the limit of 4 keeps the loop inside the trick.
    int last = std::min(g_TrickPos - 1, 4);
    for (int p = 1; p <= last; ++p) {
        const TrickRecord& t = g_Tricks[g_Trick][p];
        if (t.seat == seat && t.suit == suit && t.rank == rank)
            return true;
    }
    return false;
}

static bool UserPlays()
{
    return g_UserPlaySection == 1 || g_BidAlong == 1 || g_DocMode == DOC_PROBLEM;
}

static bool IsSelectedHeld(int seat, int suit, int rank)
{
    // The owner must be the positive seat, so a selection left on a card stops counting once that
    // card has been played.
    return g_SelSuit == suit && g_SelRank == rank && g_CardOwner[suit][rank] == seat;
}

static bool InFlight(int suit, int rank)
{
    return g_HighlightSuit == suit && g_HighlightRank == rank;
}

// A colour mark of the tag cc, as a colour; false for none or a mark out of range.
static bool SuitMarkColour(int seat, int suit, plat::Colour& colour)
{
    // Marks count from 1 and slots from 0: mark 1 takes g_ColourSlots[0]. The caller's colour is
    // untouched when the result is false.
    int mark = g_SuitColourMark[seat][suit];
    if (mark < 1 || mark > COLOUR_SLOTS)
        return false;
    const ColourSlot& c = g_ColourSlots[mark - 1];
    colour = plat::Rgb(c.red, c.green, c.blue);
    return true;
}

static void FillColour(plat::Dc dc, plat::Rect r, plat::Colour colour)
{
    plat::Brush b = plat::NewBrush(colour);
    plat::Fill(dc, r, b);
    plat::Delete(b);
}

// ---- suit order ----

static int ColourOf(int suit)
{
    return IsRedSuit(suit) ? COLOUR_RED : COLOUR_BLACK;
}

// Forgets orders, start colours, suit counts and remembered places together, so the next paint
// orders each hand afresh. Clearing the order alone would let an old start colour decide a tie.
void ClearHandSuitOrder()
{
    for (auto& suit : g_CardPlaces)
        for (plat::Rect& r : suit)
            r = {};
    std::memset(g_HandSuitOrder, 0, sizeof g_HandSuitOrder);
    std::memset(g_SuitColourStart, 0, sizeof g_SuitColourStart);
    std::memset(g_SuitCountSeen, 0, sizeof g_SuitCountSeen);
}

// Fills order[1..4] with the seat's suits, trumps first and then colours alternating where
// possible. Unused slots are 0, and so is the whole array for a wrong seat. The call also updates
// the seat's remembered state, so it is more than a query.
void OrderHandSuits(int seat, int order[5])
{
    for (int i = 0; i <= 4; ++i)
        order[i] = 0;
    if (seat < 1 || seat > 4)
        return;
    // The dummy is judged by its dealt cards, so a suit that runs out keeps its column.
    bool dummy = seat == g_Dummy;
    // A seat that has played with no order kept (its page was reached by a replay, which
    // paints nothing on the way) is ordered by its cards as dealt, as the paints of the
    // steps before would have ordered it while it held 13.
    bool asDealt = dummy || (g_HandSuitOrder[seat][1] == 0 && CardsInHand(seat) < 13);
    bool present[5] = {};
    int red = 0, black = 0, count = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        present[suit] = (asDealt ? DealtToSeat(seat, suit) : ShownSuitLength(seat, suit)) > 0;
        if (!present[suit])
            continue;
        ++count;
        (IsRedSuit(suit) ? red : black) += 1;
    }
    // The colour with more suits begins, as only that lets three suits alternate: with two black
    // and one red, black, red, black.
    int start = red > black ? COLOUR_RED : COLOUR_BLACK;
    // On a tie the last start colour stays, unless a suit has gone and it was the first one.
    // Spades, hearts, clubs without the spades leaves one of each colour; the start turns from
    // black to red, so hearts, now in front, would still come before clubs.
    if (red == black) {
        start = g_SuitColourStart[seat];
        int first = g_HandSuitOrder[seat][1];
        if (count < g_SuitCountSeen[seat] && first >= 1 && first <= 4 && !present[first])
            start = 1 - start;
    }
    g_SuitColourStart[seat] = start;
    g_SuitCountSeen[seat] = count;

    bool used[5] = {};
    int slot = 1;
    // Set to the opposite colour so that the first pick below takes the start colour.
    int previous = 1 - start;
    // The range test keeps a no-trump or unset strain from indexing present. A trump suit ignores
    // the start colour, and the next pick looks for the other colour.
    if (g_Strain >= SUIT_SPADES && g_Strain <= SUIT_CLUBS && present[g_Strain]) {
        order[slot++] = g_Strain;
        used[g_Strain] = true;
        previous = ColourOf(g_Strain);
    }
    // The first search takes the lowest unused suit of the other colour, the second any unused
    // one. With hearts as trumps beside spades and clubs: hearts, spades, then clubs, as no red
    // suit is left. One of them always finds a suit while slot <= count.
    while (slot <= count) {
        int pick = 0;
        for (int suit = 1; suit <= 4 && pick == 0; ++suit)
            if (present[suit] && !used[suit] && ColourOf(suit) != previous)
                pick = suit;
        for (int suit = 1; suit <= 4 && pick == 0; ++suit)
            if (present[suit] && !used[suit])
                pick = suit;
        used[pick] = true;
        order[slot++] = pick;
        previous = ColourOf(pick);
    }
    // A full hand, a seat without a kept order, or a dummy with all cards shown stores the new
    // order; in all other cases the stored one replaces it. A stored order can still name a suit
    // that has run out, so callers must cope with a suit without cards.
    bool fresh = CardsInHand(seat) == 13 || g_HandSuitOrder[seat][1] == 0 || (dummy && g_ShowAllCards == 1);
    if (fresh) {
        for (int i = 1; i <= 4; ++i)
            g_HandSuitOrder[seat][i] = order[i];
    } else {
        for (int i = 1; i <= 4; ++i)
            order[i] = g_HandSuitOrder[seat][i];
    }
}

// ---- card pictures ----

// A card's look: dimmed when played, highlighted when marked or held down, else normal.
static int CardLook(int seat, int suit, int rank, bool selected)
{
    // Comes before the highlights, so a played card is dimmed even when it is marked, unless all
    // cards are shown.
    if (g_CardOwner[suit][rank] < 0 && g_ShowAllCards != 1)
        return CARD_DIMMED;
    if (g_CardHighlight[suit][rank] == 1 || g_SuitHighlight[seat][suit] == 1 ||
        (selected && g_CardHeldDown == 1 && g_PointerOnSelCard == 1))
        return CARD_HIGHLIGHTED;
    return CARD_NORMAL;
}

// Used by both DrawHands and DrawDummyColumns, so that the dummy's cards are painted by exactly
// one of them.
int DummyInColumns()
{
    if (g_CardPictures != 1 || GetPlayPhase() != PHASE_PLAY || g_CardPlayBusy == 1)
        return 0;
    // The opening lead is still on its way to the table, and the dummy goes down only after it.
    if (g_Trick == 1 && g_TrickPos == 2 && g_CardMoveKind == MOVE_PLAY)
        return 0;
    if (g_Dummy < 1 || g_Dummy > 4)
        return 0;
    // A dummy at any other side of the screen is drawn as an ordinary row.
    return SeatToScreenPos(g_Dummy) == POS_TOP ? 1 : 0;
}

// The dummy's slots, with the long suits moved outwards in the compact layout.
static void DummyColumnOrder(int order[5])
{
    // Works on the caller's copy, so the swaps below do not reach the order kept in
    // g_HandSuitOrder.
    OrderHandSuits(g_Dummy, order);
    if (!IsCompactLayout())
        return;
    auto len = [](int suit) { return suit >= 1 && suit <= 4 ? DealtToSeat(g_Dummy, suit) : 0; };
    bool trumpFirst = order[1] != 0 && order[1] == g_Strain && g_Strain >= 1;
    // Long means five cards or more as dealt. Slot lengths 3, 5, 4, 1 become 3, 1, 4, 5: the long
    // suit goes to the right edge.
    if (len(order[2]) > 4)
        std::swap(order[2], order[4]);
    // With two long suits both edges are used: 2, 5, 5, 1 is first turned into 2, 1, 5, 5 and then
    // into 5, 1, 2, 5. If slot 1 holds trumps it keeps its place, and the second long suit stays
    // in slot 3.
    if (len(order[3]) > 4 && (!trumpFirst || len(order[4]) < 5)) {
        if (len(order[4]) > 4 && !trumpFirst)
            std::swap(order[3], order[1]);
        else
            std::swap(order[3], order[4]);
    }
}

// A card of a face-up row or a dummy column as it is drawn.
struct RowCard {
    int suit = 0, rank = 0, look = CARD_NORMAL;
    CardCover at;                // where it is drawn and how many rows
    bool drawn = false;          // not in flight
    bool marked = false;         // its suit's mark is filled into markRect
    plat::Rect markRect;
    plat::Colour mark;
};

// Each card but the last is drawn as far as the next one leaves it in sight.
static void DrawRowCards(plat::Dc dc, const RowCard* cards, int count)
{
    // Picture and mark are painted card by card, so the next card covers the part of a mark that
    // lies beneath it.
    for (int i = 0; i < count; ++i) {
        const RowCard& c = cards[i];
        // If the next card is in flight nothing covers this one, and it is drawn whole.
        const CardCover* next = i + 1 < count && cards[i + 1].drawn ? &cards[i + 1].at : nullptr;
        if (c.drawn)
            DrawCardPictureCovered(dc, c.suit, c.rank, c.at.x, c.at.y, c.at.height, c.look, next);
        if (c.marked)
            FillColour(dc, c.markRect, c.mark);
    }
}

static void DrawDummyColumn(plat::Dc dc, int suit, int x, int top)
{
    int dummy = g_Dummy;
    bool shownPlayed = PlayedCardsShown();
    bool compact = IsCompactLayout();
    // Cards lie 19 pixels apart, or 15 in a column of more than four; in a big deal 21 or 17.
    // While played cards are shown, only the compact layout uses the closer step.
    int step = DUMMY_SHORT_STEP;
    if ((!shownPlayed && g_SuitLen[dummy][suit] > 4) || (shownPlayed && compact && DealtToSeat(dummy, suit) > 4))
        step = DUMMY_LONG_STEP;
    if (g_BigDeal == 1)
        step += BIG_DEAL_EXTRA_STEP;
    plat::Colour mark;
    bool marked = SuitMarkColour(dummy, suit, mark);
    int y = top;
    plat::Rect* previous = nullptr;
    int bottom = top;
    RowCard column[13];
    int count = 0;
    for (int rank = 14; rank >= 2; --rank) {
        if (!CardShownFaceUp(dummy, suit, rank))
            continue;
        // A card lying in the current trick takes up its step but gets neither picture nor
        // rectangle, so the cards below it do not move up.
        bool gap = shownPlayed && !SweepRunning() && PlayedToCurrentTrick(dummy, suit, rank);
        bool selected = IsSelectedHeld(dummy, suit, rank) && UserPlays();
        int cx = selected ? x - DUMMY_SHIFT : x;
        plat::Rect r = {cx, y, cx + CARD_WIDTH, y + CARD_HEIGHT};
        if (!gap && count < 13) {
            // The card above ends where this one begins, so rectangles in a column never overlap;
            // the last card keeps its full height.
            if (previous)
                previous->bottom = y;
            g_CardRects[suit][rank] = r;
            previous = &g_CardRects[suit][rank];
            RowCard& c = column[count++];
            c.suit = suit;
            c.rank = rank;
            c.look = CardLook(dummy, suit, rank, selected);
            c.at = {cx, y, CARD_HEIGHT};
            c.drawn = !InFlight(suit, rank);
            // Only cards still held carry the suit's mark, even when the played ones are shown
            // beside them.
            c.marked = marked && g_CardOwner[suit][rank] == dummy;
            c.markRect = {cx + 47, y, cx + CARD_WIDTH, y + CARD_HEIGHT};
            c.mark = mark;
            bottom = y + CARD_HEIGHT;
        }
        y += step;
    }
    DrawRowCards(dc, column, count);
    g_DummyColumnBottom[suit] = bottom;
    // Only ever grows here; DrawDummyColumns sets it back to the top before the first column.
    g_DummyBottom = std::max(g_DummyBottom, bottom);
}

void DrawDummyColumns(plat::Dc dc)
{
    if (!DummyInColumns())
        return;
    int order[5];
    DummyColumnOrder(order);
    int k = 0;
    // Counts suits as dealt, so the columns do not shift when a suit runs out.
    for (int suit = 1; suit <= 4; ++suit)
        k += DealtToSeat(g_Dummy, suit) > 0;
    int W = TableWidth();
    // Centres the columns and the gaps between them: a table 800 wide with four cards of 71 gives
    // (800 - 284 - 9) / 2 = 253.
    int x = (W - k * CARD_WIDTH - (k - 1) * DUMMY_COLUMN_GAP) / 2;
    int top = GetHandPos(POS_TOP, HAND_Y) - 1;
    g_DummyColumnsLeft = x;
    g_DummyBottom = top;
    for (int slot = 1; slot <= 4; ++slot) {
        int suit = order[slot];
        if (suit < 1 || suit > 4)
            continue;
        g_DummyColumnX[suit] = x;
        // A suit that has been played out keeps its space and its x, with a bottom equal to the
        // top. g_DummyRight is not moved, so it stays at the right edge of the last column that
        // has cards.
        if (g_SuitLen[g_Dummy][suit] == 0 && !PlayedCardsShown()) {
            g_DummyColumnBottom[suit] = top;
            x += DUMMY_COLUMN_GAP + CARD_WIDTH;
            continue;
        }
        DrawDummyColumn(dc, suit, x, top);
        g_DummyRight = x + CARD_WIDTH;
        x += CARD_WIDTH + DUMMY_COLUMN_GAP;
    }
}

static void DrawFaceUpRow(plat::Dc dc, int position, int seat)
{
    int order[5];
    OrderHandSuits(seat, order);
    int x = GetHandPos(position, HAND_X);
    int y = GetHandPos(position, HAND_Y);
    bool shownPlayed = PlayedCardsShown();
    // A selected card is raised only when the user plays and three passes have ended the auction.
    bool raiseAllowed = UserPlays() && g_PassCount == 3;
    plat::Rect* previous = nullptr;
    RowCard row[52];
    int count = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        int suit = order[slot];
        if (suit < 1 || suit > 4)
            continue;
        plat::Colour mark;
        bool marked = SuitMarkColour(seat, suit, mark);
        for (int rank = 14; rank >= 2; --rank) {
            if (!CardShownFaceUp(seat, suit, rank))
                continue;
            // The gap keeps the other cards in place while this one lies in the trick.
            if (shownPlayed && !SweepRunning() && PlayedToCurrentTrick(seat, suit, rank)) {
                x += HAND_CARD_STEP;
                continue;
            }
            bool selected = IsSelectedHeld(seat, suit, rank) && raiseAllowed;
            int top = selected ? y - CARD_RAISE : y;
            // Cuts the card before to its visible strip; after a gap that strip is two steps wide.
            // The last card of the row keeps its full width.
            if (previous)
                previous->right = x;
            // The bottom is measured from y and not from top, so the rectangle of a raised card
            // also stops where the name plate begins.
            g_CardRects[suit][rank] = {x, top, x + CARD_WIDTH, y + CARD_STRIP};
            previous = &g_CardRects[suit][rank];
            RowCard& c = row[count++];
            c.suit = suit;
            c.rank = rank;
            c.look = CardLook(seat, suit, rank, selected);
            c.at = {x, top, selected ? CARD_RAISED_HEIGHT : CARD_DRAWN_HEIGHT};
            c.drawn = !InFlight(suit, rank);
            c.marked = c.drawn && marked && g_CardOwner[suit][rank] == seat;
            // The lower part of this bar is hidden later, as DrawHands paints the plate after the
            // row.
            c.markRect = {x, top + 57, x + CARD_WIDTH, top + CARD_HEIGHT};
            c.mark = mark;
            x += HAND_CARD_STEP;
        }
    }
    DrawRowCards(dc, row, count);
}

static void DrawFaceDownRow(plat::Dc dc, int position, int seat)
{
    // The backs write nothing to g_CardRects, so a face-down hand offers no card to the mouse.
    int x = GetHandPos(position, HAND_X);
    int y = GetHandPos(position, HAND_Y);
    int n = 0;
    for (int suit = 1; suit <= 4; ++suit)
        n += g_ShowAllCards == 1 ? std::max(g_SuitLen[seat][suit], g_DealtSuitLen[seat][suit]) : g_SuitLen[seat][suit];
    // The card on its way to the trick leaves a gap in the middle of the backs.
    int gap = -1;
    // Suit and rank are tested before they index g_CardOwner. The absolute value finds the card
    // whether or not it already counts as played. With 12 cards in hand the gap is at index 6.
    if (g_CardMoveKind == MOVE_PLAY && g_HighlightSuit >= 1 && g_HighlightSuit <= 4 && g_HighlightRank >= 2 &&
        g_HighlightRank <= 14 && std::abs(g_CardOwner[g_HighlightSuit][g_HighlightRank]) == seat)
        gap = CardsInHand(seat) / 2;
    for (int i = 0; i < n; ++i, x += HAND_CARD_STEP) {
        if (i == gap)
            continue;
        CardCover next = {x + HAND_CARD_STEP, y, CARD_DRAWN_HEIGHT};
        // The last back and the one before the gap have no neighbour over them and are drawn
        // whole.
        bool covered = i + 1 < n && i + 1 != gap;
        DrawCardPictureCovered(dc, 0, BACK_UPRIGHT, x, y, CARD_DRAWN_HEIGHT, CARD_NORMAL, covered ? &next : nullptr);
    }
}

// ---- name plates ----

static bool ComputerPlayerName(const char* name)
{
    // The tests stop at the first character that does not fit, so an empty or short name is never
    // read past its end.
    return name[0] == '~' && name[1] == '~' && (name[2] == 'R' || name[2] == 'r' || name[2] == 'M' || name[2] == 'm');
}

static void PlateText(int seat, char* out, int size)
{
    const char* seatName = g_SeatName[seat];
    // Written first, so each early return below leaves the plain seat name as the text.
    std::snprintf(out, size, "%s", seatName);
    if (!g_MatchFileLoaded && !g_PlayerNamesGiven)
        return;
    int room = g_Room == ROOM_CLOSED ? 1 : 0;
    // The names a pw tag gave for the board shown come before the match's players.
    int b = g_MatchFileLoaded ? MatchBoardIndex(g_Board) : -1;
    // A name given for this board and room wins over the room's general one. An index below 0,
    // with no match file or no such board, goes straight to the general name.
    const char* player = b >= 0 && g_BoardPlayerName[room][b][seat][0] != 0 ? g_BoardPlayerName[room][b][seat]
                                                                           : g_PlayerName[room][seat];
    // An empty name, or one equal to the seat's, would only repeat the seat name.
    if (player[0] == 0 || std::strcmp(player, seatName) == 0)
        return;
    if (ComputerPlayerName(player))
        std::snprintf(out, size, "%s: VEX", seatName);
    else if (g_CardPictures == 1)
        std::snprintf(out, size, "%s: %s", seatName, player);
    else
        std::snprintf(out, size, "%s", player);
}

static void DrawPlate(plat::Dc dc, int position, int seat, plat::Rect plate)
{
    bool pictures = g_CardPictures == 1;
    // The plate as passed in is recorded; the one-pixel changes to drawn below affect only the
    // painting.
    g_SeatAreaRects[position] = plate;
    g_PlateRects[position] = plate;
    plat::Brush brush = TableBrush(seat == g_TurnSeat ? COLOR_WHOSE_TURN : COLOR_NAMES);
    plat::Rect drawn = plate;
    if (pictures)
        drawn.top -= 1;
    if (g_FlatStyle == 1 && pictures) {
        // In flat style each seat loses one pixel on a different edge of its plate.
        switch (seat) {
        case SEAT_SOUTH: drawn.bottom -= 1; break;
        case SEAT_NORTH: drawn.top += 1; break;
        case SEAT_WEST: drawn.left += 1; break;
        default: drawn.right -= 1; break;
        }
        plat::Fill(dc, drawn, brush);
    } else {
        plat::Brush old = plat::Use(dc, brush);
        plat::Pen oldPen = plat::Use(dc, plat::StockPen(plat::StockPenId::Black));
        plat::DrawRoundRect(dc, drawn, PLATE_CORNER, PLATE_CORNER);
        // The earlier brush and pen go back so that later painting on this context is not done
        // with the plate's.
        plat::Use(dc, old);
        plat::Use(dc, oldPen);
    }
    // In a book whose script made its title fonts, the seat on turn reads light on its plate.
    plat::Colour colour = BLACK;
    if (g_BookOpen == 1 && g_TitleLine.fontA.id != 0) {
        BookTextColour(colour);
        if (seat == g_TurnSeat)
            colour = PLATE_TURN_TEXT;
    }
    char text[120];
    PlateText(seat, text, sizeof text);
    plat::Font oldFont = plat::Use(dc, pictures ? g_DealFont18 : g_DealFont26);
    plat::Colour oldColour = plat::SetTextColour(dc, colour);
    plat::Rect box = plate;
    box.left += pictures ? PLATE_TEXT_INSET_PICTURES : PLATE_TEXT_INSET_DIAGRAMS;
    // The no-prefix flag keeps an ampersand in a player's name from being taken as an underline
    // mark.
    plat::TextInBox(dc, text, box, plat::TEXT_LEFT | plat::TEXT_VCENTRE | plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
    plat::Use(dc, oldFont);
    plat::SetTextColour(dc, oldColour);
}

static plat::Rect PicturePlate(int position, bool dummyColumns)
{
    // Measured for a full hand of 13, so the plate keeps its width and place while the cards are
    // played. Above dummy columns it stands at the top of the hand; otherwise it starts below the
    // 74 visible pixels of the cards.
    int x13 = GetHandPos(position, FULL_HAND_X);
    int y13 = GetHandPos(position, FULL_HAND_Y);
    int w13 = GetHandPos(position, FULL_HAND_WIDTH_OF);
    if (dummyColumns)
        return {x13, y13, x13 + w13, y13 + NAME_PLATE_HEIGHT};
    return {x13, y13 + CARD_STRIP, x13 + w13, y13 + CARD_HEIGHT};
}

// ---- the vulnerability pictures of the tag do ----

static int VulVariant()
{
    // An index into g_DangerPicture and g_SafePicture. Index 0 serves the other languages and is
    // also the fallback where a language has no picture.
    switch (g_Language) {
    case LANG_DUTCH: return 1;
    case LANG_SWEDISH: return 3;
    case LANG_GERMAN: return 4;
    case LANG_ITALIAN: return 5;
    default: return 0;
    }
}

// Needs the plates of this paint in g_PlateRects, so DrawHands calls it after its loop over the
// positions.
static void DrawVulnerabilityPictures(plat::Dc dc)
{
    int danger = g_DangerSeat;
    if (danger != SEAT_WEST && danger != SEAT_EAST && danger != SEAT_NORTH)
        return;  // 3 (the North code) stands for both
    plat::Dc source = plat::MemoryDc();
    for (int seat : {SEAT_WEST, SEAT_EAST}) {
        int position = SeatToScreenPos(seat);
        if (position < 1)
            continue;
        bool inDanger = danger == 3 || danger == seat;
        plat::Bitmap picture = inDanger ? g_DangerPicture[VulVariant()] : g_SafePicture[VulVariant()];
        if (picture.id == 0)
            picture = inDanger ? g_DangerPicture[0] : g_SafePicture[0];
        plat::BitmapInfo info = plat::Info(picture);
        // Without a usable picture even at index 0, this seat gets none.
        if (info.width <= 0)
            continue;
        int y = g_PlateRects[position].top - VUL_PICTURE_ABOVE - (g_CardPictures == 1 ? CARD_STRIP : 0);
        int left = GetHandPos(position, FULL_HAND_X);
        int right = left + GetHandPos(position, FULL_HAND_WIDTH_OF);
        if (g_CardPictures != 1) {
            left = g_PlateRects[position].left;
            right = g_PlateRects[position].right;
        }
        // At the left position the picture is set in from the left edge; at any other it ends 5
        // pixels before the right edge.
        int x = position == POS_LEFT ? left + VUL_PICTURE_INSET : right - VUL_PICTURE_INSET - info.width;
        plat::Bitmap old = plat::Use(source, picture);
        plat::Blit(dc, {x, y, x + info.width, y + info.height}, source, {0, 0}, plat::Rop::Copy);
        // Takes the picture out of the memory context before the context is deleted or the next
        // picture goes in.
        plat::Use(source, old);
    }
    plat::DeleteDc(source);
}

// ---- hand diagrams ----

// The letters of a diagram row: the compact layout's rows are lower than the cell of the
// 36-pixel letters, which would run the clubs row over the bottom of the box.
static plat::Font DiagramLetterFont()
{
    return IsCompactLayout() ? g_DealFont28 : g_DealFont36;
}

int DiagramRowUnit()
{
    // A diagram is five units high, one for the plate and four for the suits. A table 620 high
    // gives 600 x 4 / 10 = 240 and so 48 a unit; in the compact layout 240 - 30 = 210 gives 42.
    return ((TableHeight() - 20) * 4 / 10 - (IsCompactLayout() ? 30 : 0)) / 5;
}

// The rank as a diagram shows it: "10" for the ten, "kn" for the Swedish jack.
static void RankText(int rank, char out[4])
{
    // Two letters and the ending zero fit in the four bytes. The rank must be a valid index of
    // g_RankLetters.
    if (rank == 10)
        std::snprintf(out, 4, "10");
    else if (rank == RANK_JACK && g_Language == LANG_SWEDISH)
        std::snprintf(out, 4, "kn");
    else
        std::snprintf(out, 4, "%c", g_RankLetters[rank]);
}

// The null pen leaves the box without an outline. The brush stays the caller's to delete.
static void RoundBox(plat::Dc dc, plat::Rect r, plat::Brush brush, int corner)
{
    plat::Brush old = plat::Use(dc, brush);
    plat::Pen oldPen = plat::Use(dc, plat::StockPen(plat::StockPenId::Null));
    plat::DrawRoundRect(dc, r, corner, corner);
    plat::Use(dc, old);
    plat::Use(dc, oldPen);
}

// A face-down seat's card in the current trick, large in the middle of its diagram.
static void DrawDiagramTrickCard(plat::Dc dc, plat::Rect box, int seat, int u)
{
    int suit = 0, rank = 0;
    // Looks only at places already filled in the trick; a seat that has not played yet leaves suit
    // and rank at 0, and nothing is drawn.
    for (int p = 1; p <= std::min(g_TrickPos - 1, 4); ++p)
        if (g_Trick >= 1 && g_Trick <= 13 && g_Tricks[g_Trick][p].seat == seat) {
            suit = g_Tricks[g_Trick][p].suit;
            rank = g_Tricks[g_Trick][p].rank;
        }
    if (!IsValidCard(suit, rank))
        return;
    char text[4];
    RankText(rank, text);
    plat::Use(dc, g_SymbolFont69);
    plat::Size glyph = plat::TextSize(dc, g_SuitGlyph[suit]);
    plat::Use(dc, g_DealFont50);
    plat::Size letters = plat::TextSize(dc, text);
    // A fifth is added as margin: a glyph of 40 and letters of 30 give a box of 84, with 7 free on
    // each side.
    int width = (glyph.width + letters.width) * 6 / 5;
    int mid = (box.left + box.right) / 2;
    // Covers units 2 and 3 of the five, below the plate.
    plat::Rect card = {mid - width / 2, box.top + 2 * u, mid - width / 2 + width, box.top + 4 * u};
    RoundBox(dc, card, TableBrush(COLOR_CURRENT_TRICK), PLATE_CORNER);
    int x = mid - (glyph.width + letters.width) / 2;
    plat::Rect glyphBox = {x, card.top - 1 - u / 2, x + glyph.width, card.bottom};
    plat::Use(dc, g_SymbolFont69);
    plat::SetTextColour(dc, IsRedSuit(suit) ? RED_SUIT : BLACK);
    plat::TextInBox(dc, g_SuitGlyph[suit], glyphBox, plat::TEXT_LEFT | plat::TEXT_VCENTRE | plat::TEXT_SINGLE_LINE);
    plat::Rect rankBox = {x + glyph.width, card.top, x + glyph.width + letters.width, card.bottom};
    plat::Use(dc, g_DealFont50);
    plat::SetTextColour(dc, BLACK);
    plat::TextInBox(dc, text, rankBox, plat::TEXT_LEFT | plat::TEXT_VCENTRE | plat::TEXT_SINGLE_LINE);
}

static void DrawDiagramRow(plat::Dc dc, plat::Rect box, int seat, int suit, int u)
{
    bool compact = IsCompactLayout();
    // Row 0 belongs to the plate, so suit 1 starts one unit down.
    int rowTop = box.top + suit * u;
    // The letters' extent first: a marked row's bar runs under them.
    plat::Use(dc, g_SymbolFont46);
    // Three blanks in the symbol font give every row the same glyph width, whatever the suit, so
    // the letters line up.
    int glyphCell = plat::TextSize(dc, "   ").width;
    int x0 = box.left + 3 + (compact ? 3 : 0);
    int lettersLeft = x0 + glyphCell;
    plat::Use(dc, DiagramLetterFont());
    int end = lettersLeft;
    char text[4];
    for (int rank = 14; rank >= 2; --rank) {
        // A card in the current trick keeps its letter even when played cards are hidden. The same
        // test stands in the drawing loop below; if the two differed, the bar would not fit the
        // letters.
        bool inTrick = PlayedToCurrentTrick(seat, suit, rank);
        if (!CardShownFaceUp(seat, suit, rank) && !inTrick)
            continue;
        RankText(rank, text);
        // Allows 3 pixels a letter where the drawing below moves on by 1, so the bar runs past the
        // last letter: by 10 pixels after five letters.
        end += plat::TextSize(dc, text).width + 3;
    }
    plat::Colour mark;
    bool marked = SuitMarkColour(seat, suit, mark);
    if (marked || g_SuitHighlight[seat][suit] == 1) {
        plat::Brush bar = marked ? plat::NewBrush(mark) : TableBrush(COLOR_AUCTION);
        RoundBox(dc, {box.left, rowTop - 1, end, rowTop + u}, bar, PLATE_CORNER);
        // Only the brush made here for the mark is deleted; the one from TableBrush is not this
        // method's to free.
        if (marked)
            plat::Delete(bar);
    }
    // The glyph, with the box of a suit chosen without a rank behind it.
    plat::Rect glyphRect = {x0, rowTop - u / 3 - 2 - (compact ? 2 : 0), x0 + glyphCell, rowTop - u / 3 - 2 + u + u / 3};
    // This is the state after a suit is chosen and before a rank is; only the seat to act shows
    // it, and a problem does not.
    if (g_SelSuit == suit && g_SelRank == RANK_NONE && seat == g_CurrentPlayer && g_DocMode != DOC_PROBLEM) {
        bool held = g_CardHeldDown == 1 && g_PointerOnSelCard == 1;
        RoundBox(dc, {x0, rowTop, x0 + glyphCell, rowTop + u},
                 held ? TableBrush(COLOR_AUCTION) : plat::StockBrush(plat::StockBrushId::LightGrey), 5);
    }
    plat::Use(dc, g_SymbolFont46);
    plat::SetTextColour(dc, IsRedSuit(suit) ? RED_SUIT : BLACK);
    plat::TextInBox(dc, g_SuitGlyph[suit], glyphRect, plat::TEXT_CENTRE | plat::TEXT_TOP | plat::TEXT_SINGLE_LINE);

    plat::Use(dc, DiagramLetterFont());
    // A cell still higher than the row is raised by the difference, so the last row's
    // letters end inside the box.
    plat::TextMetrics metrics = plat::Metrics(dc);
    int textTop = rowTop + std::min(0, u - metrics.ascent - metrics.descent);
    int x = lettersLeft;
    int corner = compact ? 6 : 8;
    for (int rank = 14; rank >= 2; --rank) {
        bool inTrick = PlayedToCurrentTrick(seat, suit, rank);
        if (!CardShownFaceUp(seat, suit, rank) && !inTrick)
            continue;
        RankText(rank, text);
        int w = plat::TextSize(dc, text).width;
        plat::Rect r = {x - 2, rowTop - 2, x + 1 + w, rowTop + u};
        // Set anew in each paint, also for a card in the current trick, which gets no rectangle in
        // the picture styles.
        g_CardRects[suit][rank] = r;
        bool held = g_CardOwner[suit][rank] == seat;
        // The first case that fits decides the box: the current trick, then a highlight or a card
        // held down, then the selection of the seat on turn after the auction.
        if (inTrick)
            RoundBox(dc, r, TableBrush(COLOR_CURRENT_TRICK), corner);
        else if (g_CardHighlight[suit][rank] == 1 || (g_CardHeldDown == 1 && IsSelectedHeld(seat, suit, rank)))
            RoundBox(dc, r, TableBrush(COLOR_AUCTION), corner);
        else if (seat == g_TurnSeat && g_PassCount == 3 && IsSelectedHeld(seat, suit, rank))
            RoundBox(dc, r, plat::StockBrush(plat::StockBrushId::LightGrey), corner);
        // Cards held or in the trick are black; the others, shown only because played cards are
        // shown, take the colour of played cards.
        plat::SetTextColour(dc, held || inTrick ? BLACK : TableColour(COLOR_PLAYED_CARDS));
        plat::TextAt(dc, {x, textTop}, text);
        x = r.right;
    }
}

static void DrawDiagram(plat::Dc dc, int position, int seat)
{
    int u = DiagramRowUnit();
    int x = GetHandPos(position, HAND_X);
    int y = GetHandPos(position, HAND_Y);
    int w = GetHandPos(position, HAND_WIDTH);
    plat::Rect box = {x, y, x + w, y + 5 * u};
    plat::Brush fill = TableBrush(seat == g_Dummy ? COLOR_DUMMY : COLOR_HAND);
    plat::Brush old = plat::Use(dc, fill);
    plat::Pen oldPen = plat::Use(dc, g_BlackPen2);
    plat::DrawRoundRect(dc, box, PLATE_CORNER, PLATE_CORNER);
    plat::Use(dc, old);
    plat::Use(dc, oldPen);
    // A face-down seat shows no suit rows, only its card in the current trick.
    if (FaceUp(seat)) {
        for (int suit = 1; suit <= 4; ++suit)
            DrawDiagramRow(dc, box, seat, suit, u);
    } else {
        DrawDiagramTrickCard(dc, box, seat, u);
    }
    // The plate covers the top unit and is painted last, over whatever a row's bar or glyph box
    // put above its own top.
    DrawPlate(dc, position, seat, {x, y, x + w, y + u});
}

// ---- all four hands ----

void ClearHandRects()
{
    // Runs before the hands are painted again. g_CardPlaces and the kept suit orders are left
    // alone, as they have to last from one paint to the next.
    for (auto& suit : g_CardRects)
        for (plat::Rect& r : suit)
            r = {};
    for (int p = 0; p <= 4; ++p)
        g_SeatAreaRects[p] = g_PlateRects[p] = {};
    for (int s = 0; s <= 4; ++s)
        g_DummyColumnX[s] = g_DummyColumnBottom[s] = 0;
    g_DummyColumnsLeft = g_DummyBottom = g_DummyRight = 0;
}

void DrawHands(plat::Dc dc)
{
    // Text is drawn without a background of its own, so plates and marks show through behind the
    // letters.
    plat::BackMode oldMode = plat::SetBackMode(dc, plat::BackMode::Transparent);
    bool columns = DummyInColumns() == 1;
    for (int position = POS_BOTTOM; position <= POS_RIGHT; ++position) {
        int seat = ScreenPosToSeat(position);
        if (seat < 1)
            continue;
        if (g_CardPictures != 1) {
            DrawDiagram(dc, position, seat);
            continue;
        }
        // The seat still gets its plate below, placed for columns; only its cards are left to
        // DrawDummyColumns.
        bool dummyColumns = columns && seat == g_Dummy;
        if (!dummyColumns) {
            if (FaceUp(seat))
                DrawFaceUpRow(dc, position, seat);
            else
                DrawFaceDownRow(dc, position, seat);
        }
        // Comes after the cards, because the plate has to cover their lower ends.
        DrawPlate(dc, position, seat, PicturePlate(position, dummyColumns));
    }
    DrawVulnerabilityPictures(dc);
    plat::SetBackMode(dc, oldMode);
    // Empty rectangles are skipped, so a card that was not drawn this time keeps the place it had
    // before.
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            if (!plat::IsEmpty(g_CardRects[suit][rank]))
                g_CardPlaces[suit][rank] = g_CardRects[suit][rank];
}

// Clears all that ClearHandRects and ClearHandSuitOrder clear between them, and the two flags of
// the pressed card as well.
void ResetHandsState()
{
    for (auto& suit : g_CardPlaces)
        for (plat::Rect& r : suit)
            r = {};
    for (auto& row : g_CardRects)
        for (plat::Rect& e : row)
            e = plat::Rect{};
    for (plat::Rect& e : g_SeatAreaRects)
        e = plat::Rect{};
    for (plat::Rect& e : g_PlateRects)
        e = plat::Rect{};
    std::memset(g_HandSuitOrder, 0, sizeof g_HandSuitOrder);
    std::memset(g_SuitColourStart, 0, sizeof g_SuitColourStart);
    std::memset(g_SuitCountSeen, 0, sizeof g_SuitCountSeen);
    g_DummyColumnsLeft = 0;
    std::memset(g_DummyColumnX, 0, sizeof g_DummyColumnX);
    std::memset(g_DummyColumnBottom, 0, sizeof g_DummyColumnBottom);
    g_DummyBottom = 0;
    g_DummyRight = 0;
    g_CardHeldDown = 0;
    g_PointerOnSelCard = 0;
}

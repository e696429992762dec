// Inline hand and auction diagrams of the lesson text. Measuring and drawing run the same
// code with drawing switched off, so a diagram measured inside a block or a centred line
// takes exactly the room it is later drawn in.

#include "window/inline_diagrams.h"

#include "model/deal_model.h"
#include "model/model_state.h"
#include "window/card_decks.h"
#include "window/window_state.h"

#include "platform/canvas.h"
#include "platform/font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr plat::Colour BLACK = plat::Rgb(0, 0, 0);
constexpr plat::Colour WHITE = plat::Rgb(255, 255, 255);
constexpr plat::Colour RED = plat::Rgb(255, 0, 0);
constexpr plat::Colour VUL_RED = plat::Rgb(255, 64, 64);
constexpr plat::Colour NOT_SHOWN_GREY = plat::Rgb(192, 192, 192);
constexpr plat::Colour FLAT_HEADING = plat::Rgb(248, 233, 189);
constexpr int CARD_OVERLAP_PERCENT = 18;   // the visible strip of a fanned card
constexpr int AUCTION_ROW = 28;            // 26 x 1.1
constexpr int HEADING_CORNER = 5;
constexpr int ALERT_CORNER = 8;
constexpr int SMALL_GAP = 2;               // after each card of a text diagram

// What the helpers below share for one layout call. The pointers are borrowed from the arguments
// of LayoutHandDiagram or LayoutAuctionDiagram, so a Draw must not outlive that call.
struct Draw {
    plat::Dc dc;
    const TextPanelInputs* in;
    const DiagramPlace* place;
};

// Measures whether or not place->draw is set; positions are built from these widths, which is why
// both passes arrive at the same extent.
int Width(Draw& d, plat::Font f, const char* s, int n)
{
    return PanelTextWidth(d.dc, f, s, n);
}

int Width(Draw& d, plat::Font f, const char* s)
{
    return Width(d, f, s, static_cast<int>(std::strlen(s)));
}

// Takes a byte count because several callers pass characters without a closing zero: a rank label,
// a suit glyph, a bid.
void Text(Draw& d, plat::Font f, plat::Colour c, int x, int y, const char* s, int n)
{
    if (!d.place->draw)
        return;
    // A font with id 0 leaves the one already selected in dc.
    if (f.id != 0)
        plat::Use(d.dc, f);
    plat::SetTextColour(d.dc, c);
    plat::TextAt(d.dc, {x, y}, plat::Bytes(s, static_cast<std::size_t>(n)));
}

// The corner size counts only for a round box. The old brush goes back before the new one is
// deleted.
void Box(Draw& d, plat::Rect r, plat::Colour fill, bool round, int corner)
{
    if (!d.place->draw)
        return;
    plat::Brush b = plat::NewBrush(fill);
    plat::Brush old = plat::Use(d.dc, b);
    if (round)
        plat::DrawRoundRect(d.dc, r, corner, corner);
    else
        plat::DrawRect(d.dc, r);
    plat::Use(d.dc, old);
    plat::Delete(b);
}

bool HasCards(const InlineHand& h)
{
    return CardsInInlineHand(h) > 0;
}

// ---- text hand diagrams ----

// The label of a rank in the interface language: ten is "10", the Swedish jack "kn".
int RankLabel(int rank, char* out)
{
    // out needs room for two bytes and gets no closing zero; the caller must use the returned
    // length.
    if (rank == 10) {
        std::memcpy(out, "10", 2);
        return 2;
    }
    if (rank == RANK_JACK && g_Language == LANG_SWEDISH) {
        std::memcpy(out, "kn", 2);
        return 2;
    }
    // A rank without an interface letter falls back to its file letter.
    out[0] = g_RankLetters[rank] ? g_RankLetters[rank] : g_FileRankLetters[rank];
    return 1;
}

// The brush of a highlighted row: the suit's cc colour, else the panel's colour inside a
// block, else the current background.
plat::Colour RowColour(Draw& d, int seat, int suit)
{
    const TextPanelInputs& in = *d.in;
    // Marks count from 1, so mark 3 reads colourSlots[2]. A mark outside 1 to 10, or one whose
    // slot is not set, falls through to the default colours.
    int mark = in.suitColourSlot[seat][suit];
    if (mark >= 1 && mark <= 10 && in.colourSlots[mark - 1].set)
        return in.colourSlots[mark - 1].colour;
    return d.place->inBlock ? in.panelColour : d.place->back;
}

// One suit row from x; returns the x after its last card.
int TextSuitRow(Draw& d, const InlineHand& hand, int seat, int suit, int x, int rowY, int rh, bool drawCards)
{
    const TextPanelInputs& in = *d.in;
    // The same lower edge as the row box in TextHand, so a card's box ends level with it: a row of
    // 28 reaches 4 pixels further down, a row of 14 reaches 3.
    int bottom = rowY + rh + std::max(3, rh / 7);
    bool rowMarked = seat >= 1 && seat <= 4 && g_SuitHighlight[seat][suit] == 1;
    // The first row height is left free for the suit symbol, which TextHand draws at x.
    int cx = x + rh;
    char label[2];
    for (int rank = 14; rank >= 2; --rank) {
        // Bit n of the mask stands for rank n, and the cards run from 14 down to 2.
        if (!(hand.ranks[suit] & (1u << rank)))
            continue;
        int n = RankLabel(rank, label);
        int w = Width(d, in.fonts.text, label, n);
        if (drawCards) {
            if (g_CardHighlight[suit][rank] == 1) {
                // Picks the colour the highlighted row does not have by default. Outside a block a
                // marked row is filled with place->back, so the card gets the panel colour; inside
                // a block it is the other way round. In an unmarked row the choice is reversed
                // again.
                bool back = rowMarked != !d.place->inBlock;
                Box(d, {cx - 1, rowY + 2, cx + w + 2, bottom}, back ? d.place->back : in.panelColour, false, 0);
            }
            Text(d, in.fonts.text, d.place->textColour, cx, rowY, label, n);
        }
        cx += w + SMALL_GAP;
    }
    // Small cards are only counted, so each is shown as an x and none can be highlighted.
    for (int i = 0; i < hand.smalls[suit]; ++i) {
        int w = Width(d, in.fonts.text, "x", 1);
        if (drawCards)
            Text(d, in.fonts.text, d.place->textColour, cx, rowY, "x", 1);
        cx += w + SMALL_GAP;
    }
    return cx;
}

// A hand of four rows at (x, y); returns its right edge (the longest row's end + a blank).
int TextHand(Draw& d, const InlineHand& hand, int seat, int x, int y, int rh, int cw)
{
    const TextPanelInputs& in = *d.in;
    int right = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        int rowY = y + (suit - 1) * rh;
        bool marked = seat >= 1 && seat <= 4 && (g_SuitHighlight[seat][suit] == 1 || in.suitColourSlot[seat][suit] > 0);
        // The row is first run without drawing to find its end, then the box is filled, and only
        // then come the symbol and the cards. Filling later would cover them.
        if (marked) {
            int end = TextSuitRow(d, hand, seat, suit, x, rowY, rh, false);
            Box(d, {x, rowY + 2, end, rowY + rh + std::max(3, rh / 7)}, RowColour(d, seat, suit), false, 0);
        }
        char glyph = static_cast<char>(SUIT_SYMBOL_BYTE[suit]);
        Text(d, in.fonts.suitSymbol, suit == 2 || suit == 3 ? RED : BLACK, x, rowY - rh / 3 - 1, &glyph, 1);
        int end = TextSuitRow(d, hand, seat, suit, x, rowY, rh, true);
        // A void suit still ends at x + rh, so even an empty hand has a width here.
        right = std::max(right, end + cw);
    }
    return right;
}

// ---- card-picture hand diagrams ----

// The fanned row of a hand's cards at (x, y + 1); returns the right edge.
int PictureHand(Draw& d, const InlineHand& hand, int seat, int x, int y)
{
    int order[4] = {1, 2, 3, 4};
    // When suit 2 has cards, suit 4 is put between it and suit 3, so the two red suits do not lie
    // side by side. Without suit 2 the order 1, 3, 4 already separates them by colour.
    if (SuitCardsInInlineHand(hand, 2) > 0) {
        order[2] = 4;
        order[3] = 3;
    }
    // Stays 0 when no ranked card is found; PlaceHand relies on this to leave such a hand
    // undoubled.
    int right = 0;
    int cx = x;
    for (int suit : order)
        for (int rank = 14; rank >= 2; --rank) {
            if (!(hand.ranks[suit] & (1u << rank)))
                continue;
            bool lit = g_CardHighlight[suit][rank] == 1 || (seat >= 1 && seat <= 4 && g_SuitHighlight[seat][suit] == 1);
            if (d.place->draw)
                DrawCardPicture(d.dc, suit, rank, cx, y + 1, lit ? CARD_HIGHLIGHTED : CARD_NORMAL);
            right = std::max(right, cx + g_CardWidth + 3);
            // With cards 71 wide the step is 12 pixels: the thirteenth card starts at x + 144 and
            // the right edge is x + 218.
            cx += g_CardWidth * CARD_OVERLAP_PERCENT / 100;
        }
    return right;
}

// ---- hand diagrams ----

struct HandLayout {
    // The state carried from one hand to the next. right and bottom grow to the edges of the whole
    // diagram, and lastX keeps the left edge of the hand placed last, so the order of the
    // PlaceHand calls affects where later hands go.
    Draw* d;
    const InlineHands* hands;
    bool pictures;
    bool doubled;
    int rh, cw;
    int right, bottom;
    int lastX;
};

void PlaceHand(HandLayout& H, int index, int x, int y)
{
    Draw& d = *H.d;
    const InlineHand& hand = H.hands->hands[index];
    // Hands are indexed from 0 and seats from 1: 0 to 3 are South, West, North and East.
    int seat = index + 1;
    int right;
    if (!H.pictures) {
        right = TextHand(d, hand, seat, x, y, H.rh, H.cw);
    } else {
        y += 5;
        right = PictureHand(d, hand, seat, x, y);
        // Doubling enlarges the row just painted in dc, from the same top left corner, so the
        // cards must be drawn first. The edges are updated on the measuring pass too.
        if (H.doubled && right > x) {
            if (d.place->draw)
                plat::StretchBlit(d.dc, {x, y + 1, x + 2 * (right - x), y + 1 + 2 * g_CardHeight}, d.dc,
                                  {x, y + 1, right, y + 1 + g_CardHeight});
            // Doubles the distance from y to the bottom. With y0 at 10 and cards 96 high, y is 15
            // and the bottom goes from 111 to 207, which is 15 + 2 * 96.
            H.bottom = std::max(H.bottom, 2 * H.bottom - y);
            right = 2 * right - x;
        }
    }
    H.right = std::max(H.right, right);
    H.lastX = x;
}

void HandCaptions(HandLayout& H, int x0, int y0)
{
    Draw& d = *H.d;
    const TextPanelInputs& in = *d.in;
    int y = y0 + 2;
    char line[40];
    int dealer = in.diagramDealer;
    if (dealer >= 1 && dealer <= 4) {
        char letter = g_SeatName[dealer][0];
        int n = g_Language == LANG_DUTCH ? std::snprintf(line, sizeof line, "Gever %c", letter)
                                         : std::snprintf(line, sizeof line, "%c Deals", letter);
        Text(d, in.fonts.text, d.place->textColour, x0, y, line, n);
        // The line advances only when a dealer is named; otherwise the vulnerability takes the
        // first line.
        y += H.rh;
    }
    if (!in.showVulnerability)
        return;
    static const char* const ENGLISH[4] = {"None Vul", "NS Vul", "EW Vul", "Both Vul"};
    static const char* const DUTCH[4] = {"Niemand Kwetsbaar", "NZ Kwetsbaar", "OW Kwetsbaar", "Allen Kwetsbaar"};
    // North-South adds 1 and East-West adds 2, which indexes both word tables: 0 is none, 3 is
    // both.
    int v = (g_VulNS == 1 ? 1 : 0) + (g_VulEW == 1 ? 2 : 0);
    const char* text = g_Language == LANG_DUTCH ? DUTCH[v] : ENGLISH[v];
    int n = static_cast<int>(std::strlen(text));
    Text(d, in.fonts.text, d.place->textColour, x0, y, text, n);
    // Widening right here moves the hands that FourHands later places from H.right clear of this
    // text.
    H.right = std::max(H.right, x0 + H.cw + Width(d, in.fonts.text, text, n));
}

// Places the hands as on a table: North at the top, West and East 3 rows down, South 6 rows down.
// The calls run West, South, North, East because each position is worked out from the right or
// lastX left by the ones before.
void FourHands(HandLayout& H, int x0, int y0)
{
    const InlineHands& hs = *H.hands;
    bool south = HasCards(hs.hands[0]), west = HasCards(hs.hands[1]);
    // A completed deal keeps East's place even when that hand is empty.
    bool north = HasCards(hs.hands[2]), east = HasCards(hs.hands[3]) || hs.completed;
    int rh = H.rh;
    if (hs.completed)
        HandCaptions(H, x0, y0);
    // In a movie document West and East alone stand side by side at the top, without the 3 rows of
    // offset.
    if (H.d->in->movieDocument && west && east && !south && !north) {
        PlaceHand(H, 1, x0, y0);
        PlaceHand(H, 3, H.right, y0);
        return;
    }
    if (west)
        PlaceHand(H, 1, x0, y0 + 3 * rh);
    if (south) {
        int x = west && north ? H.right + H.cw : x0;
        // bottom starts 4 rows below y0, so with South it becomes 10 rows, and with North but no
        // South 7 rows, where West and East end. It is raised before PlaceHand, whose doubling
        // works from it.
        H.bottom += 6 * rh;
        PlaceHand(H, 0, x, y0 + 6 * rh);
    } else if (north) {
        H.bottom += 3 * rh;
    }
    if (north) {
        // With West and South present lastX is South's left edge, so North stands above South, one
        // blank further right. Without South it is West's left edge, or x0 when West is missing
        // too.
        int x = !south || west ? H.lastX + H.cw : x0;
        PlaceHand(H, 2, x, y0);
    }
    // East comes last, since right must already cover the other hands and the captions.
    if (east)
        PlaceHand(H, 3, H.right + H.cw, y0 + 3 * rh);
}

// ---- auction diagrams ----

const char* PassWord()
{
    switch (g_Language) {
    case LANG_FRENCH:
    case LANG_GERMAN: return "Passe";
    case LANG_DUTCH:
    case LANG_POLISH:
    case LANG_DANISH: return "Pas";
    case LANG_ITALIAN: return "Passo";
    default: return "Pass";
    }
}

const char* DoubleWord(bool redouble)
{
    switch (g_Language) {
    case LANG_SWEDISH: return redouble ? "RD" : "D";
    case LANG_ITALIAN: return redouble ? "XX" : "X";
    case LANG_GERMAN: return redouble ? "Rktr" : "Ktr";
    default: return redouble ? "Rdbl" : "Dbl";
    }
}

// Each word has exactly two letters; DrawCall copies just those two behind the level.
const char* NotrumpWord()
{
    switch (g_Language) {
    case LANG_FRENCH:
    case LANG_DUTCH:
    case LANG_ITALIAN:
    case LANG_GERMAN: return "SA";
    case LANG_POLISH: return "BA";
    case LANG_DANISH: return "ut";
    default: return "NT";
    }
}

// k is the column width and rh the row height; row 0 holds the headings. Only the first columns
// entries of seats are filled, so loops must stop there.
struct AuctionLayout {
    Draw* d;
    int x0, y0, k, rh, columns;
    int seats[4];
    int lastRow;
};

// A call centred in its cell at row r (from 1) and column c (from 0).
void DrawCall(AuctionLayout& A, int r, int c, const AuctionDiagramCell& cell)
{
    Draw& d = *A.d;
    const TextPanelInputs& in = *d.in;
    // Counted before the empty cell returns, so a row of blank cells still adds to the diagram's
    // height.
    A.lastRow = std::max(A.lastRow, r);
    if (cell.kind == 0)
        return;
    int cellX = A.x0 + c * A.k;
    int y = A.y0 + r * A.rh;
    // The alert box goes down before the call, which would otherwise be hidden under it. In a row
    // of 28 it runs from 3 to 28 pixels below the row's top.
    if (cell.alert) {
        int t = A.y0 + r * A.rh + static_cast<int>(0.15 * A.rh);
        Box(d, {cellX + 2, t - 1, cellX + A.k - 4, t + A.rh - 4}, WHITE, true, ALERT_CORNER);
    }
    const char* word = nullptr;
    switch (cell.kind) {
    case 'P': word = PassWord(); break;
    case 'D': word = DoubleWord(false); break;
    case 'R': word = DoubleWord(true); break;
    case '?': word = "?"; break;
    // A bid, kind 'B', has no word and goes on to the level and strain below.
    default: break;
    }
    if (word) {
        int w = Width(d, in.fonts.deal26, word);
        Text(d, in.fonts.deal26, BLACK, cellX + (A.k - w) / 2, y, word, static_cast<int>(std::strlen(word)));
        return;
    }
    char level = static_cast<char>('0' + cell.level);
    int lw = Width(d, in.fonts.deal26, &level, 1);
    if (cell.strain == 0) {
        char bid[3] = {level, NotrumpWord()[0], NotrumpWord()[1]};
        int w = Width(d, in.fonts.deal26, bid, 3);
        Text(d, in.fonts.deal26, BLACK, cellX + (A.k - w) / 2, y, bid, 3);
        return;
    }
    char glyph = static_cast<char>(SUIT_SYMBOL_BYTE[cell.strain]);
    int sw = Width(d, in.fonts.symbol31, &glyph, 1);
    // Level and symbol are centred as one unit: in a cell of 60, widths 12 and 16 leave 32, so the
    // level starts 16 in. The symbol is raised by a quarter row, 7 pixels of 28.
    int x = cellX + (A.k - lw - sw) / 2;
    Text(d, in.fonts.deal26, BLACK, x, y, &level, 1);
    bool red = cell.strain == 2 || cell.strain == 3;
    Text(d, in.fonts.symbol31, red ? RED : BLACK, x + lw, y - A.rh / 4, &glyph, 1);
}

bool SideVulnerable(int seat)
{
    bool ns = seat == SEAT_NORTH || seat == SEAT_SOUTH;
    return ns ? g_VulNS == 1 : g_VulEW == 1;
}

void AuctionHeadings(AuctionLayout& A, const AuctionDiagram& a)
{
    Draw& d = *A.d;
    const TextPanelInputs& in = *d.in;
    for (int c = 0; c < A.columns; ++c) {
        int cellX = A.x0 + c * A.k;
        int seat = A.seats[c];
        // "Opener" and "Responder" take the colours of West and North.
        int vulSeat = a.option == AUCTION_OPTION_OPENER ? (c == 0 ? SEAT_WEST : SEAT_NORTH) : seat;
        // Boxes after the first start one pixel early, so neighbouring boxes overlap instead of
        // leaving a gap.
        if (in.auctionVulColours)
            Box(d, {c == 0 ? cellX : cellX - 1, A.y0, cellX + A.k, A.y0 + A.rh}, SideVulnerable(vulSeat) ? VUL_RED : WHITE,
                true, HEADING_CORNER);
        const char* name = g_SeatName[seat];
        bool responder = false;
        if (a.option == AUCTION_OPTION_OPENER) {
            bool danish = g_Language == LANG_DANISH;
            // The Danish literal is split because the b after \xC5 would otherwise be read as
            // another hexadecimal digit of the escape.
            name = c == 0 ? (danish ? "\xC5" "bner" : "Opener") : (danish ? "Svarer" : "Responder");
            responder = c == 1 && !danish;
        }
        plat::Font f = in.flatStyle ? in.fonts.deal18 : in.fonts.deal26;
        plat::Colour colour = in.flatStyle ? FLAT_HEADING : BLACK;
        // With the vulnerability boxes on and a hand shown, the names of the other seats are
        // greyed. Opener and Responder are left out, as they do not stand for real seats.
        if (in.auctionVulColours && in.shownHand >= 1 && seat != in.shownHand && a.option != AUCTION_OPTION_OPENER)
            colour = NOT_SHOWN_GREY;
        int n = static_cast<int>(std::strlen(name));
        int x = cellX + (A.k - Width(d, f, name, n)) / 2 - (responder && g_Language == LANG_ENGLISH ? 5 : 0);
        Text(d, f, colour, x, A.y0 + (in.flatStyle ? 2 : 0), name, n);
    }
}

// Gives -1 for a seat without a column, as happens to the other side in a two-column diagram.
int ColumnOfSeat(const AuctionLayout& A, int seat)
{
    for (int c = 0; c < A.columns; ++c)
        if (A.seats[c] == seat)
            return c;
    return -1;
}

// The deal's auction as it stands, from g_AuctionGrid (columns West, North, East, South).
void StoredAuction(AuctionLayout& A, const AuctionDiagram& a)
{
    const TextPanelInputs& in = *A.d->in;
    bool over = g_PassCount == 3;
    int lastRound = over ? std::min(g_LastAuctionRound, AUCTION_ROUNDS) : AUCTION_ROUNDS;
    bool started = false;
    for (int r = 1; r <= lastRound; ++r)
        for (int c = 1; c <= 4; ++c) {
            // Grid columns count from West, while South is the first seat, so columns 1 to 4
            // become seats 2, 3, 4 and 1.
            int seat = c == 4 ? SEAT_SOUTH : c + 1;
            const AuctionCell& call = g_AuctionGrid[r][c];
            bool empty = call.level == 0 && call.strain == 0;
            bool next = r == g_AuctionRound && c == g_AuctionColumn;
            // Blank cells before the first call are skipped: if East opens, West and North are
            // empty in round 1. After the first call a blank ends the auction, as does the cell
            // whose turn is next.
            if (next || (started && empty)) {
                int col = ColumnOfSeat(A, seat);
                // The question mark needs an unfinished auction with the shown hand to call, and a
                // column for that seat.
                if (next && a.askNext && !over && in.shownHand >= 1 && g_TurnSeat == in.shownHand && col >= 0) {
                    AuctionDiagramCell q;
                    q.kind = '?';
                    DrawCall(A, r, col, q);
                }
                return;
            }
            if (empty)
                continue;
            // Set before the column test, so a call by a seat not in the diagram also counts as
            // the start.
            started = true;
            int col = ColumnOfSeat(A, seat);
            if (col < 0)
                continue;
            AuctionDiagramCell cell;
            cell.alert = g_CallNotes[r][c][0] != 0;
            // Level 0 marks a call that is no bid; a strain other than pass or double is taken as
            // a redouble.
            if (call.level == 0) {
                cell.kind = call.strain == CALL_PASS ? 'P' : call.strain == CALL_DOUBLE ? 'D' : 'R';
            } else {
                cell.kind = 'B';
                cell.level = call.level;
                cell.strain = call.strain;
            }
            DrawCall(A, r, col, cell);
        }
}

}  // namespace

DiagramExtent LayoutHandDiagram(plat::Dc dc, const TextPanelInputs& in, const DiagramPlace& place,
                                const InlineHands& hands)
{
    Draw d{dc, &in, &place};
    HandLayout H;
    H.d = &d;
    H.hands = &hands;
    H.pictures = hands.option == HAND_OPTION_PICTURES || hands.option == HAND_OPTION_DOUBLE ||
                 (hands.option == HAND_OPTION_BY_SETTING && in.cardPictures);
    H.doubled = hands.option == HAND_OPTION_DOUBLE;
    H.cw = Width(d, in.fonts.text, " ", 1);
    // Pictures use a third of the card height as the row unit, so FourHands can space both kinds
    // of diagram with the same row counts.
    H.rh = H.pictures ? g_CardHeight / 3 : in.textHeight;
    int x0 = place.x;
    int y0 = place.y + static_cast<int>(0.3 * H.rh);
    H.right = 0;
    H.bottom = H.pictures ? y0 + g_CardHeight + 5 : y0 + 4 * H.rh;
    H.lastX = x0;
    plat::Colour oldColour = plat::SetTextColour(dc, place.textColour);
    if (hands.count <= 1) {
        if (HasCards(hands.hands[0]))
            PlaceHand(H, 0, x0, y0);
    } else if (hands.count == 2) {
        PlaceHand(H, 0, x0, y0);
        PlaceHand(H, 1, x0, y0 + 5 * H.rh);
        // The second hand starts 5 rows down, which leaves one blank row between two text hands of
        // 4 rows.
        H.bottom += 5 * H.rh;
    } else {
        FourHands(H, x0, y0);
    }
    plat::SetTextColour(dc, oldColour);
    // An empty diagram takes no room: the text goes on where it stood.
    if (H.right < x0)
        H.right = x0;
    return DiagramExtent{x0, y0, H.right, H.bottom};
}

DiagramExtent LayoutAuctionDiagram(plat::Dc dc, const TextPanelInputs& in, const DiagramPlace& place,
                                   const AuctionDiagram& auction)
{
    Draw d{dc, &in, &place};
    AuctionLayout A;
    A.d = &d;
    A.x0 = place.x;
    A.y0 = place.y;
    A.rh = AUCTION_ROW;
    // Four columns share two fifths of the panel's right edge less 10 pixels: 800 gives 310 / 4,
    // cut to 77.
    A.k = static_cast<int>((in.panel.right * 0.4 - 10) / 4);
    A.lastRow = 0;
    if (auction.option == AUCTION_OPTION_FOUR) {
        A.columns = 4;
        const int seats[4] = {SEAT_WEST, SEAT_NORTH, SEAT_EAST, SEAT_SOUTH};
        std::copy(seats, seats + 4, A.seats);
    } else {
        A.columns = 2;
        A.seats[0] = auction.option == AUCTION_OPTION_OPENER ? SEAT_WEST : auction.seat;
        A.seats[1] = PartnerOf(A.seats[0]);
        // This column width replaces the one above, so it must be set before the headings and
        // calls are placed.
        if (auction.option == AUCTION_OPTION_OPENER)
            A.k = Width(d, in.fonts.deal26, "Responder");
    }
    plat::Colour oldColour = plat::SetTextColour(dc, BLACK);
    AuctionHeadings(A, auction);
    if (auction.stored) {
        StoredAuction(A, auction);
    } else {
        // Cells fill the rows from left to right below the headings: with 2 columns, cell 5 lands
        // in row 3, column 1.
        for (int i = 0; i < auction.cellCount; ++i)
            DrawCall(A, i / A.columns + 1, i % A.columns, auction.cells[i]);
    }
    plat::SetTextColour(dc, oldColour);
    // The heading row is added to the call rows: 3 rows of calls make 4 * 28 - 1, so the bottom is
    // y0 + 111.
    return DiagramExtent{A.x0, A.y0, A.x0 + A.columns * A.k, A.y0 + (A.lastRow + 1) * A.rh - 1};
}

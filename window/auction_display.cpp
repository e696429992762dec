// The auction box, its arrows and the speech balloons. The box is walked in display order
// (the rotation of the table shifts the grid's columns); a balloon is noted in the first pass
// and drawn after every call, so it lies over the calls below it.
#include "window/auction_display.h"

#include "lessons/lessons_state.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "window/bidding_box.h"
#include "window/hands.h"
#include "window/table_layout.h"
#include "window/table_painter.h"
#include "window/window_state.h"
#include "window/table_colours.h"

#include "platform/canvas.h"
#include "platform/font.h"

#include <algorithm>
#include <cstring>
#include <string>

// Paints the auction, its scroll arrows and the seats' speech balloons from global state.
// DrawAuctionBox has DrawHeader lay the background, then walks g_AuctionGrid, turns each grid
// position into a rectangle through AuctionDisplayCell and DisplayCell, and hands it to DrawCall.
// An explanation goes from g_CallNotes through SplitCallNote, which cuts it into pieces, to
// DrawNoteBalloon, which measures and paints them. Sizes and positions come from layout globals
// such as g_AuctionBoxRect and g_AuctionRowHeight, so the layout has to be done before painting.
// The hover and pressed globals select the colours and the balloon, and the arrows' rectangles are
// recorded while they are drawn.
plat::Rect g_AuctionArrowRects[2];
// DrawArrow sets an entry to 1 as it records the matching rectangle; index 0 is the arrow up,
// index 1 the arrow down.
int g_AuctionArrowShown[4];
// At -1 no call is pointed at, and DrawAuctionBox may show the latest call's explanation instead.
int g_HoverCall = -1;
int g_HoverAuctionArrow = -1;
int g_PressedAuctionArrow = -1;

constexpr plat::Colour BLACK = plat::Rgb(0, 0, 0);
constexpr plat::Colour RED_SUIT = plat::Rgb(255, 0, 0);
constexpr plat::Colour FLAT_HEADER = plat::Rgb(102, 0, 39);
constexpr plat::Colour FLAT_HEADER_TEXT = plat::Rgb(248, 233, 189);
constexpr plat::Colour GREYED_NAME = plat::Rgb(191, 191, 191);
// Display columns run from 1 to 4, so two cells never share a key: row 3, column 2 gives 62.
constexpr int CALL_KEY_ROW = 20;        // g_HoverCall = display row * 20 + display column
constexpr int NOTE_LINE_HEIGHT = 25;
constexpr int NOTE_CORNER = 8;
constexpr int GLYPH_RAISE = 5;
constexpr int BALLOON_HEIGHT = 75;
constexpr int BALLOON_MIN_WIDTH = 115;

// ---- the layout of the box as the painter uses it ----

static bool CentredLayout()
{
    // One failing condition is enough to give the smaller header font and the usual 2-pixel rise
    // of a note's background.
    return g_CardPictures == 1 && GetPlayPhase() < PHASE_PLAY && g_CardMoveRunning == 0 && g_DocMode != DOC_PROBLEM;
}

static int HeaderTop()
{
    // Without card pictures the header starts one pixel lower; that is also the case in which
    // DrawAuctionBox draws with g_BlackPen2.
    return g_AuctionBoxRect.top + (g_CardPictures == 1 ? 0 : 1);
}

static int HeaderBottom()
{
    return g_AuctionBoxRect.top + g_AuctionHeaderHeight;
}

// The cell of a display position; false when its row is not among the rows shown.
static bool DisplayCell(int row, int column, plat::Rect& cell)
{
    // With first row 3 and 4 visible rows, rows 3 to 6 pass. Column 3 of a box at x 100 with
    // 40-pixel columns spans 180 to 220. On false the caller's rectangle is left as it was.
    int first = g_AuctionFirstRound;
    if (row < first || row - first >= g_AuctionVisibleRows || column < 1 || column > 4)
        return false;
    int x = g_AuctionBoxRect.left + (column - 1) * g_AuctionColWidth;
    int y = HeaderBottom() + (row - first) * g_AuctionRowHeight;
    cell = {x, y, x + g_AuctionColWidth, y + g_AuctionRowHeight};
    return true;
}

bool AuctionCallCell(int round, int column, plat::Rect& cell)
{
    // The range check comes before the conversion, so AuctionDisplayCell gets only positions
    // inside the grid. The result then goes through the painter's own DisplayCell, which keeps hit
    // test and picture in step.
    if (round < 1 || round > AUCTION_ROUNDS || column < 1 || column > 4)
        return false;
    int row = 0, displayColumn = 0;
    AuctionDisplayCell(round, column, row, displayColumn);
    return DisplayCell(row, displayColumn, cell);
}

// ---- explanations ----

static int GlyphSuit(char c)
{
    // Zero means "no suit letter", the same value that marks a piece as text in NotePiece.
    switch (c) {
    case 'S': case 's': return SUIT_SPADES;
    case 'H': case 'h': return SUIT_HEARTS;
    case 'D': case 'd': return SUIT_DIAMONDS;
    case 'C': case 'c': return SUIT_CLUBS;
    default: return 0;
    }
}

// The pieces point into the note instead of copying it, so the note must stay alive and unchanged
// while they are used. "ab@Sc" gives three pieces: the run "ab", a spade glyph and the run "c".
int SplitCallNote(const char* note, NotePiece* pieces, int& pieceCount)
{
    // Set before the early return, so a null or empty note also leaves the caller with a count of
    // zero.
    pieceCount = 0;
    if (!note || note[0] == 0)
        return 0;
    int line = 0, column = 0;
    // The length is capped at the size of a note's buffer, so a note that fills it without a
    // terminator is not read past its end.
    int n = int(strnlen(note, CALL_NOTE_SIZE));
    auto add = [&](int suit, const char* text, int length) {
        // Once the array is full nothing more is stored, while the loop below goes on counting
        // lines.
        if (pieceCount >= NOTE_PIECES_MAX)
            return;
        // A character joins the previous piece only if that piece is text, on the same line, and
        // ends exactly where this one starts in memory. A glyph or a line break in between
        // therefore starts a new run.
        if (suit == 0 && pieceCount > 0) {
            NotePiece& last = pieces[pieceCount - 1];
            if (last.suit == 0 && last.line == line && last.text + last.length == text) {
                last.length += length;
                return;
            }
        }
        pieces[pieceCount++] = NotePiece{line, suit, text, length};
    };
    for (int i = 0; i < n; ++i) {
        char c = note[i];
        // Four breaks give the five lines allowed; a further "~" fails this test and is shown as
        // an ordinary character of the last line.
        if (c == '~' && line < NOTE_LINES_MAX - 1) {
            ++line;
            column = 0;
            continue;
        }
        // The loop keeps reading instead of stopping, because a later "~" must still start the
        // next line.
        if (column >= NOTE_LINE_MAX)
            continue;  // the rest of an overlong line is cut
        // An "@" at the very end or before another letter is no glyph and stays as text; the bound
        // on i keeps the look-ahead inside the note.
        int suit = c == '@' && i + 1 < n ? GlyphSuit(note[i + 1]) : 0;
        if (suit != 0) {
            add(suit, note + i, 2);
            ++i;
        } else {
            add(0, note + i, 1);
        }
        // A glyph takes two characters of the note but counts as one column.
        ++column;
    }
    // Empty lines count too: "a~" returns 2, and the balloon gets the height of two lines.
    return line + 1;
}

// Leaves the piece's font selected, which DrawNoteBalloon relies on for the metrics and the
// drawing that follow. The same widths size the balloon and advance the text, so the two agree.
static int PieceWidth(plat::Dc dc, const NotePiece& p)
{
    if (p.suit != 0) {
        plat::Use(dc, g_SymbolFont24);
        return plat::TextSize(dc, g_SuitGlyph[p.suit]).width;
    }
    plat::Use(dc, g_DealFont20);
    int w = 0;
    for (int i = 0; i < p.length; ++i)
        w += plat::TextSize(dc, std::string_view(p.text + i, 1)).width;
    return w;
}

static void DrawNoteBalloon(plat::Dc dc, const plat::Rect& cell, const char* note)
{
    NotePiece pieces[NOTE_PIECES_MAX];
    int count = 0;
    int lines = SplitCallNote(note, pieces, count);
    if (lines == 0)
        return;
    // A line that got no piece keeps width 0, so it cannot widen the balloon.
    int widths[NOTE_LINES_MAX] = {};
    for (int i = 0; i < count; ++i)
        widths[pieces[i].line] += PieceWidth(dc, pieces[i]);
    int w = *std::max_element(widths, widths + NOTE_LINES_MAX);
    // The balloon ends at the cell's right edge and grows to the left, with 3 pixels beside the
    // longest line. For a right edge of 200 and a width of 80 it spans 114 to 200, and the text
    // runs from 117 to 197.
    plat::Rect r = {cell.right - 6 - w, cell.bottom - 2, cell.right, cell.bottom - 2 + lines * NOTE_LINE_HEIGHT};
    if (r.left < 0) {
        // The right edge must be moved first, while the old left edge still gives the width: -20
        // to 66 is 86 wide and becomes 5 to 91.
        r.right = 5 + plat::Width(r);
        r.left = 5;
    }
    if (g_FlatStyle == 1) {
        plat::Fill(dc, r, CallHoverBrush());
    } else {
        plat::Use(dc, CallHoverBrush());
        plat::DrawRoundRect(dc, r, NOTE_CORNER, NOTE_CORNER);
    }
    // This ink is for text only; suit glyphs keep their own red or black in either style.
    plat::Colour ink = BLACK;
    if (g_FlatStyle == 1)
        BookTextColour(ink);
    int x = r.left + 3;
    int line = 0;
    for (int i = 0; i < count; ++i) {
        const NotePiece& p = pieces[i];
        // The line is taken from the piece and not counted up, so blank lines, which have no
        // pieces, still leave their gap.
        if (p.line != line) {
            line = p.line;
            x = r.left + 3;
        }
        int lineTop = r.top + line * NOTE_LINE_HEIGHT;
        int w = PieceWidth(dc, p);  // selects the piece's font
        int h = plat::Metrics(dc).height;
        // Centres the font in its line: a height of 21 leaves 2 pixels above.
        int y = lineTop + (NOTE_LINE_HEIGHT - h) / 2;
        if (p.suit != 0) {
            plat::SetTextColour(dc, IsRedSuit(p.suit) ? RED_SUIT : BLACK);
            plat::TextAt(dc, {x, y - GLYPH_RAISE}, g_SuitGlyph[p.suit]);
        } else {
            plat::SetTextColour(dc, ink);
            plat::TextAt(dc, {x, y}, std::string_view(p.text, p.length));
        }
        x += w;
    }
}

// The grid cell whose explanation shows when the pointer is on no call: the call just made,
// and after the auction, until the opening lead, its last call.
static bool LatestCall(int& round, int& column)
{
    // A round of -1 marks the closed auction. The trick and position test then limits the balloon
    // to the time before the opening lead, with no card in motion.
    if (g_AuctionRound == -1) {
        if (!(g_Trick == 1 && g_TrickPos == 1 && g_CardMoveRunning == 0))
            return false;
        round = g_LastAuctionRound;
        // g_AuctionColumn is the column of the next call, so the latest one is a column back. On a
        // wrap to column 4 the round stays, since g_LastAuctionRound is used as it stands.
        column = g_AuctionColumn - 1;
        if (column == 0)
            column = 4;
        return true;
    }
    round = g_AuctionRound;
    column = g_AuctionColumn - 1;
    // While the auction is open, a wrap also goes back a round: next call at round 2, column 1
    // means latest call at round 1, column 4.
    if (column == 0) {
        column = 4;
        round -= 1;
    }
    // Round 0 means that no call has been made. If the dealer sits further right, the cell before
    // the dealer may be returned, but DrawAuctionBox starts at the dealer's column and never
    // matches it.
    return round >= 1;
}

// ---- the box ----

static bool VulnerableSeat(int seat)
{
    return seat == SEAT_NORTH || seat == SEAT_SOUTH ? g_VulNS == 1 : g_VulEW == 1;
}

static void DrawHeader(plat::Dc dc)
{
    const plat::Rect& box = g_AuctionBoxRect;
    bool pictures = g_CardPictures == 1;
    bool flat = g_FlatStyle == 1;
    plat::Rect header = {box.left, HeaderTop(), box.right, HeaderBottom()};
    // Only the flat style creates a brush, which has to be deleted below; a stock brush is not
    // ours to delete.
    plat::Brush headerBrush = flat ? plat::NewBrush(FLAT_HEADER) : plat::StockBrush(plat::StockBrushId::White);
    plat::Use(dc, headerBrush);
    if (flat)
        plat::Fill(dc, header, headerBrush);
    else
        plat::DrawRect(dc, header);
    // Starts one pixel above the header's lower edge, so the two outlines share a line instead of
    // doubling it.
    plat::Rect grid = {box.left, HeaderBottom() - 1, box.right, box.bottom};
    plat::Use(dc, TableBrush(COLOR_AUCTION));
    if (flat)
        plat::Fill(dc, grid, TableBrush(COLOR_AUCTION));
    else
        plat::DrawRect(dc, grid);

    plat::Font font = CentredLayout() && !flat ? g_DealFont26 : g_DealFont18;
    plat::Use(dc, font);
    int left = ScreenPosToSeat(POS_LEFT);
    for (int k = 1; k <= 4; ++k) {
        // Counts on from the seat at the left of the screen and wraps after 4: with seat 4 at the
        // left, the columns show seats 4, 1, 2 and 3.
        int seat = (left + k - 2) % 4 + 1;
        plat::Rect cell = {box.left + (k - 1) * g_AuctionColWidth, header.top, box.left + k * g_AuctionColWidth,
                           header.bottom};
        // The last cell follows the box's edge and not the column width, so pixels lost when the
        // width is divided leave no gap.
        if (k == 4)
            cell.right = box.right - (pictures ? 1 : 2);
        plat::Colour ink = flat ? FLAT_HEADER_TEXT : BLACK;
        if (g_AuctionVulColours == 1) {
            plat::Use(dc, VulnerableSeat(seat) ? g_RedBrush : plat::StockBrush(plat::StockBrushId::White));
            plat::DrawRect(dc, cell);
            // With a single hand shown the other three names turn grey, but only while the
            // vulnerability colours are on.
            if (g_ShownHand > 0 && seat != g_ShownHand)
                ink = GREYED_NAME;
        }
        plat::SetTextColour(dc, ink);
        plat::Rect text = cell;
        plat::TextInBox(dc, g_SeatName[seat], text,
                        plat::TEXT_CENTRE | plat::TEXT_VCENTRE | plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
    }
    // The grid's brush was selected after this one, so it is no longer in use on the canvas when
    // it is deleted.
    if (flat)
        plat::Delete(headerBrush);
}

// The background of an explained call: from just above the cell to one pixel above its bottom.
static void DrawNoteBackground(plat::Dc dc, const plat::Rect& cell, int round, bool hovered)
{
    // DrawCall also lifts its cell by 2 pixels, so the background rises with the text. The round
    // is that of the grid, not the display row.
    int above = CentredLayout() && round < 2 ? 1 : 2;
    plat::Rect r = {cell.left, cell.top - above, cell.right, cell.bottom - 1};
    plat::Brush brush = hovered ? CallHoverBrush() : plat::StockBrush(plat::StockBrushId::LightGrey);
    if (g_FlatStyle == 1) {
        plat::Fill(dc, r, brush);
    } else {
        plat::Use(dc, brush);
        plat::DrawRoundRect(dc, r, NOTE_CORNER, NOTE_CORNER);
    }
}

void DrawAuctionBox(plat::Dc dc)
{
    if (g_HideAuction == 1 || g_NoAuction == 1)
        return;
    // The five replaced settings are kept and put back at the end, because the helpers called in
    // between leave their own fonts, brushes and colours selected.
    plat::Pen oldPen = plat::Use(dc, g_CardPictures == 1 ? plat::StockPen(plat::StockPenId::Black) : g_BlackPen2);
    plat::Brush oldBrush = plat::Use(dc, plat::StockBrush(plat::StockBrushId::White));
    plat::Font oldFont = plat::Use(dc, g_DealFont18);
    plat::Colour oldColour = plat::SetTextColour(dc, BLACK);
    plat::BackMode oldMode = plat::SetBackMode(dc, plat::BackMode::Transparent);
    // Also fills the background of the whole grid, so it has to run before the first call is
    // drawn.
    DrawHeader(dc);

    int latestRound = 0, latestColumn = 0;
    // The latest call counts only while no call is hovered, so at most one balloon is wanted.
    bool latest = g_HoverCall == -1 && LatestCall(latestRound, latestColumn);
    plat::Rect balloonCell;
    const char* balloonNote = nullptr;
    // A call of the round before the first row shown may wrap into it.
    int round = std::max(1, g_AuctionFirstRound - 1);
    // The grid's columns run West, North, East, South: the dealer's column.
    int dealerColumn = g_Dealer >= 1 && g_Dealer <= 4 ? (g_Dealer + 2) % 4 + 1 : 1;
    // Only round 1 starts at the dealer: dealer 2 gives column 1 and dealer 1 gives column 4. An
    // invalid dealer falls back to column 1.
    int column = round == 1 ? dealerColumn : 1;
    for (; round <= AUCTION_ROUNDS; ++round, column = 1) {
        bool ended = false;
        for (; column <= 4; ++column) {
            AuctionCell call = g_AuctionGrid[round][column];
            bool query = false;
            // An empty cell ends the auction. With g_AuctionQuery at 1 it becomes a question mark
            // first; call is a copy, so the grid itself stays empty.
            if (call.level == 0 && call.strain == 0) {
                if (g_AuctionQuery != 1) {
                    ended = true;
                    break;
                }
                call.strain = CALL_QUERY_STRAIN;
                query = true;
            }
            int row = 0, displayColumn = 0;
            AuctionDisplayCell(round, column, row, displayColumn);
            // A row below the visible ones ends the walk. A row above them does not: it only fails
            // in DisplayCell, and the walk goes on to the calls that are shown.
            if (row - g_AuctionFirstRound >= g_AuctionVisibleRows) {
                ended = true;
                break;
            }
            plat::Rect cell;
            if (DisplayCell(row, displayColumn, cell)) {
                const char* note = g_CallNotes[round][column];
                if (!query && note[0] != 0) {
                    bool hovered = g_HoverCall == row * CALL_KEY_ROW + displayColumn;
                    DrawNoteBackground(dc, cell, round, hovered);
                    if (hovered || (latest && round == latestRound && column == latestColumn)) {
                        balloonCell = cell;
                        balloonNote = note;
                    }
                }
                DrawCall(dc, cell, call.level, call.strain);
            }
            if (query) {
                ended = true;
                break;
            }
        }
        if (ended)
            break;
    }
    if (balloonNote)
        DrawNoteBalloon(dc, balloonCell, balloonNote);

    plat::Use(dc, oldPen);
    plat::Use(dc, oldBrush);
    plat::Use(dc, oldFont);
    plat::SetTextColour(dc, oldColour);
    plat::SetBackMode(dc, oldMode);
}

// ---- arrows ----

static plat::Brush ArrowFill(int which)
{
    // An arrow held down while the pointer has moved off it stays grey; it takes the auction
    // colour only with the pointer on it.
    bool hover = g_HoverAuctionArrow == which, pressed = g_PressedAuctionArrow == which;
    if (hover && pressed)
        return TableBrush(COLOR_AUCTION);
    if (hover || pressed)
        return plat::StockBrush(plat::StockBrushId::LightGrey);
    return plat::StockBrush(plat::StockBrushId::Black);
}

static void DrawArrow(plat::Dc dc, int which, plat::Rect square, const plat::Point triangle[3])
{
    plat::Use(dc, plat::StockBrush(plat::StockBrushId::White));
    plat::DrawRect(dc, square);
    plat::Use(dc, ArrowFill(which));
    plat::DrawPolygon(dc, triangle, 3);
    g_AuctionArrowRects[which] = square;
    g_AuctionArrowShown[which] = 1;
}

void DrawAuctionArrows(plat::Dc dc, int which)
{
    if (which != 0)
        return;
    const plat::Rect& box = g_AuctionBoxRect;
    bool diagrams = g_CardPictures != 1;
    int h = g_AuctionRowHeight;
    int right = box.right - (diagrams ? 1 : 0);
    // The arrow's square has sides of one row height and sits against the box's right edge.
    int left = right - h;
    plat::Pen oldPen = plat::Use(dc, plat::StockPen(plat::StockPenId::Black));
    plat::Brush oldBrush = plat::Use(dc, plat::StockBrush(plat::StockBrushId::White));
    if (g_AuctionFirstRound > 1) {
        int top = box.top + h - 1 + (diagrams ? 2 : 0);
        int bottom = top + h;
        const plat::Point t[3] = {{left + h / 2, top + 4}, {left + 4, bottom - 4}, {right - 4, bottom - 4}};
        DrawArrow(dc, 0, {left, top, right, bottom}, t);
    }
    // g_AuctionRowEnd acts as one past the last row. With first row 1 and 4 visible, an end of 5
    // needs no arrow and an end of 6 gets one.
    if (g_AuctionFirstRound + g_AuctionVisibleRows < g_AuctionRowEnd) {
        int bottom = box.bottom - (diagrams ? 1 : 0);
        int top = bottom - h;
        const plat::Point t[3] = {{left + h / 2, bottom - 4}, {left + 4, top + 4}, {right - 4, top + 4}};
        DrawArrow(dc, 1, {left, top, right, bottom}, t);
    }
    plat::Use(dc, oldPen);
    plat::Use(dc, oldBrush);
}

// ---- speech balloons ----

// The text with every word longer than BALLOON_WORD_MAX broken after that many characters.
static std::string BalloonText(const char* text)
{
    std::string out;
    int run = 0;
    for (int i = 0; i < SPEECH_BUBBLE_SIZE && text[i] != 0; ++i) {
        char c = text[i];
        run = c == ' ' ? 0 : run + 1;
        // The character that exceeds the limit opens the new word, so the count restarts at 1 and
        // not 0. A word of 100 characters becomes 49, 49 and 2.
        if (run > BALLOON_WORD_MAX) {
            out.push_back(' ');
            run = 1;
        }
        out.push_back(c);
    }
    return out;
}

// Measures with the font selected on the canvas, so the caller must select the balloon's font
// first.
static int WidestWord(plat::Dc dc, const std::string& text)
{
    int widest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        // Neighbouring spaces give an empty word, which is skipped.
        if (end > start)
            widest = std::max(widest, plat::TextSize(dc, std::string_view(text).substr(start, end - start)).width);
        start = end + 1;
    }
    return widest;
}

void DrawSpeechBalloon(plat::Dc dc, int position)
{
    int seat = ScreenPosToSeat(position);
    // Leaves before anything is selected on the canvas, so there is nothing to restore.
    if (seat < 1 || g_SpeechBubble[seat][0] == 0)
        return;
    std::string text = BalloonText(g_SpeechBubble[seat]);
    plat::Font oldFont = plat::Use(dc, g_DealFont14);
    plat::Pen oldPen = plat::Use(dc, g_BlackPen2);
    plat::Brush oldBrush = plat::Use(dc, plat::StockBrush(plat::StockBrushId::White));
    plat::Colour oldColour = plat::SetTextColour(dc, BLACK);
    plat::BackMode oldMode = plat::SetBackMode(dc, plat::BackMode::Transparent);
    // Both text boxes below are b - 10 wide, so the 10 added here lets the widest word fit on a
    // line: a word of 130 gives b = 140 and a box of 130.
    int b = std::max(BALLOON_MIN_WIDTH, WidestWord(dc, text) + 10);
    const plat::Rect& plate = g_PlateRects[position];
    int bottomPlate = plat::Height(g_PlateRects[POS_BOTTOM]);
    bool pictures = g_CardPictures == 1;
    plat::Point a;
    plat::Point p[11];
    plat::Rect box;
    if (position == POS_LEFT || position == POS_RIGHT) {
        a = pictures ? plat::Point{plate.left + 20, plate.bottom} : plat::Point{plate.left + 15, plate.top + 5 * bottomPlate};
        // Places the body by its right side, which falls at a.x + b - 15, always 5 pixels inside
        // the plate's right edge however wide the balloon is.
        if (position == POS_RIGHT)
            a.x = plate.right - b + 10;
        // The tip a is at the top and the body hangs below it, b wide and 75 high, its corners cut
        // by 5 pixels. Change the outline and the text box together, as both are offsets from a.
        const plat::Point q[11] = {a, {a.x - 5, a.y + 10}, {a.x - 10, a.y + 10}, {a.x - 15, a.y + 15},
                                   {a.x - 15, a.y + 80}, {a.x - 10, a.y + 85}, {a.x - 10 + b - 10, a.y + 85},
                                   {a.x + b - 15, a.y + 80}, {a.x + b - 15, a.y + 15}, {a.x + b - 20, a.y + 10},
                                   {a.x + 5, a.y + 10}};
        std::copy(q, q + 11, p);
        box = {a.x - 10, a.y + 15, a.x + b - 20, a.y + BALLOON_HEIGHT + 5};
    } else {
        // With card pictures the dummy's columns exist only once the lead is made; before
        // it the dummy is an ordinary row at the top, and the balloon points at that row.
        bool dummyTop = g_Dummy >= 1 && SeatToScreenPos(g_Dummy) == POS_TOP && (!pictures || DummyInColumns());
        a = {plate.left, 0};
        // The ordinary case: the tip sits just above the plate. The branches after it are for a
        // bottom seat in diagrams once a dummy is known, and for a dummy at the top.
        if ((pictures && position == POS_BOTTOM) || g_Dummy < 1 || (position == POS_TOP && !dummyTop)) {
            a.y = plate.top - 5 + (position == POS_TOP ? 1 : 0);
        } else if (position == POS_BOTTOM) {
            a.y = plate.top + 5 * bottomPlate - 20;
        } else {
            a.y = plate.top + 55;
            if (pictures)
                a = {g_DummyColumnsLeft, a.y + bottomPlate + 5};
        }
        // Here the tip points right and the body lies to its left, again b wide and 75 high.
        const plat::Point q[11] = {a, {a.x - 10, a.y - 5}, {a.x - 10, a.y - 50}, {a.x - 15, a.y - 55},
                                   {a.x - b - 5, a.y - 55}, {a.x - b - 10, a.y - 50}, {a.x - b - 10, a.y + 15},
                                   {a.x - b - 5, a.y + 20}, {a.x - 15, a.y + 20}, {a.x - 10, a.y + 15},
                                   {a.x - 10, a.y + 5}};
        std::copy(q, q + 11, p);
        box = {a.x - b - 5, a.y - 50, a.x - 15, a.y + 15};
    }
    unsigned flags = plat::TEXT_LEFT | plat::TEXT_WORD_BREAK | plat::TEXT_NO_PREFIX;
    bool drawBody = true;
    if (position == POS_RIGHT) {
        // A text that does not fit the right-hand balloon is shown without it.
        plat::Rect measure = box;
        // Measures on a copy, so the box used for the drawing keeps its size.
        int h = plat::TextInBox(dc, text, measure, flags | plat::TEXT_MEASURE);
        int w = plat::TextSize(dc, text).width;
        // The body is dropped if the wrapped text is too high, or if a height under 30 comes with
        // a text wider than the box.
        drawBody = h <= plat::Height(box) && !(h < 30 && w > plat::Width(box));
    }
    if (drawBody)
        plat::DrawPolygon(dc, p, 11);
    plat::TextInBox(dc, text, box, flags);
    plat::Use(dc, oldFont);
    plat::Use(dc, oldPen);
    plat::Use(dc, oldBrush);
    plat::SetTextColour(dc, oldColour);
    plat::SetBackMode(dc, oldMode);
}

void ResetAuctionDisplayState()
{
    for (plat::Rect& e : g_AuctionArrowRects)
        e = plat::Rect{};
    std::memset(g_AuctionArrowShown, 0, sizeof g_AuctionArrowShown);
    // Minus one and not zero, since 0 is the index of the upper arrow.
    g_HoverCall = -1;
    g_HoverAuctionArrow = -1;
    g_PressedAuctionArrow = -1;
}

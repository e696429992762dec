// The table view painter. The whole view is rebuilt at every paint, in a fixed order in which
// later items cover earlier ones, into one off-screen picture that is copied to the window
// once. Brushes and fonts are made beforehand; only a script colour's brush is made and
// deleted during a paint. The hit rectangles written here always describe the last picture.
#include "window/table_painter.h"

#include "lessons/lessons_state.h"
#include "lessons/links.h"
#include "lessons/match_scoring.h"
#include "lessons/team_match.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/scoring.h"
#include "window/auction_display.h"
#include "window/card_animation.h"
#include "window/card_decks.h"
#include "window/contents_painter.h"
#include "window/contents_screen.h"
#include "window/hands.h"
#include "window/table_layout.h"
#include "window/text_panel.h"
#include "window/trick_narration.h"
#include "window/window_state.h"
#include "window/hotspot_tip.h"
#include "window/table_colours.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/common_dialogs.h"
#include "platform/font.h"
#include "platform/message.h"
#include "platform/window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

// Draws the table view into one kept bitmap and copies it to the window. PaintDealWnd calls
// RenderTablePicture, which makes the bitmap when there is none and lets DrawTableView or the
// contents screen draw into it. Between full paints RedrawRunningLights can refresh just the
// message box's frame, relying on the bitmap and on the box position noted by the last paint. The
// layout functions set the positions, so the auction box is laid out before anything is placed by
// it. DeleteTablePainterObjects drops the bitmap, and the next paint makes one at the table size
// of that moment.
int g_PaintFailed = 0;
// While this is 1, PaintDealWnd still renders the picture and the hit rectangles but does not copy
// them to the window, and RedrawRunningLights declines.
int g_HoldBlit = 0;
// Entry t - 1 belongs to trick t and holds just the strip of its card back that stays visible.
// Tricks not in the pile have an empty rectangle.
plat::Rect g_EarlierTrickRects[13];
plat::Rect g_ScoreBoxRect;

// Kept from paint to paint and made when the id is 0. A new table size needs
// DeleteTablePainterObjects first, because RenderTablePicture does not compare sizes.
static plat::Bitmap s_Picture;
static plat::Size s_PictureSize;
// The message box as the last paint of the picture drew it; empty when it drew none.
static plat::Rect s_PaintedMessageBox;

// The match band's two lines: 22 pixels each (the text panel's line height), 10 pixels down.
constexpr int MATCH_BAND_LINE = 22;
constexpr int MATCH_BAND_MARGIN = 10;
constexpr int TITLE_CORNER = 25;              // the card height less the card width
constexpr int PILE_STEP = 12;                 // 1 + 71 / 6
constexpr int SCORE_BOX_HEIGHT = 22;
constexpr int MESSAGE_LINE = 22;
constexpr int MESSAGE_TEXT_LINE = 20;
constexpr int LIGHT_CELL = 10;                // the running lights' cells
constexpr int MESSAGE_TEXT_MARGIN = 12;
constexpr int GLYPH_RAISE = 5;
constexpr plat::Colour BLACK = plat::Rgb(0, 0, 0);
constexpr plat::Colour RED_SUIT = plat::Rgb(255, 0, 0);
constexpr plat::Colour DEALER_LETTER = plat::Rgb(255, 255, 64);
// The text of "AE053", the key of the painter's one error box; no table supplies it.
constexpr const char* PICTURE_FAILED_TEXT = "The table picture could not be made. Tenace will close.";

// ---- small helpers ----

bool BookTextColour(plat::Colour& colour)
{
    // On false the caller's colour is left untouched, so a caller must set a default first, as
    // TextColour does with black.
    if (g_BookOpen != 1 || g_TitleLine.fontA.id == 0)
        return false;
    if (g_CurrentColour < 0 || g_CurrentColour >= COLOUR_SLOTS)
        return false;
    const ColourSlot& c = g_ColourSlots[g_CurrentColour];
    colour = plat::Rgb(c.red, c.green, c.blue);
    return true;
}

static plat::Colour TextColour()
{
    plat::Colour c = BLACK;
    BookTextColour(c);
    return c;
}

// The bottom of the table band the hands use.
static int TableBottom()
{
    return IsCompactLayout() ? g_TextPanelTop : TableHeight();
}

// True while a trick is being gathered or laid out again in either direction; DrawTrickPile then
// leaves one more trick out of the pile.
static bool SweepRunning()
{
    return g_CardMoveKind == MOVE_GATHER || g_CardMoveKind == MOVE_GATHER_SIDEWAYS ||
           g_CardMoveKind == MOVE_UNGATHER || g_CardMoveKind == MOVE_UNGATHER_SIDEWAYS;
}

// A language number outside the known range counts as English, so the word switches below need no
// range check of their own.
static int Language()
{
    return g_Language >= 1 && g_Language <= LANGUAGE_COUNT ? g_Language : LANG_ENGLISH;
}

static void CentredText(plat::Dc dc, const char* text, plat::Rect box)
{
    plat::TextInBox(dc, text, box, plat::TEXT_CENTRE | plat::TEXT_VCENTRE | plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
}

// ---- the title box ----

struct TitleLines {
    char line[3][64] = {};
    // Lines the box makes room for, which may include an empty one. At 0 no text is drawn, but
    // DrawTitleBox still sizes the field for one line.
    int count = 0;
    plat::Brush brush;
    bool problemStyle = false;
};

static const char* LevelWord()
{
    switch (Language()) {
    case LANG_DANISH: case LANG_DUTCH: case LANG_FRENCH: case LANG_GERMAN: return "Niveau";
    case LANG_ITALIAN: return "Livello";
    case LANG_SPANISH: return "Nivel";
    // The \x escapes here and in RatingLine are single bytes of the Western code page, E5 being
    // the a with a ring, so the text must be drawn as bytes and not as UTF-8.
    case LANG_NORWEGIAN: case LANG_SWEDISH: return "Niv\xE5";
    default: return "Level";
    }
}

// The book title in lower case after the first letter of each word, split in two at the
// k-th space, k = (words + 1) / 2, one less beyond two words.
static void SplitBookTitle(TitleLines& t)
{
    char title[BOOK_TITLE_SIZE + 1];
    std::snprintf(title, sizeof title, "%s", g_BookTitle);
    int words = title[0] ? 1 : 0;
    for (int i = 1; title[i]; ++i) {
        // The character at index 0 and those that follow a blank keep their case; the rest are
        // lowered. The cast to unsigned char matters because tolower is undefined for negative
        // values, which accented letters have where char is signed.
        if (title[i - 1] != ' ')
            title[i] = char(std::tolower(static_cast<unsigned char>(title[i])));
        words += title[i] == ' ' && title[i - 1] != ' ';
    }
    // Two words give k = 1, one word on each line. Three give 2 - 1 = 1, so one word above two;
    // five give 3 - 1 = 2, so two above three. The lower line thus gets the longer share.
    int k = (words + 1) / 2 - (words > 2 ? 1 : 0);
    int cut = -1;
    for (int i = 0, spaces = 0; title[i] && k > 0; ++i)
        if (title[i] == ' ' && ++spaces == k)
            cut = i;
    // A title of one word has no blank to cut at. It goes on the upper line and the count stays 2,
    // so the box has the same height as for a split title.
    if (cut < 0) {
        std::snprintf(t.line[0], sizeof t.line[0], "%s", title);
        t.count = 2;
        return;
    }
    title[cut] = 0;
    std::snprintf(t.line[0], sizeof t.line[0], "%s", title);
    std::snprintf(t.line[1], sizeof t.line[1], "%s", title + cut + 1);
    t.count = 2;
}

// The first case that applies wins: a problem outside a book, then a match file, then a deal
// without auction headings, then the headings. The problem case leaves the brush unset, because
// DrawTitleBox takes that style's colours from SelectListItemStyle instead.
static void ChooseTitleLines(TitleLines& t)
{
    if (g_DocMode == DOC_PROBLEM && g_BookOpen != 1) {
        t.problemStyle = true;
        std::snprintf(t.line[0], sizeof t.line[0], "Corvane");
        if (g_Level == 0)
            std::snprintf(t.line[1], sizeof t.line[1], "%c-%i", g_SeriesLetter, g_DealNumber);
        else
            std::snprintf(t.line[1], sizeof t.line[1], "%s %i %c-%i", LevelWord(), g_Level, g_SeriesLetter, g_DealNumber);
        t.count = 2;
        return;
    }
    t.brush = plat::StockBrush(plat::StockBrushId::LightGrey);
    if (g_MatchFileLoaded == 1) {
        // The board as its players know it: its printed number when the match gives one.
        int b = MatchBoardIndex(g_Board);
        // The index is tested before the array is read. Without an index or a positive printed
        // number, the board's own number is shown.
        int number = b >= 0 && g_BoardNumber[b] > 0 ? g_BoardNumber[b] : g_Board;
        if (g_PairsScoring == 1) {
            std::snprintf(t.line[0], sizeof t.line[0], "Board %i", number);
            t.count = 1;
            return;
        }
        std::snprintf(t.line[0], sizeof t.line[0], g_Room == 1 ? "Closed room" : "Open room");
        std::snprintf(t.line[1], sizeof t.line[1], "Board %i", number);
        t.count = 2;
        return;
    }
    t.brush = TableBrush(COLOR_AUCTION);
    // Without an open book this leaves the count at 0. If the vulnerability is not given either,
    // DrawTitleBox draws nothing at all.
    if (g_DealOnly == 1) {
        if (g_BookOpen == 1)
            SplitBookTitle(t);
        return;
    }
    // TitleLines has room for three lines, so AUCTION_HEADINGS must not exceed 3. The precision in
    // the format bounds the read of a heading that fills its array without a terminating zero.
    int n = std::clamp(g_AuctionHeadingCount, 0, AUCTION_HEADINGS);
    for (int i = 0; i < n; ++i)
        std::snprintf(t.line[i], sizeof t.line[i], "%.*s", AUCTION_HEADING_SIZE, g_AuctionHeading[i]);
    t.count = n;
}

static char DealerLetter()
{
    switch (Language()) {
    case LANG_DANISH: case LANG_DUTCH: case LANG_SWEDISH: return 'G';
    case LANG_GERMAN: return 'T';
    default: return 'D';
    }
}

// Draws four trapezoids that meet at slanted corners, red for a vulnerable side and white
// otherwise, then a badge with the dealer's letter on the dealer's edge. The edges follow the
// rotation of the table, so they match the hands around it.
static void DrawVulnerabilityFrame(plat::Dc dc, const plat::Rect& box)
{
    const int c = TITLE_CORNER;
    int l = box.left, t = box.top, r = box.right, b = box.bottom;
    // Partners sit opposite each other, so asking for South alone settles both pairs. With East at
    // the top South is at the right; then the upper and lower strips show East-West and the side
    // strips North-South.
    bool nsAcross = SeatToScreenPos(SEAT_SOUTH) == POS_BOTTOM || SeatToScreenPos(SEAT_SOUTH) == POS_TOP;
    bool acrossVul = nsAcross ? g_VulNS == 1 : g_VulEW == 1;
    bool sidesVul = nsAcross ? g_VulEW == 1 : g_VulNS == 1;
    plat::Brush white = plat::StockBrush(plat::StockBrushId::White);
    const plat::Point top[4] = {{l, t}, {r, t}, {r - c, t + c}, {l + c, t + c}};
    const plat::Point bottom[4] = {{l, b}, {r, b}, {r - c, b - c}, {l + c, b - c}};
    const plat::Point left[4] = {{l, t}, {l, b}, {l + c, b - c}, {l + c, t + c}};
    const plat::Point right[4] = {{r, t}, {r, b}, {r - c, b - c}, {r - c, t + c}};
    plat::Use(dc, g_BlackPen2);
    plat::Use(dc, acrossVul ? g_RedBrush : white);
    plat::DrawPolygon(dc, top, 4);
    plat::DrawPolygon(dc, bottom, 4);
    plat::Use(dc, sidesVul ? g_RedBrush : white);
    plat::DrawPolygon(dc, left, 4);
    plat::DrawPolygon(dc, right, 4);

    int position = SeatToScreenPos(g_Dealer);
    if (position < 1)
        return;
    // The badge's square starts in the middle of the box, and the switch replaces one coordinate
    // to move it to an edge. With l = 1 and r = 117 the middle is (117 - 1 - 25) / 2 + 1 = 46, so
    // a dealer at the top gets x from 46 to 71 and y from 1 to 26.
    int x = (r - l - c) / 2 + l, y = (b - t - c) / 2 + t;
    switch (position) {
    case POS_TOP: y = t; break;
    case POS_BOTTOM: y = b - c; break;
    case POS_LEFT: x = l; break;
    default: x = r - c; break;
    }
    plat::Use(dc, plat::StockBrush(plat::StockBrushId::Black));
    plat::Use(dc, plat::StockPen(plat::StockPenId::Black));
    plat::DrawRoundRect(dc, {x + 3, y + 3, x + c - 3, y + c - 3}, 8, 8);
    plat::Use(dc, g_DealFont18);
    plat::SetTextColour(dc, DEALER_LETTER);
    char letter[2] = {DealerLetter(), 0};
    CentredText(dc, letter, {x, y, x + c, y + c});
}

// The font is selected before the lines are measured, since the text size depends on the font in
// the device context. The field is painted first, then the frame around it, then the text.
static void DrawTitleBox(plat::Dc dc)
{
    const int c = TITLE_CORNER;
    TitleLines t;
    ChooseTitleLines(t);
    plat::Use(dc, g_DealFont18);
    int widest = 0;
    for (int i = 0; i < t.count; ++i)
        widest = std::max(widest, plat::TextSize(dc, t.line[i]).width + 10);
    widest = std::max(widest, c);
    // One 25-pixel strip on each side surrounds the field, and each line takes 25 pixels of
    // height. Two lines with a widest of 60 give right = 50 + 7 + 60 = 117 and bottom = 4 * 25 + 1
    // = 101; the lines then lie at y 26 to 51 and 51 to 76.
    plat::Rect box = {1, 1, 2 * c + 7 + widest, (std::max(t.count, 1) + 2) * c + 1};
    plat::Rect field = {box.left + c, box.top + c, box.right - c + 1, box.bottom - c + 1};
    if (t.problemStyle)
        SelectListItemStyle(dc, g_Level);
    else
        plat::Use(dc, t.brush);
    if (g_VulNotGiven != 1 || t.count > 0) {
        // The flat style fills the field without its border (the null pen draws the brush alone).
        bool flat = g_FlatStyle == 1 && g_CardPictures == 1;
        plat::Use(dc, flat ? plat::StockPen(plat::StockPenId::Null) : g_BlackPen2);
        plat::DrawRect(dc, field);
    }
    if (g_VulNotGiven != 1)
        DrawVulnerabilityFrame(dc, box);
    plat::SetTextColour(dc, BLACK);
    // The style was selected above for the field's brush and is selected again here because the
    // black text colour has just replaced its own. A problem title appears only while no book is
    // open, so BookTextColour fails for it and the style's colour stands.
    if (t.problemStyle)
        SelectListItemStyle(dc, g_Level);
    plat::Colour ink = BLACK;
    if (BookTextColour(ink) || !t.problemStyle)
        plat::SetTextColour(dc, ink);
    // Selected once more so that the lines are drawn in the font they were measured in, whatever
    // the style call left selected.
    plat::Use(dc, g_DealFont18);
    for (int i = 0; i < t.count; ++i)
        CentredText(dc, t.line[i], {box.left + c, box.top + c + i * c, box.right - c, box.top + 2 * c + i * c});
}

// ---- the pile of quitted tricks ----

static void DrawTrickPile(plat::Dc dc)
{
    // Cleared before the early return, so switching to diagrams leaves no clickable areas from an
    // earlier pile.
    for (plat::Rect& r : g_EarlierTrickRects)
        r = {};
    if (g_CardPictures != 1)
        return;
    // During trick 5 four tricks are quitted, so the pile shows 4. While a sweep runs it shows 3,
    // because the newest trick is still on its way. The cap of 13 keeps the index within the
    // rectangle array.
    int last = std::min(g_Trick - (SweepRunning() ? 2 : 1), 13);
    int bottom = TableBottom();
    for (int t = 1; t <= last; ++t) {
        bool sideways = IsTrickWonByLeftRight(t) == 1;
        int w = sideways ? CARD_HEIGHT : CARD_WIDTH;
        int h = sideways ? CARD_WIDTH : CARD_HEIGHT;
        int x = g_AuctionBoxX + PILE_STEP * (t - 1);
        int y = bottom - 5 - h;
        DrawCardPicture(dc, 0, sideways ? BACK_SIDEWAYS : BACK_UPRIGHT, x, y, CARD_NORMAL);
        g_EarlierTrickRects[t - 1] = {x, y, x + w, y + h};
        // Each back covers all but the first 12 pixels of the one before it, so that one's
        // rectangle is cut at the new back's left edge. A click in the overlap then finds the
        // upper trick, and the last trick keeps its full width.
        if (t >= 2)
            g_EarlierTrickRects[t - 2].right = x;
    }
}

// ---- the score box ----

static const char* NotrumpShort()
{
    switch (Language()) {
    case LANG_FRENCH: case LANG_DUTCH: case LANG_ITALIAN: case LANG_GERMAN: return "SA";
    case LANG_DANISH: return "ut";
    case LANG_SPANISH: return "ST";
    default: return "NT";
    }
}

static void TricksText(char* out, int size)
{
    char n = g_SeatName[SEAT_NORTH][0], s = g_SeatName[SEAT_SOUTH][0];
    char e = g_SeatName[SEAT_EAST][0], w = g_SeatName[SEAT_WEST][0];
    // Every format takes the same six arguments in the same order; a new one must too. The blanks
    // at both ends are part of the measured width and keep the text off the divider and the box's
    // edge.
    const char* format = " %c%c %i %c%c %i ";
    if (Language() == LANG_GERMAN)
        format = " %c/%c %i %c/%c %i ";
    else if (Language() == LANG_DANISH)
        format = " %c-%c %i %c-%c %i ";
    std::snprintf(out, size, format, n, s, g_DeclarerTricks, e, w, g_DefenderTricks);
}

// Draws text and an optional suit glyph as one unit centred between left and right.
static void DrawTextAndGlyph(plat::Dc dc, const char* text, int suit, const char* after, int left, int right, int y)
{
    // The parts are measured in their own fonts before anything is drawn, as the start depends on
    // the total width. Between 600 and 700, widths of 10, 14 and 36 make 60, so the text starts at
    // 620, the glyph at 630 and the rest at 644. Suit 0 means no glyph and a null last part is
    // skipped.
    plat::Use(dc, g_DealFont20);
    int tw = plat::TextSize(dc, text).width;
    int aw = after ? plat::TextSize(dc, after).width : 0;
    int gw = 0;
    if (suit >= 1 && suit <= 4) {
        plat::Use(dc, g_SymbolFont24);
        gw = plat::TextSize(dc, g_SuitGlyph[suit]).width;
    }
    int x = left + (right - left - tw - gw - aw) / 2;
    plat::Colour ink = TextColour();
    plat::Use(dc, g_DealFont20);
    plat::SetTextColour(dc, ink);
    plat::TextAt(dc, {x, y}, text);
    if (gw > 0) {
        plat::Use(dc, g_SymbolFont24);
        plat::SetTextColour(dc, IsRedSuit(suit) ? RED_SUIT : BLACK);
        // The symbol font is larger than the text font, so the glyph is raised to sit level with
        // the text. It keeps its suit colour even when a book sets the text colour.
        plat::TextAt(dc, {x + tw, y - GLYPH_RAISE}, g_SuitGlyph[suit]);
    }
    if (aw > 0) {
        plat::Use(dc, g_DealFont20);
        plat::SetTextColour(dc, ink);
        plat::TextAt(dc, {x + tw + gw, y}, after);
    }
}

static void DrawContract(plat::Dc dc, const plat::Rect& box, int right)
{
    // Outside a problem the level comes from the tricks the declarer needs: 10 tricks give 10 - 6
    // = 4.
    int level = g_DocMode == DOC_PROBLEM ? g_BidLevel : g_TricksNeeded - 6;
    // A strain outside spades to clubs counts as notrump here. This also guards the glyph lookup
    // below, which is made just for a real suit.
    bool notrump = g_Strain < SUIT_SPADES || g_Strain > SUIT_CLUBS;
    char number[16];
    if (notrump)
        std::snprintf(number, sizeof number, "%d%s", level, NotrumpShort());
    else
        std::snprintf(number, sizeof number, "%d", level);
    const char* doubling = g_Doubled == REDOUBLED ? "xx" : g_Doubled == DOUBLED ? "x" : "";
    int declarer = g_Declarer >= 1 && g_Declarer <= 4 ? g_Declarer : SEAT_SOUTH;
    char tail[40];
    std::snprintf(tail, sizeof tail, "%s %s", doubling, g_SeatName[declarer]);
    plat::Use(dc, g_DealFont20);
    int gw = 0;
    if (!notrump) {
        plat::Use(dc, g_SymbolFont24);
        gw = plat::TextSize(dc, g_SuitGlyph[g_Strain]).width;
        plat::Use(dc, g_DealFont20);
    }
    // The 5 pixels before the seat name are a blank's worth at this size.
    int whole = plat::TextSize(dc, number).width + gw + plat::TextSize(dc, tail).width;
    // The full seat name is used if centring leaves at least 5 pixels at the left. In a width of
    // 100, a contract 90 wide leaves 5 and keeps the name; one 92 wide leaves 4 and gets the
    // initial alone. The width is measured with the same fonts DrawTextAndGlyph uses, so both must
    // change together.
    if (box.left + (right - box.left - whole) / 2 < box.left + 5)
        std::snprintf(tail, sizeof tail, "%s %c", doubling, g_SeatName[declarer][0]);
    DrawTextAndGlyph(dc, number, notrump ? 0 : g_Strain, tail, box.left, right, box.top - 1);
}

static void DrawScoreLabel(plat::Dc dc, const plat::Rect& box, int right)
{
    int lang = Language();
    if (g_ScoreLabel == 1) {
        const char* word = lang == LANG_DANISH ? "Antal stik" : lang == LANG_GERMAN ? "Stiche"
                         : lang == LANG_DUTCH ? "Slagen" : lang == LANG_SWEDISH ? "Vunna stick" : "Tricks won";
        DrawTextAndGlyph(dc, word, 0, nullptr, box.left, right, box.top - 1);
        return;
    }
    if (g_Strain < SUIT_SPADES || g_Strain > SUIT_CLUBS) {
        const char* word = lang == LANG_DUTCH ? "Sans-atout" : lang == LANG_GERMAN ? "Sans Atout"
                         : lang == LANG_DANISH ? "Sans" : lang == LANG_SWEDISH ? "Sang"
                         : lang == LANG_POLISH ? "Bez atu" : "Notrump";
        DrawTextAndGlyph(dc, word, 0, nullptr, box.left, right, box.top - 1);
        return;
    }
    // Each word ends in a blank because DrawTextAndGlyph puts the suit glyph directly after the
    // measured text.
    const char* word = lang == LANG_GERMAN ? "Trumpf " : lang == LANG_DUTCH ? "Troef "
                     : lang == LANG_DANISH || lang == LANG_SWEDISH ? "Trumf " : lang == LANG_POLISH ? "Atu " : "Trump: ";
    DrawTextAndGlyph(dc, word, g_Strain, nullptr, box.left, right, box.top - 2);
}

static void DrawScoreBox(plat::Dc dc)
{
    // Cleared before the early return, so no hit area remains when the box is not drawn.
    g_ScoreBoxRect = {};
    // The phase alone is not enough: GetPlayPhase also reports PHASE_BEFORE_LEAD while
    // g_CardPlayBusy is 1, whether or not there is a contract. The second test makes sure one
    // exists.
    if (GetPlayPhase() < PHASE_BEFORE_LEAD || g_TricksNeeded < 7)
        return;
    int bottom = IsCompactLayout() ? g_TextPanelTop + 1 : TableHeight();
    plat::Rect box = {g_AuctionBoxX, bottom - SCORE_BOX_HEIGHT, TableWidth(), bottom};
    g_ScoreBoxRect = box;
    bool flat = g_FlatStyle == 1 && g_CardPictures == 1;
    if (flat) {
        plat::Fill(dc, box, TableBrush(COLOR_AUCTION));
    } else {
        plat::Use(dc, g_CardPictures == 1 ? plat::StockPen(plat::StockPenId::Black) : g_BlackPen2);
        plat::Use(dc, TableBrush(COLOR_AUCTION));
        plat::DrawRect(dc, box);
    }
    char tricks[48];
    TricksText(tricks, sizeof tricks);
    plat::Use(dc, g_DealFont20);
    plat::SetTextColour(dc, TextColour());
    plat::Rect text = box;
    plat::TextInBox(dc, tricks, text, plat::TEXT_RIGHT | plat::TEXT_VCENTRE | plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
    // The trick counts are right-aligned, so their width gives the position of the divider and the
    // right limit for the contract or label. With a box ending at 794 and counts 90 wide, that is
    // 704.
    int x = box.right - plat::TextSize(dc, tricks).width;
    bool noTrumpLabel = g_ScoreLabel != 0 && (g_Strain < SUIT_SPADES || g_Strain > SUIT_CLUBS);
    if (!flat && !noTrumpLabel) {
        plat::Use(dc, plat::StockPen(plat::StockPenId::Black));
        plat::MovePen(dc, {x, box.top});
        plat::DrawLineTo(dc, {x, box.bottom - 1});
    }
    if (g_ScoreLabel == 1 || g_ScoreLabel == 2)
        DrawScoreLabel(dc, box, x);
    else
        DrawContract(dc, box, x);
}

// ---- the message box ----

int MessageBoxLines()
{
    // The count decides both the box's height and which texts DrawMessageBox picks; 0 means no
    // box. A complete trick gives one line, a negative end state another, and a board message
    // outside a problem one more, so all three together make 3.
    if (g_BlinkCount == 0 || !(g_TrickPos == 5 || g_EndState < 0))
        return 0;
    int n = (g_TrickPos == 5 && g_Trick > 0) ? 1 : 0;
    if (g_EndState < 0) {
        n += 1;
        if (g_BoardMessage[0] != 0 && g_DocMode != DOC_PROBLEM)
            n += 1;
    }
    if (g_EndState == END_RESULT)
        n += 1;
    return n;
}

// The bottom is fixed and the box grows upwards with the lines. It is centred between the window's
// left edge and a full bottom hand; using the full hand keeps it from shifting as cards are
// played.
plat::Rect MessageBoxRect(int lines)
{
    bool tall = (g_BigDeal == 1 || g_CardPictures == 1) && !IsCompactLayout();
    int bottom = tall ? TableHeight() : g_TextPanelTop + 1;
    int height = (lines + 1) * MESSAGE_LINE;
    int width = (TableWidth() - 20) / 3;
    int left = (GetHandPos(POS_BOTTOM, FULL_HAND_X) - width) / 2;
    plat::Rect r = {left, bottom - height, left + width, bottom};
    // The frame takes an even number of 10-pixel cells, so the lights alternate all round.
    int perimeter = 2 * (plat::Height(r) + plat::Width(r));
    // Raising the top by one pixel adds two to the perimeter. A box 258 wide and 44 high has 604;
    // raising it 3 gives 610, which is 61 cells, and since that is odd another 5 gives 620, or 62
    // cells. A perimeter already divisible by 10 is raised 5 here and stays divisible.
    r.top -= (LIGHT_CELL - perimeter % LIGHT_CELL) / 2;
    perimeter = 2 * (plat::Height(r) + plat::Width(r));
    if ((perimeter / LIGHT_CELL) % 2 == 1)
        r.top -= LIGHT_CELL / 2;
    return r;
}

static const char* RatingLine()
{
    switch (Language()) {
    case LANG_DANISH: return "Din spilf\xF8ring:";
    case LANG_DUTCH: return "Uw rating:";
    case LANG_FRENCH: return "Votre cote:";
    case LANG_GERMAN: return "Ihre Spieldurchf\xFChrung:";
    case LANG_ITALIAN: return "La tua abilit\xE0:";
    case LANG_SPANISH: return "Su Puntaje:";
    case LANG_NORWEGIAN: return "Resultat p\xE5 spillet";
    case LANG_SWEDISH: return "Ditt betyg:";
    default: return "Your Rating:";
    }
}

// A white square of the running lights at distance s along the frame's track of 10-pixel
// cells, clockwise from the top-left corner; the corner cells belong to one edge each.
static void DrawLight(plat::Dc dc, const plat::Rect& r, int s)
{
    // Each edge is one cell short, leaving its last corner to the next edge, and s is reduced by
    // the length of every edge it passes. In a box 258 by 52 the top edge is 248 long and the
    // right one 42, so s = 250 becomes 2, a square 2 pixels down the right edge.
    int top = plat::Width(r) - LIGHT_CELL, right = plat::Height(r) - LIGHT_CELL;
    plat::Rect q;
    if (s < top)
        q = {r.left + s, r.top, r.left + s + LIGHT_CELL, r.top + LIGHT_CELL};
    else if ((s -= top) < right)
        q = {r.right - LIGHT_CELL, r.top + s, r.right, r.top + s + LIGHT_CELL};
    else if ((s -= right) < top)
        q = {r.right - LIGHT_CELL - s, r.bottom - LIGHT_CELL, r.right - s, r.bottom};
    else
        s -= top, q = {r.left, r.bottom - LIGHT_CELL - s, r.left + LIGHT_CELL, r.bottom - s};
    q.left = std::max(q.left, r.left);
    q.top = std::max(q.top, r.top);
    q.right = std::min(q.right, r.right);
    q.bottom = std::min(q.bottom, r.bottom);
    if (!plat::IsEmpty(q))
        plat::Fill(dc, q, plat::StockBrush(plat::StockBrushId::White));
}

// Paints just the white cells; the caller must have filled the frame grey, or the lights of the
// previous phase would stay visible.
static void DrawLights(plat::Dc dc, const plat::Rect& r)
{
    if (g_NoAuction == 1 && g_EndState != END_RESULT)
        g_BlinkPhase = 1;  // without an auction the lights stand still
    // The four corner cells are counted twice in the perimeter, hence the 40 pixels less: 620
    // gives a track of 580, or 58 cells. Every second one is lit, and phase 1 starts one cell
    // later, so changing the phase swaps lit and grey cells.
    int track = 2 * (plat::Width(r) + plat::Height(r)) - 4 * LIGHT_CELL;
    for (int s = g_BlinkPhase == 1 ? LIGHT_CELL : 0; s < track; s += 2 * LIGHT_CELL)
        DrawLight(dc, r, s);
}

static void DrawMessageBox(plat::Dc dc)
{
    int n = MessageBoxLines();
    if (n == 0)
        return;
    plat::Rect r = MessageBoxRect(n);
    plat::Fill(dc, r, plat::StockBrush(plat::StockBrushId::Grey));
    plat::Fill(dc, {r.left + LIGHT_CELL, r.top + LIGHT_CELL, r.right - LIGHT_CELL, r.bottom - LIGHT_CELL},
               TableBrush(COLOR_AUCTION));
    DrawLights(dc, r);
    // RedrawRunningLights compares its own rectangle with this one before it touches the picture.
    s_PaintedMessageBox = r;

    const char* lines[4] = {"", "", "", ""};
    bool complete = g_TrickPos == 5;
    if (g_EndState == END_RESULT) {
        lines[0] = RatingLine();
        lines[1] = g_TableMessage;
    } else {
        int i = 0;
        // The texts fill the lines in a fixed order: table message, trick end text, board message.
        // A complete trick with three lines shows all three; without a complete trick, two lines
        // show the trick end text and the board message. Entries beyond n are filled but not
        // drawn.
        if (complete && (n > 1 || g_EndState == END_NONE))
            lines[i++] = g_TableMessage;
        lines[i++] = g_TrickEndText;
        for (; i < 4; ++i)
            lines[i] = g_BoardMessage;
    }
    plat::Use(dc, g_DealFont20);
    plat::SetTextColour(dc, BLACK);
    int width = plat::Width(r);
    // The block of lines is centred in the box by its text height. For two lines in a box 72 high
    // the first starts (72 - 40) / 2 - 2 = 14 pixels below the top and the second 22 lower.
    int y = r.top - 2 + (plat::Height(r) - n * MESSAGE_TEXT_LINE) / 2;
    for (int i = 0; i < n && i < 4; ++i, y += MESSAGE_LINE) {
        plat::Size size = plat::TextSize(dc, lines[i]);
        // A text too wide for the margins starts at the left margin, so its beginning stays
        // readable.
        int x = size.width > width - 2 * MESSAGE_TEXT_MARGIN ? r.left + MESSAGE_TEXT_MARGIN
                                                             : r.left + (width - size.width) / 2;
        plat::TextAt(dc, {x, y}, lines[i]);
    }
}

// ---- the match band ----

// The other room's auction of the board shown as one line of calls ("1S P 4S P P P"); empty
// when none was read.
static void OtherRoomCalls(char* out, int size)
{
    static const char* const STRAINS[5] = {"NT", "S", "H", "D", "C"};
    static const char* const CALLS[4] = {"", "P", "X", "XX"};
    int n = std::snprintf(out, static_cast<std::size_t>(size), "Other room:");
    int calls = 0;
    // snprintf returns the length the full text would have had, so n can pass size. Both loops
    // test this before the next write, as size - n would otherwise turn negative and become a huge
    // unsigned length.
    for (int row = 1; row <= AUCTION_ROUNDS && n < size; ++row)
        for (int column = 1; column <= 4 && n < size; ++column) {
            const AuctionCell& c = g_OtherRoomAuction[row][column];
            // Level 0 with strain 1, 2 or 3 is a pass, double or redouble; level 0 with another
            // strain is an empty cell. The test also keeps the index into CALLS in range.
            if (c.level == 0 && (c.strain < 1 || c.strain > 3))
                continue;
            if (c.level > 0)
                n += std::snprintf(out + n, static_cast<std::size_t>(size - n), " %i%s", c.level,
                                   c.strain >= 0 && c.strain <= 4 ? STRAINS[c.strain] : "?");
            else
                n += std::snprintf(out + n, static_cast<std::size_t>(size - n), " %s", CALLS[c.strain]);
            ++calls;
        }
    // Without calls the heading is wiped too, which tells DrawMatchBand to leave the line out.
    if (calls == 0)
        out[0] = 0;
}

// The band under the table of a match file: the event and segment, the match score as far
// as the user has seen it (with the carry-overs), where a player looks for the score, and
// the other room's auction once it was read beside the board.
static void DrawMatchBand(plat::Dc dc)
{
    plat::Rect band = {0, g_TextPanelTop, TableWidth(), TableHeight()};
    plat::Fill(dc, band, g_LightGreyBrush);
    plat::Use(dc, g_DealFont20);
    plat::SetTextColour(dc, BLACK);
    char line[2 * EVENT_NAME_SIZE + 8];
    std::snprintf(line, sizeof line, "%s, %s", g_EventName, g_SegmentName);
    int top = band.top + MATCH_BAND_MARGIN;
    CentredText(dc, line, {band.left, top, band.right, top + MATCH_BAND_LINE});
    if (g_PairsScoring == 1)
        return;
    int totals[2];
    MatchTotalsSoFar(totals);
    const char* unit = g_ScoringMethod == SCORING_BAM ? "boards" : g_ScoringMethod == SCORING_MPS ? "" : "IMPs";
    std::snprintf(line, sizeof line, "%s %i : %i %s   %s", g_TeamName[0], totals[0], totals[1], g_TeamName[1], unit);
    CentredText(dc, line, {band.left, top + MATCH_BAND_LINE, band.right, top + 2 * MATCH_BAND_LINE});
    // A call with a one-digit level takes at most four characters, as in " 3NT". Ten rounds of
    // four calls need 160, and the heading and the terminating zero fit in the 16 added.
    char calls[4 * AUCTION_ROUNDS * 4 + 16];
    OtherRoomCalls(calls, static_cast<int>(sizeof calls));
    if (calls[0] != 0)
        CentredText(dc, calls, {band.left, top + 2 * MATCH_BAND_LINE, band.right, top + 3 * MATCH_BAND_LINE});
}

// ---- the table view ----

static void DrawBackground(plat::Dc dc)
{
    int W = TableWidth(), H = TableHeight();
    bool compact = IsCompactLayout();
    // With the text panel on, the area below this line is left alone, because DrawTableView has
    // already painted the panel there.
    int B = compact ? g_TextPanelTop + 1 : H;
    plat::Fill(dc, {0, 0, W, B}, TableBrush(COLOR_DEAL));
    if (compact && !g_TextPanelOn) {
        int k = g_MatchFileLoaded == 1 && g_PairsScoring != 1 && g_BigDeal != 1 && g_CardPictures != 1 ? 1 : 0;
        plat::Fill(dc, {0, B - 1, W - k, H - k}, TableBrush(COLOR_HAND));
    }
}

// The panel comes first because painting it can leave a full text page, which replaces the table
// and ends the drawing. Both ways out restore the background mode.
void DrawTableView(plat::Dc dc, plat::Window window)
{
    plat::BackMode oldMode = plat::SetBackMode(dc, plat::BackMode::Transparent);
    if (g_TextPanelOn)
        PaintTextPanel(100, dc, {}, 0);   // the panel draws off-screen only
    if (g_FullTextPage == 1) {
        plat::SetBackMode(dc, oldMode);
        return;
    }
    DrawBackground(dc);
    LayoutAuctionBox();
    // The arrow flags and the hand rectangles are reset before drawing, so nothing from the
    // previous picture stays active if it is not drawn again.
    for (int& shown : g_AuctionArrowShown)
        shown = 0;
    ClearHandRects();
    DrawTitleBox(dc);
    DrawDummyColumns(dc);
    DrawHands(dc);
    DrawTrickPile(dc);
    if (g_CardPictures == 1 || g_AnnotateCards == 1 || g_ShowTrickArea == 1)
        DrawTrickArea(dc, 0, window);
    DrawAuctionBox(dc);
    DrawAuctionArrows(dc, 0);
    // A trick under review is drawn after the auction box, so it lies on top of it.
    if (g_ReviewTrick >= 0)
        DrawTrickArea(dc, 1, window);
    DrawScoreBox(dc);
    DrawMessageBox(dc);
    for (int seat = 1; seat <= 4; ++seat)
        if (g_SpeechBubble[seat][0] != 0)
            DrawSpeechBalloon(dc, SeatToScreenPos(seat));
    // DrawnOverMessageBox repeats this condition and the one for the speech bubbles. Anything new
    // drawn after the message box must be added there as well.
    if (g_MatchFileLoaded == 1 && g_BigDeal != 1 && g_PanelTextLength == 0)
        DrawMatchBand(dc);
    plat::SetBackMode(dc, oldMode);
}

// ---- the paint ----

static void ReportPictureFailed(std::intptr_t)
{
    // Runs as a posted call after the paint has ended. When Xlate reports a negative result the
    // built-in text is used, and after the box the window is told to close.
    char text[XLATE_DEFAULT_SIZE];
    if (Xlate("AE053", text, sizeof text) < 0)
        std::snprintf(text, sizeof text, "%s", PICTURE_FAILED_TEXT);
    plat::AskUser(g_hDealWnd, text, "Error", {plat::BoxStyle::OkOnly, plat::BoxStyle::None});
    plat::Message close;
    close.window = g_hDealWnd;
    close.kind = plat::Msg::Close;
    plat::Send(close);
}

// Returns 1 when the picture was rendered, 0 when there was nothing to do and -1 on the first
// failure. PaintDealWnd copies the picture on 1 alone.
int RenderTablePicture(plat::Window window)
{
    // A failure stays recorded until ResetTablePainterState, so later paints do not queue the
    // error box again.
    if (g_PaintFailed == 1)
        return 0;
    g_LinkCount = -1;
    int W = TableWidth(), H = TableHeight();
    if (W <= 0 || H <= 0)
        return 0;
    if (s_Picture.id == 0) {
        s_Picture = plat::NewDib(W, H, 32);
        s_PictureSize = {W, H};
    }
    plat::Dc dc = plat::MemoryDc();
    if (s_Picture.id == 0 || dc.id == 0) {
        plat::DeleteDc(dc);
        g_PaintFailed = 1;
        // A box opened inside the paint would run a modal loop in it: it comes afterwards.
        plat::PostCall(ReportPictureFailed, 0);
        return -1;
    }
    plat::Bitmap old = plat::Use(dc, s_Picture);
    plat::SetBackMode(dc, plat::BackMode::Transparent);
    // The contents screen and a missing deal draw no message box. Clearing the note here makes
    // RedrawRunningLights decline then instead of drawing lights over another picture.
    s_PaintedMessageBox = {};
    if (g_ScreenMode == SCREEN_CONTENTS)
        PaintContentsScreen(dc);
    else if (g_DealRecordMissing != 1)
        DrawTableView(dc, window);
    // The tip lies over everything, a full text page too.
    if (g_HotspotGlossaryIndex >= 0)
        DrawHotspotTip(dc);
    // The picture must be taken out of this device context before the next use: a bitmap can be
    // selected into one context at a time, and PaintDealWnd selects it into another straight
    // afterwards.
    plat::Use(dc, old);
    plat::DeleteDc(dc);
    return 1;
}

void PaintDealWnd(plat::Window window)
{
    // Start and finish are paired even when nothing is rendered. Without them the window's area
    // would stay invalid and paint messages would keep coming.
    plat::PaintInfo paint = plat::StartPaint(window);
    plat::UsePalette(paint.dc, g_DeckPalette);
    plat::RealizePalette(paint.dc);
    if (RenderTablePicture(window) == 1 && g_HoldBlit != 1) {
        plat::Dc dc = plat::MemoryDc();
        plat::Bitmap old = plat::Use(dc, s_Picture);
        plat::Blit(paint.dc, {0, 0, s_PictureSize.width, s_PictureSize.height}, dc, {0, 0}, plat::Rop::Copy);
        plat::Use(dc, old);
        plat::DeleteDc(dc);
    }
    plat::FinishPaint(window, paint);
}


// Whether anything the table view draws after the message box might lie over it.
static bool DrawnOverMessageBox()
{
    for (int seat = 1; seat <= 4; ++seat) {
        if (g_SpeechBubble[seat][0] != 0)
            return true;
    }
    return g_HotspotGlossaryIndex >= 0 || (g_MatchFileLoaded == 1 && g_BigDeal != 1 && g_PanelTextLength == 0);
}

// Redraws the frame alone in the kept picture and copies that rectangle to the window. A result of
// 0 means nothing was changed and the lights need a full paint; 1 means they are up to date.
int RedrawRunningLights(plat::Window window)
{
    int lines = MessageBoxLines();
    // The short way is open just when the table is on screen, no card is moving and nothing may
    // cover the box. The cover test does not compare rectangles: one speech bubble anywhere is
    // enough to decline.
    if (s_Picture.id == 0 || lines == 0 || plat::IsEmpty(s_PaintedMessageBox) || g_HoldBlit == 1 ||
        g_ScreenMode == SCREEN_CONTENTS || g_FullTextPage == 1 || g_CardMoveRunning == 1 || DrawnOverMessageBox())
        return 0;
    // The box must stand where the last paint put it, in a picture of the table's size.
    plat::Rect r = MessageBoxRect(lines);
    if (r != s_PaintedMessageBox || s_PictureSize != plat::Size{TableWidth(), TableHeight()})
        return 0;
    plat::Dc dc = plat::MemoryDc();
    plat::Bitmap old = plat::Use(dc, s_Picture);
    plat::Brush grey = plat::StockBrush(plat::StockBrushId::Grey);
    // The grey strips wipe the old lights. The upper and lower ones take the full width and the
    // side ones fit between them, so the text inside stays as it was.
    plat::Fill(dc, {r.left, r.top, r.right, r.top + LIGHT_CELL}, grey);
    plat::Fill(dc, {r.left, r.bottom - LIGHT_CELL, r.right, r.bottom}, grey);
    plat::Fill(dc, {r.left, r.top + LIGHT_CELL, r.left + LIGHT_CELL, r.bottom - LIGHT_CELL}, grey);
    plat::Fill(dc, {r.right - LIGHT_CELL, r.top + LIGHT_CELL, r.right, r.bottom - LIGHT_CELL}, grey);
    DrawLights(dc, r);
    plat::Dc windowDc = plat::WindowDc(window);
    plat::Blit(windowDc, r, dc, {r.left, r.top}, plat::Rop::Copy);
    plat::ReleaseDc(window, windowDc);
    plat::Use(dc, old);
    plat::DeleteDc(dc);
    return 1;
}

// The picture stays owned here: callers must not delete it or keep it past
// DeleteTablePainterObjects. Before the first successful render its id is 0.
plat::Bitmap TablePicture()
{
    return s_Picture;
}

void DeleteTablePainterObjects()
{
    plat::Delete(s_Picture);
    // The zero id is what makes RenderTablePicture create a new picture, and it stops
    // RedrawRunningLights until then.
    s_Picture = {};
    s_PictureSize = {};
    s_PaintedMessageBox = {};
}

// Keeps the picture itself; freeing it is left to DeleteTablePainterObjects. Clearing the failure
// flag lets the next paint try again.
void ResetTablePainterState()
{
    g_PaintFailed = 0;
    g_HoldBlit = 0;
    for (plat::Rect& e : g_EarlierTrickRects)
        e = plat::Rect{};
    g_ScoreBoxRect = plat::Rect{};
    s_PaintedMessageBox = {};
}

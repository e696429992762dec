// The trick area: the cards of the current trick beside their players, each with a small
// speech box that tells the play in the interface language when narration is on, and the
// review of an earlier trick in a box at the right of the window, card by card and in the
// past tense. Also the autoplay of forced cards.

#include "window/trick_narration.h"

#include "lessons/lessons_state.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/play_engine.h"
#include "window/card_decks.h"
#include "window/deal_window.h"
#include "window/table_layout.h"
#include "window/window_state.h"
#include "window/table_colours.h"

#include "platform/canvas.h"
#include "platform/font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// ---- the autoplay of forced cards ----

// ---- the texts ----

constexpr int CASE_LEAD = 0;
// The case numbers index first, start and after in NarrationTexts, so each language must list its
// texts in the order lead, follow, trump, discard.
constexpr int CASE_FOLLOW = 1;
constexpr int CASE_TRUMP = 2;
constexpr int CASE_DISCARD = 3;

// One language's narration: per case the first line (current trick, review), the start of
// the second line and the text after the card; the winner's connector and its line
// (current, review); the review box's two lines. Code-page bytes.
struct NarrationTexts {
    // Formats that take the card's position in the trick and then the seat's name. A translation
    // has to keep %i before %s, because FormatNarration passes them in that order.
    const char* first[4][2];
    // Drawn directly before the suit sign, so a text that is not empty carries its own space at
    // the end.
    const char* start[4];
    // Joined directly to the rank, so a word here begins with a space.
    const char* after[4];
    // Ends the second line of the winning card in place of the full stop.
    const char* connector;
    const char* winning[2];
    const char* trickLine;
    // Takes two initials and a count for North-South, then the same for East-West.
    const char* countLine;
};

static const NarrationTexts ENGLISH = {
    {{"%i. %s leads ", "%i. %s led "}, {"%i. %s follows", "%i. %s followed"},
     {"%i. %s trumps", "%i. %s trumped"}, {"%i. %s discards", "%i. %s discarded"}},
    {" the ", "with the ", "with the ", "the "},
    {"", "", "", ""},
    ",", {"winning trick %i.", "winning trick %i."}, "Trick %i", "%c%c %i %c%c %i"};

// German splits its verbs round the card: "spielt" ends the first line and "aus" follows the rank.
// For a trump the first line has just the position and the name, and the verb opens the second
// line.
static const NarrationTexts GERMAN = {
    {{"%i. %s spielt ", "%i. %s spielte "}, {"%i. %s gibt", "%i. %s gab"},
     {"%i. %s ", "%i. %s "}, {"%i. %s wirft ", "%i. %s warf "}},
    {"", "", "trumpft ", ""},
    {" aus", " zu", "", " ab"},
    " und", {"gewinnt Stich %i.", "gewann Stich %i."}, "Stich %i", "%c/%c %i %c/%c %i"};

// The lead texts here serve tricks 2 to 13. For trick 1 FirstLineFormat, LineStart and
// FormatNarration each put in their own wording, so a change to the Dutch lead has to consider all
// three.
static const NarrationTexts DUTCH = {
    {{"%i. %s speelt ", "%i. %s speelde "}, {"%i. %s bekent", "%i. %s bekende"},
     {"%i. %s troeft", "%i. %s troefde"}, {"%i. %s gooit", "%i. %s gooide"}},
    {"", "met de ", "met de ", "de "},
    {" voor", "", "", ""},
    ",", {"wint slag %i.", "won slag %i."}, "Slag %i:", "%c%c %i %c%c %i"};

// A hex escape takes in every hex digit after it, so a literal is broken in two where the next
// letter is one of a to f, as in "d\xE9" "fausse". Joining the pieces would change the character
// or fail to compile.
static const NarrationTexts FRENCH = {
    {{"%i. %s entame ", "%i. %s a entam\xE9 "}, {"%i. %s fournit", "%i. %s a fourni"},
     {"%i. %s coupe", "%i. %s a coup\xE9"}, {"%i. %s d\xE9" "fausse", "%i. %s a d\xE9" "fauss\xE9"}},
    {" le ", "le ", "avec le ", "le "},
    {"", "", "", ""},
    ",", {"remporte la lev\xE9" "e %i.", "a remport\xE9 la lev\xE9" "e %i."}, "Lev\xE9" "e %i:", "%c%c %i %c%c %i"};

static const NarrationTexts ITALIAN = {
    {{"%i. %s attacca ", "%i. %s ha attaccato "}, {"%i. %s risponde", "%i. %s ha risposto"},
     {"%i. %s taglia", "%i. %s ha tagliato"}, {"%i. %s scarta", "%i. %s ha scartato"}},
    {"con il ", "con il ", "con il ", "il "},
    {"", "", "", ""},
    ",", {"vince la presa %i.", "ha vinto la presa %i."}, "Presa %i:", "%c%c %i %c%c %i"};

static const NarrationTexts SPANISH = {
    {{"%i. %s sale ", "%i. %s sali\xF3 "}, {"%i. %s asiste", "%i. %s asisti\xF3"},
     {"%i. %s falla", "%i. %s fall\xF3"}, {"%i. %s descarta", "%i. %s descart\xF3"}},
    {"del ", "el ", "con el ", "el "},
    {"", "", "", ""},
    ",", {"gana la baza %i.", "gan\xF3 la baza %i."}, "Baza %i:", "%c%c %i %c%c %i"};

static const NarrationTexts DANISH = {
    {{"%i. %s spiller ud ", "%i. %s spillede ud "}, {"%i. %s bekender", "%i. %s bekendte"},
     {"%i. %s trumfer", "%i. %s trumfede"}, {"%i. %s kaster", "%i. %s kastede"}},
    {"", "med ", "med ", ""},
    {"", "", "", ""},
    ",", {"vinder stik %i.", "vandt stik %i."}, "Stik %i:", "%c%c %i %c%c %i"};

static const NarrationTexts NORWEGIAN = {
    {{"%i. %s spiller ut ", "%i. %s spilte ut "}, {"%i. %s f\xF8lger", "%i. %s fulgte"},
     {"%i. %s stjeler", "%i. %s stjal"}, {"%i. %s kaster", "%i. %s kastet"}},
    {"", "med ", "med ", ""},
    {"", "", "", ""},
    ",", {"vinner stikk %i.", "vant stikk %i."}, "Stikk %i:", "%c%c %i %c%c %i"};

static const NarrationTexts SWEDISH = {
    {{"%i. %s spelar ut ", "%i. %s spelade ut "}, {"%i. %s bek\xE4nner", "%i. %s bek\xE4nde"},
     {"%i. %s trumfar", "%i. %s trumfade"}, {"%i. %s kastar", "%i. %s kastade"}},
    {"", "med ", "med ", ""},
    {"", "", "", ""},
    " som ", {" vinner stick %i.", " vann stick %i."}, "Stick %i:", "%c%c %i %c%c %i"};

// The connector is empty, so a winning card's second line ends without a mark and the sentence
// runs on into the third line with "i".
static const NarrationTexts POLISH = {
    {{"%i. %s wychodzi ", "%i. %s wyszed\xB3 "}, {"%i. %s dok\xB3" "ada", "%i. %s do\xB3o\xBFy\xB3"},
     {"%i. %s przebija", "%i. %s przebi\xB3"}, {"%i. %s zrzuca", "%i. %s zrzuci\xB3"}},
    {"", "", "", ""},
    {"", "", "", ""},
    "", {"i bierze lewe %i.", "i wzial lewe %i."}, "Trick %i", "%c%c %i %c%c %i"};

// A language number outside 1 to LANGUAGE_COUNT falls back to English, so the special cases that
// compare Language() agree with the table Texts() picks.
static int Language()
{
    return g_Language >= 1 && g_Language <= LANGUAGE_COUNT ? g_Language : LANG_ENGLISH;
}

static const NarrationTexts& Texts()
{
    switch (Language()) {
    case LANG_GERMAN: return GERMAN;
    case LANG_DUTCH: return DUTCH;
    case LANG_FRENCH: return FRENCH;
    case LANG_ITALIAN: return ITALIAN;
    case LANG_SPANISH: return SPANISH;
    case LANG_DANISH: return DANISH;
    case LANG_NORWEGIAN: return NORWEGIAN;
    case LANG_SWEDISH: return SWEDISH;
    case LANG_POLISH: return POLISH;
    default: return ENGLISH;
    }
}

// The order of the tests matters. The first card is a lead even if it is a trump, and a trump
// played on a trump lead counts as following. With hearts led and spades trumps, a spade is a
// trump and a club a discard. When g_Strain is not one of the four suits, a card off the suit led
// is a discard.
static int CardCase(int trick, int position, int suit)
{
    if (position == 1)
        return CASE_LEAD;
    if (suit == g_TrickSuitLed[trick])
        return CASE_FOLLOW;
    if (g_Strain >= SUIT_SPADES && g_Strain <= SUIT_CLUBS && suit == g_Strain)
        return CASE_TRUMP;
    return CASE_DISCARD;
}

// The start of the second line: Dutch leads to the first trick with its own verb, and
// Spanish chooses the article by the card.
static const char* LineStart(int trick, int kind, int rank, int review)
{
    const NarrationTexts& t = Texts();
    if (Language() == LANG_DUTCH && kind == CASE_LEAD && trick == 1)
        return "met ";
    if (Language() == LANG_SPANISH) {
        // The queen takes the feminine article: a trump queen gives "con la ", a trump king "con
        // el ". A reviewed lead has "de " for every rank.
        bool queen = rank == RANK_QUEEN;
        switch (kind) {
        case CASE_LEAD: return review ? "de " : queen ? "de la " : "del ";
        case CASE_TRUMP: return queen ? "con la " : "con el ";
        default: return queen ? "la " : "el ";
        }
    }
    return t.start[kind];
}

static const char* FirstLineFormat(int trick, int kind, int review)
{
    if (Language() == LANG_DUTCH && kind == CASE_LEAD && trick == 1)
        return review ? "%i. %s kwam uit " : "%i. %s komt uit ";
    return Texts().first[kind][review ? 1 : 0];
}

// Ten is handled first because the letter table yields a single character per rank. The Swedish
// jack needs two letters as well, so the buffer must hold at least three bytes with the
// terminator.
void NarrationRankText(int rank, char* out, int size)
{
    if (rank == 10)
        std::snprintf(out, size, "10");
    else if (rank == RANK_JACK && Language() == LANG_SWEDISH)
        std::snprintf(out, size, "kn");
    else if (rank >= 2 && rank <= 14)
        std::snprintf(out, size, "%c", g_RankLetters[rank]);
    else
        std::snprintf(out, size, "?");
}

// Builds the two or three lines of one card. For example, if West trumps with the spade five as
// third card and wins trick 4, English gives "3. West trumps", then "with the ", the suit and
// "5,", then "winning trick 4.". In the review the first line becomes "3. West trumped".
void FormatNarration(int trick, int position, int review, NarrationLines& lines)
{
    // Cleared before the checks, so a trick, position or card out of range leaves empty lines;
    // DrawTrickArea draws no box when the count is 0.
    lines = NarrationLines{};
    if (trick < 1 || trick > 13 || position < 1 || position > 4)
        return;
    const TrickRecord& card = g_Tricks[trick][position];
    if (card.seat < 1 || card.seat > 4 || !IsValidCard(card.suit, card.rank))
        return;
    const NarrationTexts& t = Texts();
    int kind = CardCase(trick, position, card.suit);
    std::snprintf(lines.first, sizeof lines.first, FirstLineFormat(trick, kind, review), position,
                  g_SeatName[card.seat]);
    std::snprintf(lines.start, sizeof lines.start, "%s", LineStart(trick, kind, card.rank, review));
    lines.suit = card.suit;
    char rank[4];
    NarrationRankText(card.rank, rank, sizeof rank);
    // The winner is named in the current trick once the trick is closed and no card is moving;
    // before that each card ends with a full stop. A reviewed trick counts as complete at every
    // step.
    bool complete = review || (g_TrickPos == TRICK_CLOSED_POS && trick == g_Trick && g_CardMoveRunning == 0);
    bool winner = complete && card.seat == g_TrickWinner[trick];
    const char* after = t.after[kind];
    // The first line for trick 1 already holds the whole verb, "komt uit", so the " voor" that
    // belongs to "speelt" is dropped.
    if (Language() == LANG_DUTCH && kind == CASE_LEAD && trick == 1)
        after = "";
    std::snprintf(lines.rank, sizeof lines.rank, "%s%s%s", rank, after, winner ? t.connector : ".");
    lines.count = 2;
    if (winner) {
        std::snprintf(lines.third, sizeof lines.third, t.winning[review ? 1 : 0], trick);
        lines.count = 3;
    }
}

void FormatReviewLines(int trick, char* trickLine, int trickSize, char* countLine, int countSize)
{
    const NarrationTexts& t = Texts();
    std::snprintf(trickLine, trickSize, t.trickLine, trick);
    // The tricks won up to the reviewed one, in every language.
    int ns = 0, ew = 0;
    // Counts the reviewed trick itself too. A winner that is none of the four seats adds to
    // neither side.
    for (int i = 1; i <= trick && i <= 13; ++i) {
        int w = g_TrickWinner[i];
        if (w == SEAT_NORTH || w == SEAT_SOUTH)
            ++ns;
        else if (w == SEAT_EAST || w == SEAT_WEST)
            ++ew;
    }
    // The initials are the first byte of each seat name. With English names, three tricks to
    // North-South and two to East-West give "NS 3 EW 2"; the German format gives "N/S 3 E/W 2"
    // with the same names.
    std::snprintf(countLine, countSize, t.countLine, g_SeatName[SEAT_NORTH][0], g_SeatName[SEAT_SOUTH][0], ns,
                  g_SeatName[SEAT_EAST][0], g_SeatName[SEAT_WEST][0], ew);
}

// ---- drawing ----

constexpr int LINE_HEIGHT = 17;        // the 14-pixel font + 3
constexpr int BOX_CORNER = 10;
// The suit sign has its own font, so it is drawn this many pixels above the y of the text beside
// it.
constexpr int GLYPH_RAISE = 3;
constexpr plat::Colour BLACK = plat::Rgb(0, 0, 0);
constexpr plat::Colour RED_SUIT = plat::Rgb(255, 0, 0);

static bool NarrationOn()
{
    return g_AnnotateCards == 1 || g_ShowTrickArea == 1;
}

// DrawTrickArea draws nothing while one of these four moves runs.
static bool SweepRunning()
{
    return g_CardMoveKind == MOVE_GATHER || g_CardMoveKind == MOVE_GATHER_SIDEWAYS ||
           g_CardMoveKind == MOVE_UNGATHER || g_CardMoveKind == MOVE_UNGATHER_SIDEWAYS;
}

// In the compact layout the text panel bounds the review box from below; otherwise the box may use
// the whole table height.
static int BottomLimit()
{
    return IsCompactLayout() ? g_TextPanelTop + 1 : TableHeight();
}

// Each part is measured in the font it is drawn with. The symbol font stays selected on return,
// which is why DrawNarrationBox selects the text font again before drawing the start.
static int SecondLineWidth(plat::Dc dc, const NarrationLines& lines)
{
    plat::Use(dc, g_DealFont14);
    int w = plat::TextSize(dc, lines.start).width + plat::TextSize(dc, lines.rank).width;
    plat::Use(dc, g_SymbolFont16);
    return w + plat::TextSize(dc, g_SuitGlyph[lines.suit]).width;
}

// Selects the font before measuring, since the width depends on it. A text 60 wide in a span of
// 100 starts 20 from the left; one wider than the span sticks out on both sides.
static void CentredLine(plat::Dc dc, const char* text, int left, int right, int y)
{
    plat::Use(dc, g_DealFont14);
    int w = plat::TextSize(dc, text).width;
    plat::TextAt(dc, {left + (right - left - w) / 2, y}, text);
}

// The box of one card's narration; box.left/top placed by the caller, lines of lineHeight.
static void DrawNarrationBox(plat::Dc dc, const NarrationLines& lines, plat::Rect box, int lineHeight, bool review,
                             bool outlined)
{
    // The review box behind is itself light grey, so a card's box there takes the names' colour to
    // stand out from it.
    plat::Brush fill = review ? TableBrush(COLOR_NAMES) : g_LightGreyBrush;
    plat::Brush oldBrush = plat::Use(dc, fill);
    // The null pen leaves the box without a border; a rounded rectangle is otherwise outlined with
    // whatever pen is selected.
    plat::Pen oldPen = plat::Use(dc, outlined ? g_BlackPen2 : plat::StockPen(plat::StockPenId::Null));
    plat::DrawRoundRect(dc, box, BOX_CORNER, BOX_CORNER);
    plat::Use(dc, oldBrush);
    plat::Use(dc, oldPen);
    plat::SetTextColour(dc, BLACK);
    // Centres a line of 17 pixels in lineHeight: a height of 17 starts the text 1 pixel below the
    // top, a height of 25 starts it 5 below. The later lines keep the same inset by stepping a
    // full lineHeight.
    int y = box.top + (lineHeight - LINE_HEIGHT) / 2 + 1;
    CentredLine(dc, lines.first, box.left, box.right, y);
    y += lineHeight;
    int w = SecondLineWidth(dc, lines);
    // The second line is three pieces in two fonts, so it is centred by their total width and x
    // moves on by each piece's own width.
    int x = box.left + (plat::Width(box) - w) / 2;
    plat::Use(dc, g_DealFont14);
    plat::TextAt(dc, {x, y}, lines.start);
    x += plat::TextSize(dc, lines.start).width;
    plat::Use(dc, g_SymbolFont16);
    // The red applies to the suit sign alone; the colour goes back to black before the rank.
    plat::SetTextColour(dc, IsRedSuit(lines.suit) ? RED_SUIT : BLACK);
    plat::TextAt(dc, {x, y - GLYPH_RAISE}, g_SuitGlyph[lines.suit]);
    x += plat::TextSize(dc, g_SuitGlyph[lines.suit]).width;
    plat::Use(dc, g_DealFont14);
    plat::SetTextColour(dc, BLACK);
    plat::TextAt(dc, {x, y}, lines.rank);
    if (lines.count == 3)
        CentredLine(dc, lines.third, box.left, box.right, y + lineHeight);
}

static int BoxWidth(plat::Dc dc, const NarrationLines& lines)
{
    plat::Use(dc, g_DealFont14);
    int w = std::max(plat::TextSize(dc, lines.first).width, SecondLineWidth(dc, lines));
    if (lines.count == 3)
        w = std::max(w, plat::TextSize(dc, lines.third).width);
    return w + 5;
}

// Beside a card picture at (cx, cy) of the seat at the screen position: right of the card
// for the bottom and right seats, left of it for the others; below the bottom seat's card,
// above the top seat's, bottom-aligned for the left seat and top-aligned for the right.
static plat::Rect BoxBesideCard(int position, int cx, int cy, int width, int height)
{
    // Leaves a small gap beside the card: with cx 200 and a width of 100, a box on the left runs
    // from 96 to 196, 4 pixels clear of the picture.
    int left = position == POS_BOTTOM || position == POS_RIGHT ? cx + CARD_WIDTH + 5 : cx - 4 - width;
    int top = cy;
    switch (position) {
    case POS_BOTTOM: top = cy + CARD_HEIGHT; break;   // below the card
    case POS_TOP: top = cy - height; break;           // above the card
    // The lower edges of box and card are level, so a third line makes the box grow upwards.
    case POS_LEFT: top = cy + CARD_HEIGHT - height; break;
    default: top = cy; break;
    }
    return {left, top, left + width, top + height};
}

// The review box and the offset that moves the trick's cards into it.
static plat::Rect ReviewBox(plat::Dc dc, plat::Point& offset)
{
    // Reads g_TrickSquare, so LayoutTrickSquare must have run before, as DrawTrickArea sees to.
    const plat::Rect& sq = g_TrickSquare;
    bool narration = NarrationOn();
    bool english = Language() == LANG_ENGLISH;
    int width = plat::Width(sq) + 45 + (english ? 0 : 50);
    if (narration) {
        plat::Use(dc, g_DealFont14);
        // Makes room for a narration box on either side of the cards, measured on an English
        // sample in every language; the 50 pixels above are the extra for the other languages.
        width += 2 * plat::TextSize(dc, "2. West discarded").width - 20;
    }
    // With narration the box is 6 + 6 * 17 + 14 = 122 pixels higher than the square. Centring the
    // square leaves 61 above and 61 below, enough for the three lines (51 pixels) of the top and
    // bottom seats' boxes.
    int height = plat::Height(sq) + 6 + (narration ? 6 * LINE_HEIGHT + 14 : 30);
    // Stays clear of the lower edge by a card's height and 10 when pictures of cards are on,
    // otherwise by 25.
    int bottom = BottomLimit() - (g_CardPictures == 1 ? CARD_HEIGHT + 10 : 25);
    int right = TableWidth() - 5;
    plat::Rect box = {right - width, bottom - height, right, bottom};
    // The offset is added to the normal trick positions, so it holds the distance from the square
    // to its place in the box, not a position. Without narration the square goes 5 pixels from the
    // top and right edges.
    int squareTop = box.top + (height - plat::Height(sq)) / 2;
    if (narration)
        offset = {english ? 170 : 145, squareTop - sq.top};
    else
        offset = {box.right - 5 - plat::Width(sq) - sq.left, box.top + 5 - sq.top};
    return box;
}

void DrawTrickArea(plat::Dc dc, int review, plat::Window)
{
    // g_ReviewTrick counts from 0 and g_Trick from 1, so a g_ReviewTrick of 0 reviews trick 1.
    int trick = review ? g_ReviewTrick + 1 : g_Trick;
    if (trick < 1 || trick > 13 || g_CardPlayBusy == 1 || SweepRunning())
        return;
    // g_TrickPos is one more than the number of cards to show: 4 gives three cards. A card still
    // on its way to the trick is taken off, which leaves two.
    int shown = review ? std::min(g_TrickReviewStep, 4) : std::min(g_TrickPos - 1, 4) - (g_CardMoveToTrick ? 1 : 0);
    // Just tricks before the current one can be reviewed: with g_Trick 5, g_ReviewTrick may be at
    // most 3, which is trick 4. Leaving here also avoids an empty review box at step 0.
    if (review && (g_ReviewTrick > g_Trick - 2 || shown < 1))
        return;
    // Must come before ReviewBox, which places its box and offset by the square.
    LayoutTrickSquare();
    // Keeps the text from painting a background over the boxes; the caller's mode is put back at
    // the end.
    plat::BackMode oldMode = plat::SetBackMode(dc, plat::BackMode::Transparent);
    plat::Point offset = {0, 0};
    if (review) {
        plat::Rect box = ReviewBox(dc, offset);
        plat::Brush oldBrush = plat::Use(dc, g_LightGreyBrush);
        plat::Pen oldPen = plat::Use(dc, plat::StockPen(plat::StockPenId::Black));
        plat::DrawRoundRect(dc, box, BOX_CORNER, BOX_CORNER);
        plat::Use(dc, oldBrush);
        plat::Use(dc, oldPen);
        char trickLine[32], countLine[32];
        FormatReviewLines(trick, trickLine, sizeof trickLine, countLine, sizeof countLine);
        plat::Use(dc, g_DealFont20);
        plat::SetTextColour(dc, BLACK);
        plat::TextAt(dc, {box.left + 3, box.bottom - 46}, trickLine);
        plat::TextAt(dc, {box.left + 3, box.bottom - 24}, countLine);
    }
    // A review shows pictures even when the user has chosen the hand diagram.
    bool pictures = review || g_CardPictures == 1;
    bool highlightWinner = review || g_AnnotateCards == 1 || g_ShowWinningCard == 1;
    // Taken from the last card shown, so the highlight follows whoever is winning at that point
    // and can move as more cards appear. With no card shown there is no record to read, hence the
    // 0.
    int winningSeat = shown >= 1 ? g_Tricks[trick][shown].winSeat : 0;
    for (int p = 1; p <= shown; ++p) {
        const TrickRecord& t = g_Tricks[trick][p];
        int position = SeatToScreenPos(t.seat);
        // A record without a place on the screen or a valid card is passed over, and the remaining
        // cards are still drawn.
        if (position < 1 || !IsValidCard(t.suit, t.rank))
            continue;
        int cx = GetTrickCardPos(position, 0) + offset.x;
        int cy = GetTrickCardPos(position, 1) + offset.y;
        if (pictures) {
            bool winning = highlightWinner && t.seat == winningSeat;
            DrawCardPicture(dc, t.suit, t.rank, cx, cy, winning ? CARD_HIGHLIGHTED : CARD_NORMAL);
        }
        if (!NarrationOn())
            continue;
        NarrationLines lines;
        FormatNarration(trick, p, review, lines);
        if (lines.count == 0)
            continue;
        int width = BoxWidth(dc, lines);
        if (pictures) {
            DrawNarrationBox(dc, lines, BoxBesideCard(position, cx, cy, width, lines.count * LINE_HEIGHT), LINE_HEIGHT,
                             review, false);
        } else {
            const plat::Rect& area = g_SeatAreaRects[position];
            // Without pictures the box lies in the seat's own area, 7 pixels from its right edge,
            // and two lines fill the height: an area 60 high gives lines of 30. A third line then
            // reaches 30 below the area. Low areas keep the minimum of 17.
            int lineHeight = std::max(LINE_HEIGHT, plat::Height(area) / 2);
            plat::Rect box = {area.right - 7 - width, area.top, area.right - 7, area.top + lines.count * lineHeight};
            DrawNarrationBox(dc, lines, box, lineHeight, review, true);
        }
    }
    // Reached by every path that changed the mode, because the early returns all come before the
    // change.
    plat::SetBackMode(dc, oldMode);
}

// Calls and the bidding box. The box offers the calls the auction's legality rules allow
// (model/auction.h), the one copy the quiz's checks and keyboard answer also use. Drawing
// records every button's rectangle; the mouse tracking tests against those rectangles only.
#include "window/bidding_box.h"

#include "lessons/lessons_state.h"
#include "lessons/questions.h"
#include "model/deal_model.h"
#include "model/model_state.h"
#include "window/deal_window.h"
#include "window/mouse_input.h"
#include "window/table_layout.h"
#include "window/table_painter.h"
#include "window/window_state.h"
#include "window/table_colours.h"

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Draws single calls for the auction and runs the box of buttons in which the user enters one.
// ShowBiddingBox clears the entered call and the mouse state. DrawBiddingBox lays out the legal
// buttons and fills g_BiddingBoxRects, so nothing can be hit before the first drawing.
// TrackBiddingBoxMouse turns pointer positions into g_BidBoxHover and g_BidBoxPressed, and
// BiddingBoxButtonUp turns a release on the pressed button into g_UserCallLevel and
// g_UserCallStrain. A bid takes two clicks, level and then strain, so a level with strain -1 is a
// bid half entered.
int g_BiddingBoxShown = 0;
int g_BidBoxHover = 0;
int g_BidBoxPressed = 0;
// Zero means not measured yet, and DrawBiddingBox then measures by itself.
int g_BidButtonWidth = 0;
int g_BidButtonHeight = 0;
BiddingBoxLayout g_BiddingBoxRects;

// A button is 1.2 times the 26-pixel call font high; the symbol font of the strain row is
// the same 1.2 x 26, truncated.
constexpr int BID_FONT_HEIGHT = 26;
constexpr int BID_BUTTON_HEIGHT = BID_FONT_HEIGHT * 12 / 10;   // 31
constexpr int BID_BUTTON_CORNER = 10;
// One above the highest level, so subtracting the lowest legal level gives the number of level
// buttons: 8 - 3 = 5 for levels 3 to 7.
constexpr int NO_LEVEL_LEFT = 8;
// A pressed button's label moves by this much, as if pushed in.
constexpr int PRESSED_SHIFT_X = 2;
constexpr int PRESSED_SHIFT_Y = 1;

constexpr plat::Colour RED_SUIT_COLOUR = plat::Rgb(255, 0, 0);
constexpr plat::Colour BLACK = plat::Rgb(0, 0, 0);
constexpr plat::Colour PASS_COLOUR = plat::Rgb(64, 255, 64);
constexpr plat::Colour DOUBLE_COLOUR = plat::Rgb(255, 64, 64);
constexpr plat::Colour REDOUBLE_COLOUR = plat::Rgb(48, 48, 207);

// ---- words ----

struct CallWords {
    // DrawCall passes the strain of a level 0 call straight in as the index, so this order must
    // match CALL_PASS, CALL_DOUBLE and CALL_REDOUBLE.
    const char* word[4];   // notrump, pass, double, redouble
};
// By interface language 1..10.
static const CallWords CALL_WORDS[LANGUAGE_COUNT + 1] = {
    {{"NT", "Pass", "Dbl", "Rdbl"}},
    {{"ut", "Pas", "Dbl", "Rdbl"}},
    {{"SA", "Pas", "Dbl", "Rdb"}},
    {{"NT", "Pass", "Dbl", "Rdbl"}},
    {{"SA", "Passe", "X", "XX"}},
    {{"SA", "Passe", "Ktr.", "Rktr."}},
    {{"SA", "Passo", "X", "XX"}},
    {{"ST", "Paso", "Dbl", "Rdbl"}},
    {{"NT", "Pass", "X", "XX"}},
    {{"NT", "Pass", "D", "RD"}},
    {{"BA", "Pas", "Ktr.", "Rktr."}},
};
// The buttons have a table of their own because their labels can differ from the words in the
// auction: row 4 has "Pass" here and "Passe" above. Both tables need a row for each language in
// the same order, with row 0 as the fallback.
static const CallWords BOX_LABELS[LANGUAGE_COUNT + 1] = {
    {{"NT", "Pass", "Dbl", "Rdbl"}},
    {{"ut", "Pas", "Dbl", "Rdbl"}},
    {{"SA", "Pas", "Dbl", "Rdbl"}},
    {{"NT", "Pass", "Dbl", "Rdbl"}},
    {{"NT", "Pass", "Dbl", "Rdbl"}},
    {{"SA", "Passe", "Dbl", "Rdbl"}},
    {{"NT", "Pass", "Dbl", "Rdbl"}},
    {{"NT", "Pass", "Dbl", "Rdbl"}},
    {{"NT", "Pass", "Dbl", "Rdbl"}},
    {{"NT", "Pass", "Dbl", "Rdbl"}},
    {{"NT", "Pas", "Dbl", "Rdbl"}},
};

static int LanguageIndex(int language)
{
    return language >= 1 && language <= LANGUAGE_COUNT ? language : 0;
}

const char* CallWord(int language, int kind)
{
    // A kind out of range gives an empty text and not null, so the result can go straight to the
    // text functions.
    return kind >= 0 && kind <= 3 ? CALL_WORDS[LanguageIndex(language)].word[kind] : "";
}

const char* BidBoxLabel(int language, int kind)
{
    return kind >= 0 && kind <= 3 ? BOX_LABELS[LanguageIndex(language)].word[kind] : "";
}

// ---- one call in a cell ----

// The blank a call's word keeps at each side of its column.
constexpr int CALL_WORD_MARGIN = 3;

// The large words are used in the centred auction box of the bidding phase.
static bool LargeCallFont(const plat::Rect& cell)
{
    // Besides the phase, the cell's place counts: a call drawn at or below the top of the text
    // panel takes the normal font.
    return cell.top < g_TextPanelTop && g_CardPictures == 1 && g_CardMoveRunning == 0 &&
           g_DocMode != DOC_PROBLEM && GetPlayPhase() < PHASE_PLAY;
}

void DrawCall(plat::Dc dc, plat::Rect cell, int level, int strain)
{
    if (level < 0 || level > 7 || strain < 0 || strain > CALL_QUERY_STRAIN)
        return;
    // The level decides how a strain is read: from 1 up it is a suit or notrump, at 0 it is a kind
    // of call. Both checks return before anything is selected, so nothing needs restoring.
    if (level == 0 && strain != CALL_PASS && strain != CALL_DOUBLE && strain != CALL_REDOUBLE &&
        strain != CALL_QUERY_STRAIN)
        return;
    // The cell is the function's own copy, so the caller's rectangle does not move. The font
    // choice on the next line already sees the raised cell.
    cell.top -= 2;
    bool large = LargeCallFont(cell);
    bool italianSmall = !large && g_Language == LANG_ITALIAN;
    plat::Font wordFont = large ? g_DealFont26 : italianSmall ? g_DealFont18Alt : g_DealFont20;
    plat::Font glyphFont = large ? g_SymbolFont31 : g_SymbolFont24;
    plat::Colour wordColour = BLACK;
    BookTextColour(wordColour);
    plat::Font oldFont = plat::Use(dc, wordFont);
    plat::Colour oldColour = plat::SetTextColour(dc, wordColour);

    char text[16];
    // A suit bid needs two fonts, so digit and glyph are both measured first and then centred as a
    // pair. In a cell 60 wide, a digit of 12 and a glyph of 18 start at 15 and 27.
    if (level >= 1 && strain >= SUIT_SPADES && strain <= SUIT_CLUBS) {
        std::snprintf(text, sizeof text, "%d", level);
        plat::Size number = plat::TextSize(dc, text);
        plat::Use(dc, glyphFont);
        plat::Size glyph = plat::TextSize(dc, g_SuitGlyph[strain]);
        int h = plat::Height(cell);
        int x = cell.left + (plat::Width(cell) - number.width - glyph.width) / 2;
        int centre = cell.top + h / 2;
        // Lifts the glyph against the digit: 3 pixels in a cell 24 high, 5 with the small Italian
        // font.
        int raise = h / 8 + (italianSmall ? 2 : 0);
        plat::SetTextColour(dc, IsRedSuit(strain) ? RED_SUIT_COLOUR : BLACK);
        plat::TextAt(dc, {x + number.width, centre - glyph.height / 2 - raise}, g_SuitGlyph[strain]);
        // Measuring and drawing the glyph left its font selected, so the digit's font has to come
        // back first.
        plat::Use(dc, wordFont);
        plat::SetTextColour(dc, wordColour);
        plat::TextAt(dc, {x, centre - number.height / 2}, text);
    } else {
        // The query is tested first, as it may come with level 0. A level that gets past it is
        // followed by the notrump word: level 3 gives "3NT" with the fallback language.
        if (strain == CALL_QUERY_STRAIN)
            std::snprintf(text, sizeof text, "?");
        else if (level >= 1)
            std::snprintf(text, sizeof text, "%d%s", level, CallWord(g_Language, 0));
        else
            std::snprintf(text, sizeof text, "%s", CallWord(g_Language, strain));
        // A word too wide for its column in the large font (German "Passe") takes the
        // normal one, so neighbouring calls never run together.
        if (large && plat::TextSize(dc, text).width > plat::Width(cell) - 2 * CALL_WORD_MARGIN)
            plat::Use(dc, g_DealFont20);
        plat::Rect box = cell;
        plat::TextInBox(dc, text, box, plat::TEXT_CENTRE | plat::TEXT_VCENTRE | plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
    }
    plat::Use(dc, oldFont);
    plat::SetTextColour(dc, oldColour);
}

// ---- showing the box ----

// The bidding box's grid cell for the next call must exist; -1 is the closed auction, which
// questions use to ask for the opening call of a new auction.
static bool NextCallCellExists()
{
    return g_AuctionRound == -1 || (g_AuctionRound >= 1 && g_AuctionRound <= AUCTION_ROUNDS);
}

static void MeasureButtons()
{
    // A memory canvas allows measuring outside a paint, as when ShowBiddingBox calls this.
    plat::Dc dc = plat::MemoryDc();
    plat::Font old = plat::Use(dc, g_DealFont26);
    // The width comes from "NT" whatever the language; it serves the level and strain buttons and
    // is the least width of a call button.
    g_BidButtonWidth = plat::TextSize(dc, "NT").width + 1;
    g_BidButtonHeight = BID_BUTTON_HEIGHT;
    plat::Use(dc, old);
    plat::DeleteDc(dc);
}

int ShowBiddingBox()
{
    // A refusal leaves all state as it was, including a call already entered.
    if (!NextCallCellExists())
        return 0;
    ResetQuizHoverHook();
    // Minus one means nothing entered; level 0 would already stand for a pass, double or redouble.
    g_UserCallLevel = -1;
    g_UserCallStrain = -1;
    g_BiddingBoxShown = 1;
    g_BidBoxHover = 0;
    g_BidBoxPressed = 0;
    MeasureButtons();
    // Replays a mouse move at the pointer's present place, so the hover state is worked out
    // without waiting for the user to move. It must follow the resets above, which would wipe its
    // result.
    if (plat::IsAlive(g_hDealWnd)) {
        plat::Point at = plat::ToClient(g_hDealWnd, plat::CursorPos());
        OnDealWndMouseMove(g_hDealWnd, at.x, at.y, 0);
    }
    return 1;
}

// ---- drawing the box ----

static bool IsEnteredButton(int code)
{
    if (code == BIDBOX_PASS)
        return g_UserCallLevel == 0 && g_UserCallStrain == CALL_PASS;
    if (code == BIDBOX_DOUBLING)
        return g_UserCallLevel == 0 && (g_UserCallStrain == CALL_DOUBLE || g_UserCallStrain == CALL_REDOUBLE);
    // The level button stays marked after the strain is chosen, so a complete bid shows two
    // entered buttons.
    if (code > BIDBOX_LEVEL && code <= BIDBOX_LEVEL + 7)
        return g_UserCallLevel == code - BIDBOX_LEVEL;
    // The level has to be checked too, because a pass or double stores its kind in the same
    // variable and would otherwise mark a suit button.
    if (code >= BIDBOX_STRAIN && code <= BIDBOX_STRAIN + 4)
        return g_UserCallLevel >= 1 && g_UserCallStrain == code - BIDBOX_STRAIN;
    return false;
}

struct ButtonFace {
    plat::Brush fill;
    bool pushed;
};

// The fill of a button by its state: its own colour, light grey when hovered or pressed (one
// of the two), the Auction colour (white in the flat style) when entered or both.
static ButtonFace FaceOf(int code, plat::Brush own)
{
    bool hover = g_BidBoxHover == code;
    bool pressed = g_BidBoxPressed == code;
    // The label moves only while the pointer is on the pressed button; an entered button changes
    // its fill but is not pushed in.
    ButtonFace face{own, hover && pressed};
    if (IsEnteredButton(code) || (hover && pressed))
        face.fill = g_FlatStyle == 1 ? plat::StockBrush(plat::StockBrushId::White) : TableBrush(COLOR_AUCTION);
    else if (hover != pressed)
        face.fill = plat::StockBrush(plat::StockBrushId::LightGrey);
    return face;
}

// Leaves its brush, font and text colour selected; DrawBiddingBox restores them once after the
// last button. The outline uses the caller's pen.
static void DrawButton(plat::Dc dc, const plat::Rect& r, int code, plat::Brush own, const char* label,
                       plat::Font font, plat::Colour colour, unsigned vertical)
{
    ButtonFace face = FaceOf(code, own);
    plat::Use(dc, face.fill);
    plat::DrawRoundRect(dc, r, BID_BUTTON_CORNER, BID_BUTTON_CORNER);
    plat::Rect box = r;
    if (face.pushed) {
        box.left += PRESSED_SHIFT_X;
        box.right += PRESSED_SHIFT_X;
        box.top += PRESSED_SHIFT_Y;
        box.bottom += PRESSED_SHIFT_Y;
    }
    plat::Use(dc, font);
    plat::SetTextColour(dc, colour);
    plat::TextInBox(dc, label, box, plat::TEXT_CENTRE | vertical | plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
}

// A call button is as wide as its label and a fifth, at least a level button's width.
static int CallButtonWidth(plat::Dc dc, const char* label)
{
    plat::Use(dc, g_DealFont26);
    // A label 50 wide gives a button of 60; a short one is raised to the level button's width.
    return std::max(plat::TextSize(dc, label).width * 12 / 10, g_BidButtonWidth);
}

void DrawBiddingBox(plat::Dc dc, plat::Rect rect)
{
    if (g_BidButtonWidth <= 0)
        MeasureButtons();
    // Emptied before each drawing, so a button that is not drawn this time leaves no old rectangle
    // to be hit.
    g_BiddingBoxRects = BiddingBoxLayout{};
    BiddingBoxLayout& r = g_BiddingBoxRects;
    int bw = g_BidButtonWidth, bh = g_BidButtonHeight;
    int lowest = LowestLegalLevel();
    // Neighbouring rows share a line, hence the 2 taken off: with buttons 31 high the three rows
    // take 91, and a height of 151 leaves 30 above.
    int top = rect.top + (plat::Height(rect) - (3 * bh - 2)) / 2;
    int x0 = (rect.right - (NO_LEVEL_LEFT - lowest) * bw) / 2;

    plat::Pen oldPen = plat::Use(dc, g_BlackPen2);
    plat::Brush oldBrush = plat::Use(dc, TableBrush(COLOR_WHOSE_TURN));
    plat::Font oldFont = plat::Use(dc, g_DealFont26);
    plat::Colour oldColour = plat::SetTextColour(dc, BLACK);
    plat::BackMode oldMode = plat::SetBackMode(dc, plat::BackMode::Transparent);

    // The call row.
    const char* passLabel = BidBoxLabel(g_Language, CALL_PASS);
    int passW = CallButtonWidth(dc, passLabel);
    r.pass = {x0, top, x0 + passW, top + bh};
    plat::Brush green = plat::NewBrush(PASS_COLOUR);
    DrawButton(dc, r.pass, BIDBOX_PASS, green, passLabel, g_DealFont26, BLACK, plat::TEXT_VCENTRE);
    // Double and redouble share one button. At 0 neither is legal, nothing is drawn and the
    // rectangle stays empty.
    int doubling = CanDouble() ? CALL_DOUBLE : CanRedouble() ? CALL_REDOUBLE : 0;
    // Created even when no button needs it, so the deletion at the end needs no condition.
    plat::Brush doublingBrush = plat::NewBrush(doubling == CALL_DOUBLE ? DOUBLE_COLOUR : REDOUBLE_COLOUR);
    if (doubling != 0) {
        const char* label = BidBoxLabel(g_Language, doubling);
        int w = CallButtonWidth(dc, label);
        int x = r.pass.right - 1;
        r.doubling = {x, top, x + w, top + bh};
        plat::Colour ink = doubling == CALL_REDOUBLE ? plat::Rgb(255, 255, 255) : BLACK;
        DrawButton(dc, r.doubling, BIDBOX_DOUBLING, doublingBrush, label, g_DealFont26, ink, plat::TEXT_VCENTRE);
    }

    // The level row.
    int levelTop = top + bh - 1;
    plat::Brush turn = TableBrush(COLOR_WHOSE_TURN);
    for (int level = lowest; level <= 7; ++level) {
        // A step of one pixel less than the width makes neighbours share a border: from lowest
        // level 3 and width 40, level 5 starts at x0 + 78.
        int x = x0 + (level - lowest) * (bw - 1);
        r.level[level] = {x, levelTop, x + bw, levelTop + bh};
        char digit[2] = {char('0' + level), 0};
        DrawButton(dc, r.level[level], BIDBOX_LEVEL + level, turn, digit, g_DealFont26, BLACK, plat::TEXT_BOTTOM);
    }

    // The strain row: clubs to notrump from the left, only those legal at the entered level.
    int strainTop = levelTop + bh - 1;
    // Recorded with room for all five strains, even while no level is entered and the row is
    // empty.
    r.strainRow = {x0, strainTop, x0 + 5 * (bw - 1) + 1, strainTop + bh};
    if (g_UserCallLevel >= 1) {
        int slot = 0;
        // The slot advances only for legal strains, so the buttons close up to the left. Over a
        // bid of one heart, level 1 offers spades in slot 0 and notrump in slot 1.
        for (int strain = SUIT_CLUBS; strain >= STRAIN_NT; --strain) {
            if (!IsLegalBidStrain(g_UserCallLevel, strain))
                continue;
            int x = x0 + slot * (bw - 1);
            ++slot;
            r.strain[strain] = {x, strainTop, x + bw, strainTop + bh};
            if (strain == STRAIN_NT)
                DrawButton(dc, r.strain[strain], BIDBOX_STRAIN, turn, BidBoxLabel(g_Language, 0), g_DealFont26,
                           BLACK, plat::TEXT_VCENTRE);
            else
                DrawButton(dc, r.strain[strain], BIDBOX_STRAIN + strain, turn, g_SuitGlyph[strain], g_SymbolFont31,
                           IsRedSuit(strain) ? RED_SUIT_COLOUR : BLACK, plat::TEXT_VCENTRE);
        }
    }

    plat::Use(dc, oldPen);
    // The earlier brush goes back before the two created ones are deleted, so neither is still
    // selected at that point.
    plat::Use(dc, oldBrush);
    plat::Use(dc, oldFont);
    plat::SetTextColour(dc, oldColour);
    plat::SetBackMode(dc, oldMode);
    plat::Delete(green);
    plat::Delete(doublingBrush);
}

// ---- the mouse ----

// The button under the point, BIDBOX_NONE for none; the entered strain's own button is
// left out, as choosing it again changes nothing.
static int ButtonAt(int x, int y)
{
    const BiddingBoxLayout& r = g_BiddingBoxRects;
    plat::Point p{x, y};
    // Neighbouring buttons overlap by a pixel, and the order of the tests settles who gets it:
    // pass before doubling, a lower level before a higher one.
    if (plat::Contains(r.pass, p))
        return BIDBOX_PASS;
    if (!plat::IsEmpty(r.doubling) && plat::Contains(r.doubling, p))
        return BIDBOX_DOUBLING;
    for (int level = LowestLegalLevel(); level <= 7; ++level)
        if (plat::Contains(r.level[level], p))
            return BIDBOX_LEVEL + level;
    if (g_UserCallLevel >= 1) {
        for (int strain = 0; strain <= 4; ++strain) {
            if (strain == g_UserCallStrain || !IsLegalBidStrain(g_UserCallLevel, strain))
                continue;
            if (plat::Contains(r.strain[strain], p))
                return BIDBOX_STRAIN + strain;
        }
    }
    return BIDBOX_NONE;
}

static plat::Rect ButtonRect(int code)
{
    const BiddingBoxLayout& r = g_BiddingBoxRects;
    if (code == BIDBOX_PASS)
        return r.pass;
    if (code == BIDBOX_DOUBLING)
        return r.doubling;
    if (code > BIDBOX_LEVEL && code <= BIDBOX_LEVEL + 7)
        return r.level[code - BIDBOX_LEVEL];
    if (code >= BIDBOX_STRAIN && code <= BIDBOX_STRAIN + 4)
        return r.strain[code - BIDBOX_STRAIN];
    // An unknown code gives an empty rectangle.
    return {};
}

static void ReleaseCaptureOf(plat::Window window)
{
    // Checks the owner first, so a capture held by another window is left alone.
    if (plat::CaptureOwner() == window)
        plat::ReleaseCapture();
}

void TrackBiddingBoxMouse(plat::Window window, int x, int y, int press, int buttonHeld)
{
    // Once the quiz question is answered rightly, the box no longer follows the mouse.
    if (QuizShowsAnswerHook())
        return;
    int oldHover = g_BidBoxHover, oldPressed = g_BidBoxPressed;
    // A new press drops the earlier one even if it hits no button.
    if (press)
        g_BidBoxPressed = BIDBOX_NONE;
    g_BidBoxHover = BIDBOX_NONE;
    int hit = ButtonAt(x, y);
    if (hit != BIDBOX_NONE) {
        if (press)
            g_BidBoxPressed = hit;
        // While one button is held, no other can light up. Press pass and drag onto double, and
        // neither is hovered; drag back, and pass is hovered again.
        if (g_BidBoxPressed == BIDBOX_NONE || g_BidBoxPressed == hit)
            g_BidBoxHover = hit;
        // Holding the button over the call already entered shows nothing new.
        if (!press && buttonHeld && (hit == BIDBOX_PASS || hit == BIDBOX_DOUBLING) && IsEnteredButton(hit)) {
            g_BidBoxHover = BIDBOX_NONE;
            return;
        }
    }
    // Repaints only when a state changed, not on each mouse move.
    if (g_BidBoxHover != oldHover || g_BidBoxPressed != oldPressed)
        InvalidateDealWnd(1);
    // The capture is given up when the pointer leaves the last hovered button, but kept while a
    // button is held, so its release elsewhere still arrives.
    if (oldHover != BIDBOX_NONE && g_BidBoxHover == BIDBOX_NONE && g_BidBoxPressed == BIDBOX_NONE)
        ReleaseCaptureOf(window);
}

int BiddingBoxButtonUp(int x, int y)
{
    int level = g_UserCallLevel, strain = g_UserCallStrain;
    int pressed = g_BidBoxPressed;
    if (pressed != BIDBOX_NONE)
        ReleaseCaptureOf(g_hDealWnd);
    // The release counts only over the button that was pressed; letting go elsewhere cancels the
    // click and keeps the entered call.
    if (pressed != BIDBOX_NONE && plat::Contains(ButtonRect(pressed), {x, y})) {
        if (pressed == BIDBOX_PASS) {
            g_UserCallLevel = 0;
            g_UserCallStrain = CALL_PASS;
        } else if (pressed == BIDBOX_DOUBLING) {
            g_UserCallLevel = 0;
            // The button is drawn only when one of the two is legal, so if it is not a double it
            // is a redouble.
            g_UserCallStrain = CanDouble() ? CALL_DOUBLE : CALL_REDOUBLE;
        } else if (pressed >= BIDBOX_STRAIN) {
            // Everything from BIDBOX_STRAIN up is taken as a strain and the rest as a level, so
            // the strain codes must lie above the level codes.
            g_UserCallStrain = pressed - BIDBOX_STRAIN;
        } else {
            g_UserCallLevel = pressed - BIDBOX_LEVEL;
            // A strain chosen before may not be legal at the new level, so it has to be chosen
            // again. This holds for a click on the same level too.
            g_UserCallStrain = -1;
        }
    }
    g_BidBoxPressed = BIDBOX_NONE;
    g_BidBoxHover = BIDBOX_NONE;
    // Pressing pass when pass is already entered changes nothing: the question's feedback stays
    // and the result is 0.
    bool changed = level != g_UserCallLevel || strain != g_UserCallStrain;
    if (changed)
        ClearQuestionFeedbackHook();
    // Repaints even without a change, since the pressed look has to go.
    InvalidateDealWnd(0);
    return changed ? 1 : 0;
}

int QuizShowsAnswerHook()
{
    return g_QuizActive == 1 && g_AnswerState == ANSWER_RIGHT ? 1 : 0;
}

void ResetQuizHoverHook()
{
    g_QuizInput.hovered = -1;
}

void ClearQuestionFeedbackHook()
{
    ClearQuestionFeedback();
}

void ResetBiddingBoxState()
{
    g_BiddingBoxShown = 0;
    g_BidBoxHover = 0;
    g_BidBoxPressed = 0;
    // Back to zero, so the next drawing measures the buttons again.
    g_BidButtonWidth = 0;
    g_BidButtonHeight = 0;
    g_BiddingBoxRects = BiddingBoxLayout{};
}

// The quiz panel: the open question drawn in the text panel's place with its prompt, answer
// items, feedback line and "Tell me", every quiz text with its suit codes drawn as symbols.
// Each paint records where the items lie; painting changes nothing of the question.

#include "window/quiz_panel.h"

#include "lessons/lessons_state.h"
#include "lessons/questions.h"
#include "model/deal_model.h"
#include "window/table_colours.h"
#include "window/bidding_box.h"
#include "window/card_decks.h"
#include "model/text_markup.h"
#include "window/window_state.h"

#include "platform/canvas.h"
#include "platform/font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

QuizHotRects g_QuizHotRects;
char g_QuizChoiceKeys[QUIZ_ITEMS_MAX];

namespace {

constexpr plat::Colour BLACK = plat::Rgb(0, 0, 0);
constexpr plat::Colour SUIT_RED = plat::Rgb(255, 0, 0);
constexpr int ITEM_CORNER = 5;
constexpr int ITEM_GAP = 5;
constexpr int ITEM_PADDING = 10;     // an item is its label and this much
constexpr int CARD_OVERLAP_PERCENT = 18;
constexpr int SUIT_COLUMN_WIDTH = 20;
constexpr int TABLE_ROWS = 6;        // the heading, four suits, the total
constexpr int ROWS_PER_PAGE = 26;    // hf gives the full text page's panel top in 26ths

struct Panel {
    plat::Dc dc;
    int top = 0, bottom = 0, right = 0, h = 0;
    int type = QT_NONE;
    int textHeight = 0;              // the cell height of g_TextFont
};

// The open question's index; 0 before the first.
int Current()
{
    return g_QuestionIndex < 0 ? 0 : g_QuestionIndex;
}

// The suit of a suit code "@S", "@H", "@D", "@C" at s (any case); 0 for none.
int SuitCodeAt(std::string_view s, std::size_t i)
{
    return i + 1 < s.size() && s[i] == '@' ? SuitOfLetter(s[i + 1]) : 0;
}

int CharWidth(plat::Dc dc, plat::Font font, const char* c, std::size_t n)
{
    plat::Use(dc, font);
    return plat::TextSize(dc, plat::Bytes(c, n)).width;
}

// The width of a quiz text drawn character by character; "&" is not counted when asked.
int QuizTextWidth(plat::Dc dc, std::string_view s, bool prefix)
{
    int w = 0;
    for (std::size_t i = 0; i < s.size(); i++) {
        if (int suit = SuitCodeAt(s, i)) {
            char glyph = static_cast<char>(SUIT_SYMBOL_BYTE[suit]);
            w += CharWidth(dc, g_SuitSymbolFont, &glyph, 1);
            i++;
            continue;
        }
        if (prefix && s[i] == '&')
            continue;
        w += CharWidth(dc, g_TextFont, &s[i], 1);
    }
    return w;
}

// Draws a quiz text from x with its cell top at y, character by character; "&" underlines
// the next character when asked. Returns the x after it.
int DrawQuizText(plat::Dc dc, std::string_view s, int x, int y, bool prefix)
{
    bool underline = false;
    for (std::size_t i = 0; i < s.size(); i++) {
        if (int suit = SuitCodeAt(s, i)) {
            char glyph = static_cast<char>(SUIT_SYMBOL_BYTE[suit]);
            plat::Colour old = plat::SetTextColour(dc, suit == SUIT_HEARTS || suit == SUIT_DIAMONDS ? SUIT_RED : BLACK);
            plat::Use(dc, g_SuitSymbolFont);
            plat::TextAt(dc, {x, y - g_TextLineHeight / 3}, plat::Bytes(&glyph, 1));
            x += plat::TextSize(dc, plat::Bytes(&glyph, 1)).width;
            plat::SetTextColour(dc, old);
            i++;
            continue;
        }
        if (prefix && s[i] == '&' && !underline) {
            underline = true;
            continue;
        }
        plat::Font font = underline && g_TextFontUnderline.id != 0 ? g_TextFontUnderline : g_TextFont;
        underline = false;
        plat::Use(dc, font);
        plat::TextAt(dc, {x, y}, plat::Bytes(&s[i], 1));
        x += plat::TextSize(dc, plat::Bytes(&s[i], 1)).width;
    }
    return x;
}

// One line of quiz text centred in the box, vertically centred.
void DrawCentredLine(const Panel& p, std::string_view s, plat::Rect box, bool prefix)
{
    int w = QuizTextWidth(p.dc, s, prefix);
    int x = box.left + (plat::Width(box) - w) / 2;
    int y = box.top + (plat::Height(box) - p.textHeight) / 2;
    DrawQuizText(p.dc, s, x, y, prefix);
}

// A quiz text word-wrapped in the box and each line centred, from the box's top; a word
// longer than the box stands on a line of its own. With draw false only the lines are
// counted. Returns the number of lines.
int WrapLines(const Panel& p, std::string_view s, plat::Rect box, bool draw)
{
    int width = plat::Width(box);
    int y = box.top, lines = 0;
    std::size_t at = 0;
    while (at < s.size()) {
        while (at < s.size() && s[at] == ' ')
            at++;
        std::size_t fit = at;
        while (fit < s.size()) {
            std::size_t next = s.find(' ', fit + 1);
            if (next == std::string_view::npos)
                next = s.size();
            if (QuizTextWidth(p.dc, s.substr(at, next - at), false) > width && fit > at)
                break;
            fit = next;
        }
        if (fit == at)
            break;
        std::string_view line = s.substr(at, fit - at);
        if (draw) {
            int w = QuizTextWidth(p.dc, line, false);
            DrawQuizText(p.dc, line, box.left + (width - w) / 2, y, false);
        }
        y += p.textHeight;
        lines++;
        at = fit;
    }
    return lines;
}

// As WrapLines, but a text whose lines would pass below `above` (the items under it)
// starts higher, at most up to the panel's top.
void DrawWrapped(const Panel& p, std::string_view s, plat::Rect box, int above = 0)
{
    if (above > 0) {
        int height = WrapLines(p, s, box, false) * p.textHeight;
        if (box.top + height > above)
            box.top = std::max(p.top + 2, above - height);
    }
    WrapLines(p, s, box, true);
}

// The feedback shows only once an answer was judged.
bool FeedbackShown()
{
    return g_AnswerState != ANSWER_OPEN && g_QuestionFeedback[0] != 0;
}

plat::Brush StyleBrush(int style)
{
    if (style == QUIZ_STYLE_HIGHLIGHT)
        return TableBrush(COLOR_AUCTION);
    if (style == QUIZ_STYLE_HOVER)
        return plat::StockBrush(plat::StockBrushId::LightGrey);
    return TableBrush(COLOR_NAMES);
}

int CardLook(int style)
{
    return style == QUIZ_STYLE_HIGHLIGHT ? CARD_HIGHLIGHTED : style == QUIZ_STYLE_HOVER ? CARD_DIMMED : CARD_NORMAL;
}

int CardsIn(int list)
{
    int n = 0;
    while (n < QUESTION_CARDS && g_QuestionCards[Current()][list][n] != 0)
        n++;
    return n;
}

int Card(int list, int i)
{
    return g_QuestionCards[Current()][list][i];
}

int OverlapStep()
{
    return g_CardWidth * CARD_OVERLAP_PERCENT / 100;
}

// The width of a hand's box: its cards overlapped and 10 pixels.
int HandBoxWidth(int n)
{
    return OverlapStep() * (n - 1) + ITEM_PADDING + g_CardWidth;
}

void DrawRoundBox(const Panel& p, plat::Rect r, plat::Brush brush)
{
    plat::Brush old = plat::Use(p.dc, brush);
    plat::DrawRoundRect(p.dc, r, ITEM_CORNER, ITEM_CORNER);
    plat::Use(p.dc, old);
}

// ---- hands ----

void DrawHands(const Panel& p)
{
    int q = Current();
    int used = g_QuestionCardsUsed[q][0] + g_QuestionCardsUsed[q][1];
    g_QuizHotRects.last = used - 1;
    int item = 0;
    for (int list = 0; list < QUESTION_CARD_LISTS; list++) {
        if (!g_QuestionCardsUsed[q][list])
            continue;
        int n = CardsIn(list);
        int w = HandBoxWidth(n);
        int left = used == 1 ? (p.right - w) / 2 : item == 0 ? 5 : p.right - 5 - w;
        DrawRoundBox(p, {left, p.top, left + w, p.bottom + 1}, TableBrush(COLOR_DEAL));
        int y = p.top - 1 + ((p.h + 2) - g_CardHeight) / 2;
        int look = CardLook(QuizItemStyle(item));
        int x = left + 5;
        for (int i = 0; i < n; i++, x += OverlapStep())
            DrawCardPicture(p.dc, CardSuit(Card(list, i)), CardRank(Card(list, i)), x, y, look);
        g_QuizHotRects.item[item] = {left + 5, y, x - OverlapStep() + g_CardWidth, y + g_CardHeight};
        item++;
    }
}

// ---- points ----

bool DistributionOnly()
{
    return g_QuestionPointKind[Current()] == POINTS_DISTRIBUTION;
}

// The table of points per suit beside the hand; returns its right edge.
int DrawPointsTable(const Panel& p, plat::Rect box)
{
    int q = Current();
    int kind = g_QuestionPointKind[q];
    int distHeading = g_QuestionDistKind[q] == DIST_SHORT_SUITS ? 3 : 2;
    const char* headings[2] = {nullptr, nullptr};
    const int* values[2] = {nullptr, nullptr};
    int columns = 0;
    if (kind != POINTS_DISTRIBUTION) {
        headings[columns] = PointsHeading(g_Language, 1);
        values[columns++] = g_QuestionHcp;
    }
    if (kind != POINTS_HIGH_CARD) {
        headings[columns] = PointsHeading(g_Language, distHeading);
        values[columns++] = g_QuestionDistPoints;
    }
    int rowH = plat::Height(box) / TABLE_ROWS;
    int x = box.right + 5;
    plat::Use(p.dc, g_TextFont);
    int colW = plat::TextSize(p.dc, headings[0]).width + 10;
    int right = x + SUIT_COLUMN_WIDTH + columns * colW;
    for (int row = 0; row < TABLE_ROWS; row++) {
        plat::Rect cell{x, box.top + row * rowH, x + SUIT_COLUMN_WIDTH, box.top + (row + 1) * rowH};
        if (row >= 1 && row <= 4) {
            char code[3] = {'@', "SHDC"[row - 1], 0};
            DrawCentredLine(p, code, cell, false);
        }
        for (int c = 0; c < columns; c++) {
            plat::Rect v{cell.right + c * colW, cell.top, cell.right + (c + 1) * colW, cell.bottom};
            char text[16];
            if (row == 0)
                std::snprintf(text, sizeof text, "%s", headings[c]);
            else
                std::snprintf(text, sizeof text, "%d", values[c][row == 5 ? 0 : row]);
            plat::Use(p.dc, g_TextFont);
            plat::TextInBox(p.dc, text, v, plat::TEXT_CENTRE | plat::TEXT_VCENTRE | plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
        }
    }
    int lineY = box.bottom - rowH;
    plat::MovePen(p.dc, {x, lineY});
    plat::DrawLineTo(p.dc, {right, lineY});
    return right;
}

// The hand of card list 1 with the honours' values once right; returns the box.
plat::Rect DrawPointsHand(const Panel& p)
{
    int n = CardsIn(0);
    // Without a card list the hand counted is on the table: no box, the items and the prompt
    // take the left two thirds.
    if (n == 0)
        return {2 * p.right / 3, p.top, 2 * p.right / 3, p.bottom + 1};
    int w = HandBoxWidth(n);
    int left = (p.right - w) / 2;
    plat::Rect box{left, p.top, left + w, p.bottom + 1};
    DrawRoundBox(p, box, plat::StockBrush(plat::StockBrushId::LightGrey));
    bool right = g_AnswerState == ANSWER_RIGHT;
    bool values = !DistributionOnly() && (!g_QuestionByClick || right);
    int y = p.bottom + 1 - g_CardHeight;
    int x = left + 5;
    for (int i = 0; i < n; i++, x += OverlapStep()) {
        int suit = CardSuit(Card(0, i)), rank = CardRank(Card(0, i));
        bool honour = rank >= RANK_JACK;
        int look = honour && right && !DistributionOnly() ? CARD_HIGHLIGHTED : CARD_NORMAL;
        DrawCardPicture(p.dc, suit, rank, x, y, look);
        if (honour && values) {
            char v[2] = {static_cast<char>('0' + rank - 10), 0};
            int stripRight = i + 1 < n ? x + OverlapStep() : x + g_CardWidth;
            plat::Rect strip{x + 2, box.top, stripRight, y};
            plat::Use(p.dc, g_TextFont);
            plat::TextInBox(p.dc, v, strip, plat::TEXT_CENTRE | plat::TEXT_VCENTRE | plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
        }
    }
    return box;
}

// ---- choice-like items ----

void DrawItems(const Panel& p, int areaRight, int itemTop, int itemBottom)
{
    int n = std::min(QuizItemCount(), QUIZ_ITEMS_MAX);
    if (!g_QuestionByClick) {
        g_QuizHotRects.last = -1;
        return;
    }
    char labels[QUIZ_ITEMS_MAX][QUESTION_CHOICES_SIZE];
    int widths[QUIZ_ITEMS_MAX];
    int widest = 0, sum = 0;
    for (int i = 0; i < n; i++) {
        QuizItemLabel(i, labels[i], QUESTION_CHOICES_SIZE);
        widths[i] = QuizTextWidth(p.dc, labels[i], true);
        widest = std::max(widest, widths[i]);
        sum += widths[i] + ITEM_PADDING + ITEM_GAP;
    }
    int w = widest + ITEM_PADDING;
    bool ownWidths = n * (w + ITEM_GAP) > p.right - ITEM_PADDING;
    int x = ownWidths ? (p.right - (ITEM_PADDING + sum)) / 2
                      : std::max(5, (areaRight - (n * w + (n - 1) * ITEM_GAP)) / 2);
    plat::Pen oldPen = plat::Use(p.dc, g_BlackPen2);
    for (int i = 0; i < n; i++) {
        int iw = ownWidths ? widths[i] + ITEM_PADDING : w;
        plat::Rect r{x, itemTop, x + iw, itemBottom};
        DrawRoundBox(p, r, StyleBrush(QuizItemStyle(i)));
        DrawCentredLine(p, labels[i], r, true);
        g_QuizHotRects.item[i] = r;
        g_QuizChoiceKeys[i] = QuizItemKey(i);
        x += iw + ITEM_GAP;
    }
    plat::Use(p.dc, oldPen);
    g_QuizHotRects.last = n - 1;
}

// ---- cards ----

plat::Rect DrawCards(const Panel& p)
{
    int n = CardsIn(0);
    int g = g_CardWidth + 5;
    int w = n * g_CardWidth + (n + 1) * 5;
    if (w > p.right / 3) {
        g = OverlapStep();
        w = n * g + g_CardWidth;
    }
    int left = (p.right - w) / 2;
    int top = p.top + (p.h - g_CardHeight - 6) / 2;
    plat::Rect box{left, top, left + w, top + g_CardHeight + 6};
    DrawRoundBox(p, box, TableBrush(COLOR_DEAL));
    int x = left + 5, y = top + 3;
    for (int i = 0; i < n; i++, x += g) {
        DrawCardPicture(p.dc, CardSuit(Card(0, i)), CardRank(Card(0, i)), x, y, CardLook(QuizItemStyle(i)));
        int rightEdge = i + 1 < n ? x + std::min(g, g_CardWidth) : x + g_CardWidth;
        g_QuizHotRects.item[i] = {x, y, rightEdge, y + g_CardHeight};
    }
    g_QuizHotRects.last = n - 1;
    return box;
}

// The feedback of a call or card question: on one line when it holds suit codes, unless
// that line would run past the box (two or three cards named); then wrapped in the box like
// any other feedback, the suit symbols drawn as ever.
void DrawSideFeedback(const Panel& p, plat::Rect box, int lineX)
{
    if (!FeedbackShown())
        return;
    if (g_FeedbackSuitSymbols && lineX + QuizTextWidth(p.dc, g_QuestionFeedback, false) <= box.right) {
        int y = p.top + (p.h - p.textHeight) / 2;
        DrawQuizText(p.dc, g_QuestionFeedback, lineX, y, false);
        return;
    }
    DrawWrapped(p, g_QuestionFeedback, box);
}

void DrawTellMe(const Panel& p, int areaRight)
{
    g_QuizHotRects.tellMe = {};
    if (g_AnswerState == ANSWER_RIGHT || !g_QuestionByClick)
        return;
    const char* caption = TellMeCaption(g_Language);
    int w = QuizTextWidth(p.dc, caption, true) + 6;
    int x = (areaRight - w - 6) / 2;
    int top = p.type == QT_CALL ? p.top + 3 + 6 * p.h / 10 : p.top + 3 + 3 * p.h / 4;
    int bottom = p.type == QT_CALL ? top + p.h / 4 - 3 : p.bottom - 3;
    plat::Rect r{x, top, x + w, bottom};
    bool hovered = g_QuizInput.tellHovered == 1, pressed = g_QuizInput.tellPressed == 1;
    plat::Brush brush = hovered && pressed ? TableBrush(COLOR_AUCTION)
                        : hovered || pressed ? plat::StockBrush(plat::StockBrushId::LightGrey)
                                             : TableBrush(COLOR_NAMES);
    plat::Pen oldPen = plat::Use(p.dc, g_BlackPen2);
    DrawRoundBox(p, r, brush);
    plat::Use(p.dc, oldPen);
    DrawCentredLine(p, caption, r, true);
    g_QuizHotRects.tellMe = r;
}

void PaintQuestion(Panel& p)
{
    int q = Current();
    std::string_view prompt = g_QuestionPrompt[q];
    int R = p.right, H = p.h, top = p.top;
    switch (p.type) {
    case QT_CALL:
        DrawBiddingBox(p.dc, {0, p.top, p.right, p.bottom});
        DrawWrapped(p, prompt, {5, top + H / 8, R / 3, p.bottom});
        DrawSideFeedback(p, {2 * R / 3, top + H / 8, R, p.bottom}, 2 * R / 3 + 5);
        DrawTellMe(p, R / 3);
        return;
    case QT_CARD: {
        plat::Rect box = DrawCards(p);
        DrawWrapped(p, prompt, {5, top + H / 4, std::min(R / 3, box.left - 5), top + H});
        int left = std::max(2 * R / 3, box.right + 5);
        DrawSideFeedback(p, {left, top + H / 4, R - 5, p.bottom}, left + 20);
        DrawTellMe(p, R / 3);
        return;
    }
    case QT_POINTS: {
        plat::Rect box = DrawPointsHand(p);
        int tableRight = box.right;
        if (!g_QuestionByClick || g_AnswerState == ANSWER_RIGHT)
            tableRight = DrawPointsTable(p, box);
        DrawWrapped(p, prompt, {5, top + H / 4, box.left - 5, p.bottom}, top + H / 2);
        if (FeedbackShown())
            DrawWrapped(p, g_QuestionFeedback, {std::max(2 * R / 3, tableRight + 5), top + H / 4, R - 15, p.bottom});
        DrawItems(p, box.left, top + H / 2 + 3, top + 3 * H / 4 - 3);
        DrawTellMe(p, box.left);
        return;
    }
    default:
        if (p.type == QT_HAND)
            DrawHands(p);
        DrawCentredLine(p, prompt, {0, top, R, top + H / 4}, false);
        if (FeedbackShown())
            DrawCentredLine(p, g_QuestionFeedback, {0, top + H / 2, R, top + 3 * H / 4}, false);
        if (p.type != QT_HAND)
            DrawItems(p, R, top + H / 4 + 3, top + H / 2 - 3);
        DrawTellMe(p, R);
        return;
    }
}

}  // namespace

void PaintQuizPanel(plat::Dc dc, plat::Rect panel)
{
    g_QuizHotRects = QuizHotRects{};
    std::memset(g_QuizChoiceKeys, 0, sizeof g_QuizChoiceKeys);
    Panel p;
    p.dc = dc;
    p.right = panel.right;
    p.bottom = panel.bottom;
    if (g_FullTextPage == 1) {
        p.h = p.bottom - g_TextPanelTop;
        p.top = p.bottom / ROWS_PER_PAGE * std::clamp(g_LayoutHf, 0, ROWS_PER_PAGE - 1);
        // The rows near the foot (hf's start value 25 among them) would put the panel's
        // lower part below the window: it stands on the window's foot instead.
        p.top = std::min(p.top, p.bottom - p.h);
        p.bottom = p.top + p.h;
    } else {
        p.top = panel.top;
        p.h = p.bottom - p.top - 1;
        p.bottom -= 1;
    }
    p.type = g_QuestionType[Current()];

    plat::Font oldFont = plat::Use(dc, g_TextFont);
    p.textHeight = plat::Metrics(dc).height;
    plat::Colour oldColour = plat::SetTextColour(dc, BLACK);
    plat::BackMode oldMode = plat::SetBackMode(dc, plat::BackMode::Transparent);
    if (g_PanelBoxColour >= 1 && g_PanelBoxColour <= 4) {
        const ColourSlot& c = g_ColourSlots[g_PanelBoxColour];
        plat::Brush fill = plat::NewBrush(plat::Rgb(c.red, c.green, c.blue));
        plat::Brush old = plat::Use(dc, fill);
        plat::DrawRect(dc, {0, p.top, p.right, p.bottom + 1});
        plat::Use(dc, old);
        plat::Delete(fill);
    }
    PaintQuestion(p);
    plat::SetBackMode(dc, oldMode);
    plat::SetTextColour(dc, oldColour);
    plat::Use(dc, oldFont);
}

void ResetQuizPanelState()
{
    g_QuizHotRects = QuizHotRects{};
    std::memset(g_QuizChoiceKeys, 0, sizeof g_QuizChoiceKeys);
}

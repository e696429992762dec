// The text panel renderer, in two steps. The layout reads the panel text's words and markup,
// places each word (wrapping at the right margin) and writes down what a paint draws: text
// runs with their font, colour and position, fills, boxes, pictures and diagrams, in the
// order they are drawn, with the link table. A measuring pass runs before each centred line
// and each framed block: it runs the same code on a copy of the layout state and writes
// nothing down, so measured and drawn positions always agree. The draw step replays that
// list. The layout is kept with everything it was made from (the text, the inputs, the
// language and deal values the diagrams measure) and made again only when one of them
// changes; the colours of hot and pressed links and of old text are chosen at each draw,
// so hovering never lays the text out again. The text is read up to g_PanelTextLength,
// never to a zero byte, and never past its end.

#include "window/text_panel.h"

#include "lessons/lessons_state.h"
#include "model/deal_model.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "window/inline_diagrams.h"
#include "window/quiz_panel.h"
#include "window/toolbar.h"
#include "window/window_state.h"
#include "model/text_markup.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/font.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>


namespace {

constexpr plat::Colour BLACK = plat::Rgb(0, 0, 0);
constexpr plat::Colour WHITE = plat::Rgb(255, 255, 255);
constexpr plat::Colour RED = plat::Rgb(255, 0, 0);
constexpr plat::Colour GREY_OLD_TEXT = plat::Rgb(128, 128, 128);
constexpr plat::Colour LINK_HOT = plat::Rgb(0, 0, 255);
constexpr plat::Colour LINK_HOT_PRESSED = plat::Rgb(192, 192, 192);
constexpr plat::Colour LINK_HOT_CHAPTER = plat::Rgb(23, 76, 56);          // first step of a book page
constexpr plat::Colour LINK_HOT_PRESSED_CHAPTER = plat::Rgb(248, 231, 189);
constexpr plat::Colour SHADOW = plat::Rgb(224, 224, 224);
constexpr plat::Colour AUCTION_BAND = WHITE;
constexpr plat::Colour AUCTION_BAND_FLAT = plat::Rgb(102, 0, 39);
constexpr int LEFT_MARGIN = 5;            // from the panel's left edge
constexpr int RIGHT_MARGIN = 2;           // from the panel's right edge
constexpr int RULE_LENGTH = 17;           // "@-"
constexpr int TAB_COLUMNS = 26;           // "^A".."^Z" and "~A".."~Z"
constexpr int STEP_DIVISOR = 260;         // "#n" moves n 260ths of the band above the panel
constexpr int VERDANA_DROP = 2;           // the Verdana face is drawn 2 pixels lower
constexpr int TOOLBAR_CELL_W = 40;        // a button picture of the "TOOLBAR" strip
constexpr int TOOLBAR_CELL_H = 16;
constexpr int BOX_CORNER = 5;
constexpr int AUCTION_BAND_HEIGHT = 28;   // the heading row of an auction diagram, 26 x 1.1

enum Mode { MODE_DRAW, MODE_MEASURE_BLOCK, MODE_MEASURE_LINE };
enum Stop { STOP_END, STOP_LINE, STOP_BLOCK };

// The style the last "^*" chose; G, F and H keep the underlined font while it is in use.
enum Style { STYLE_NORMAL, STYLE_UNDERLINE, STYLE_BOLD, STYLE_ITALIC, STYLE_SLOT };

// Everything a measuring pass must be able to put back. The word being read is not in it:
// every pass starts and ends with an empty word.
struct Layout {
    int pos = 0;
    int x = 0, y = 0;
    int lineHeight = 0;
    int left = 0, right = 0;              // margins
    int pendingY = 0;                     // 0, or where the next line break goes (below a diagram)
    plat::Font font;
    Style style = STYLE_NORMAL;
    plat::Colour colour = BLACK;          // the current text colour
    plat::Colour back = WHITE;            // the current background colour
    bool centring = false;
    bool lineStart = true;                // x is at the start of a line that may need centring
    Mode mode = MODE_DRAW;
    bool inBlock = false;
    bool blockOpenedInLine = false;       // a line measure opened the block it stands in
    int lineMaxX = 0;                     // largest x of a measured line
    // The extent of the block being measured.
    int extMinX = INT_MAX, extMaxX = INT_MIN, extTop = 0, extBottom = 0;
    bool extHasHand = false, extHasAuction = false, extTopFromDiagram = false;
    // Text flowing beside a block of a bare deal: the margins in force before, and the y at
    // which the text has passed the block.
    bool flowing = false;
    int blockStartY = 0;
    plat::Rect blockExtent;
    int flowLeft = 0, flowRight = 0, flowUntil = 0;
    // The open link: linkIndex is its record, -1 when it has none (measuring, or past 150).
    bool linkOpen = false;
    int linkIndex = -1;
    bool linkAwaitsWord = false;
};

struct WordChar {
    unsigned char byte = 0;
    unsigned char suit = 0;               // 1..4 a suit symbol, 0 a text byte
};

// ---- the laid-out page ----

// One drawing operation of the page, replayed in order.
enum OpKind : std::uint8_t {
    OP_TEXT,          // bytes at r.left, r.top in a font and colour
    OP_FILL,          // r filled with colour
    OP_FRAME,         // r outlined with the pen, nothing filled
    OP_ROUND_RECT,    // r outlined with the pen, filled with colour, corner rounded
    OP_SHADOW,        // the shadow of a box r, corner deep
    OP_LINE,          // a line from r.left, r.top to r.right, r.bottom with the pen
    OP_BLIT,          // bitmap object from "from" into r
    OP_DIAGRAM,       // diagram object of the page, drawn again at every paint
};
struct PanelOp {
    OpKind kind = OP_TEXT;
    plat::Rect r;
    plat::Point from;
    plat::Colour colour;
    std::uint32_t object = 0;     // text: the font, 0 whichever is selected; blit: the bitmap; diagram: its index
    int corner = 0;               // round rect: the corner; shadow: the depth
    int wordStart = INT_MAX;      // text: the word's offset, grey before the old text's end; INT_MAX never grey
    int link = -1;                // text: the open link, whose hot colours it takes
    int bytes = 0, count = 0;     // text: its bytes in the page's store
};
// A diagram as the layout met it: drawn again at every paint, so that the highlights and the
// deal's auction it shows are the current ones; where it stands and how big it is are the
// layout's.
struct PanelDiagram {
    bool hand = false;
    DiagramPlace place;
    InlineHands hands;
    AuctionDiagram auction;
};
bool operator==(const AuctionCell& a, const AuctionCell& b)
{
    return a.level == b.level && a.strain == b.strain;
}

// What the diagrams measure besides the inputs: the language's words and rank letters, the
// card size, the vulnerability caption and, for a diagram of the deal's auction, the auction.
struct DiagramSource {
    int language = 0;
    char rankLetters[16] = {};
    int cardWidth = 0, cardHeight = 0;
    int vulNS = 0, vulEW = 0;
    // The auction, read only when the text shows the deal's auction.
    int passCount = 0, lastRound = 0, round = 0, column = 0, turnSeat = 0;
    AuctionCell grid[AUCTION_ROUNDS + 1][5] = {};
    bool operator==(const DiagramSource&) const = default;
};
struct PanelPage {
    bool valid = false;
    // What the layout was made from.
    std::string text;
    TextPanelInputs in;                   // as LayoutInputs leaves them
    DiagramSource source;
    bool storedAuction = false;           // a diagram shows the deal's auction
    std::vector<std::pair<int, int>> toolbarButtons;   // the commands asked for and the x answered
    // What it made.
    std::vector<PanelOp> ops;
    std::string bytes;
    std::vector<PanelDiagram> diagrams;
    int linkCount = -1;
    TextLink links[TEXT_LINK_MAX];
};

struct Panel {
    PanelPage* page = nullptr;            // where the layout writes down what it draws
    plat::Dc dc;
    const TextPanelInputs* in = nullptr;
    const unsigned char* text = nullptr;
    int len = 0;
    int h = 20;
    plat::Rect rect;
    plat::Dc pictureDc;                   // made at the first picture, deleted at the end
    std::uint32_t selected = 0;           // the font selected into dc, 0 when not known
    // The word being read.
    int wordLen = 0;
    int wordStart = 0;                    // offset of its first byte
    bool wordHasSuit = false;
    WordChar word[PANEL_WORD_MAX];
    char bytes[PANEL_WORD_MAX];
};

void RunText(Panel& p, Layout& L, Stop stop);
void CentreLine(Panel& p, Layout& L);

// The first word, picture or diagram of a line while centring is on: the line is measured
// from here first. Checking at the first thing placed, not at the line's first byte, lets a
// "^-" at the start of a line switch centring off for that line.
void MaybeCentre(Panel& p, Layout& L)
{
    if (L.centring && L.lineStart && L.mode != MODE_MEASURE_LINE && p.wordLen == 0)
        CentreLine(p, L);
}

void Select(Panel& p, plat::Font f)
{
    if (f.id != 0 && f.id != p.selected) {
        plat::Use(p.dc, f);
        p.selected = f.id;
    }
}

// ---- writing the page down ----

PanelOp& AddOp(Panel& p, OpKind kind, plat::Rect r, plat::Colour colour = {})
{
    PanelOp& op = p.page->ops.emplace_back();
    op.kind = kind;
    op.r = r;
    op.colour = colour;
    return op;
}

// A run of n bytes at (x, y) in font f, which the layout has just selected: a null font draws
// in whichever font is selected then.
void AddText(Panel& p, plat::Font f, plat::Colour colour, int x, int y, const char* s, int n, int wordStart, int link)
{
    PanelOp& op = AddOp(p, OP_TEXT, {x, y, x, y}, colour);
    op.object = f.id != 0 ? f.id : p.selected;
    op.wordStart = wordStart;
    op.link = link;
    op.bytes = static_cast<int>(p.page->bytes.size());
    op.count = n;
    p.page->bytes.append(s, static_cast<std::size_t>(n));
}

void AddBlit(Panel& p, plat::Bitmap b, plat::Rect to, plat::Point from)
{
    PanelOp& op = AddOp(p, OP_BLIT, to);
    op.object = b.id;
    op.from = from;
}

// The widths of the words measured in this layout, by font and bytes: a long text repeats its
// words, and measuring one asks the layer twice. A layout's stamp tells its entries from those
// of earlier layouts, whose fonts may be gone.
constexpr int WIDTH_CACHE_SIZE = 4096;    // entries, a power of two
constexpr int WIDTH_CACHE_WORD = 23;      // longer words are measured every time
struct WidthEntry {
    std::uint32_t stamp = 0;
    std::uint32_t font = 0;
    int len = 0;
    int width = 0;
    char bytes[WIDTH_CACHE_WORD] = {};
};
WidthEntry s_Widths[WIDTH_CACHE_SIZE];
std::uint32_t s_WidthStamp = 0;

int TextWidth(Panel& p, plat::Font f, const char* s, int n)
{
    if (n <= 0 || n > WIDTH_CACHE_WORD || f.id == 0) {
        Select(p, f);
        return PanelTextWidth(p.dc, {}, s, n);
    }
    std::uint32_t h = f.id * 0x9E3779B1u;
    for (int i = 0; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(s[i])) * 0x01000193u;
    WidthEntry& e = s_Widths[(h ^ (h >> 15)) & (WIDTH_CACHE_SIZE - 1)];
    if (e.stamp == s_WidthStamp && e.font == f.id && e.len == n && std::memcmp(e.bytes, s, std::size_t(n)) == 0) {
        Select(p, f);   // as the measure leaves it: some callers draw in the font next
        return e.width;
    }
    Select(p, f);
    int width = PanelTextWidth(p.dc, {}, s, n);
    e.stamp = s_WidthStamp;
    e.font = f.id;
    e.len = n;
    e.width = width;
    std::memcpy(e.bytes, s, std::size_t(n));
    return width;
}

plat::Colour SlotColour(const Panel& p, int slot, plat::Colour fallback)
{
    if (slot < 0 || slot >= 10 || !p.in->colourSlots[slot].set)
        return fallback;
    return p.in->colourSlots[slot].colour;
}

// The font and line height of font slot n, or the text font and h when it has no font.
void UseFontSlot(Panel& p, Layout& L, int slot)
{
    if (slot >= 0 && slot < 5 && p.in->fontSlots[slot].font.id != 0) {
        L.font = p.in->fontSlots[slot].font;
        L.lineHeight = p.in->fontSlots[slot].height > 0 ? p.in->fontSlots[slot].height : p.h;
        L.style = STYLE_SLOT;
        return;
    }
    L.font = p.in->fonts.text;
    L.lineHeight = p.h;
    L.style = STYLE_NORMAL;
}

// ---- the word ----

void AddChar(Panel& p, Layout& L, unsigned char byte, unsigned char suit);
void FlushWord(Panel& p, Layout& L);

void AddChar(Panel& p, Layout& L, unsigned char byte, unsigned char suit)
{
    // A run longer than a word is cut as if a break stood there.
    if (p.wordLen == PANEL_WORD_MAX)
        FlushWord(p, L);
    MaybeCentre(p, L);
    if (p.wordLen == 0) {
        p.wordStart = L.pos;
        p.wordHasSuit = false;
    }
    p.word[p.wordLen] = WordChar{byte, suit};
    p.bytes[p.wordLen] = static_cast<char>(byte);
    p.wordHasSuit = p.wordHasSuit || suit != 0;
    ++p.wordLen;
}

// The font of a suit inside a word: the text's size when there is one.
plat::Font SuitInTextFont(const Panel& p)
{
    return p.in->fonts.suitInText.id != 0 ? p.in->fonts.suitInText : p.in->fonts.suitSymbol;
}

// The suit faces leave about an eighth of their advance blank at each side: a suit inside a
// word is drawn that much to the left and takes its advance less a quarter, the same when
// the word is measured and when it is drawn, so no blank opens beside the letters.
int SuitGlyphAdvance(Panel& p, int suit)
{
    char glyph = static_cast<char>(SUIT_SYMBOL_BYTE[suit]);
    return TextWidth(p, SuitInTextFont(p), &glyph, 1);
}

int SuitInTextWidth(Panel& p, int suit)
{
    int w = SuitGlyphAdvance(p, suit);
    return w - w / 4;
}

int MeasureWord(Panel& p, const Layout& L)
{
    if (!p.wordHasSuit)
        return TextWidth(p, L.font, p.bytes, p.wordLen);
    int width = 0;
    int i = 0;
    while (i < p.wordLen) {
        if (p.word[i].suit) {
            width += SuitInTextWidth(p, p.word[i].suit);
            ++i;
            continue;
        }
        int j = i;
        while (j < p.wordLen && !p.word[j].suit)
            ++j;
        width += TextWidth(p, L.font, p.bytes + i, j - i);
        i = j;
    }
    return width;
}

// The colour of link i's words: blue while its tip shows (or while it is pressed and the
// pointer is on no link), light grey while it is both hovered and pressed.
bool LinkColour(const TextPanelInputs& in, int i, plat::Colour& colour)
{
    if (i < 0)
        return false;
    bool chapter = in.movieStep == 1 && in.bookChapterPicture;
    bool tip = i == in.hotLink && in.glossaryTip >= 0;
    if (tip && i == in.pressedLink) {
        colour = chapter ? LINK_HOT_PRESSED_CHAPTER : LINK_HOT_PRESSED;
        return true;
    }
    if ((tip && in.pressedLink < 0) || (i == in.pressedLink && in.hotLink < 0)) {
        colour = chapter ? LINK_HOT_CHAPTER : LINK_HOT;
        return true;
    }
    return false;
}

// Writes down the word at L.x, L.y. Its colour is the text colour; old text turns grey and a
// hot link blue when the page is drawn.
void RecordWord(Panel& p, const Layout& L)
{
    int wordStart = L.inBlock ? INT_MAX : p.wordStart;
    int link = L.linkOpen ? L.linkIndex : -1;
    int y = L.y + (p.in->fontChoice == 2 ? VERDANA_DROP : 0);
    if (!p.wordHasSuit) {
        Select(p, L.font);
        AddText(p, L.font, L.colour, L.x, y, p.bytes, p.wordLen, wordStart, link);
        return;
    }
    int x = L.x;
    int i = 0;
    while (i < p.wordLen) {
        int suit = p.word[i].suit;
        if (suit) {
            // On the text's baseline, at the text's size, advancing as it was measured.
            char glyph = static_cast<char>(SUIT_SYMBOL_BYTE[suit]);
            int w = SuitInTextWidth(p, suit);
            Select(p, L.font);
            int baseline = y + plat::Metrics(p.dc).ascent;
            Select(p, SuitInTextFont(p));
            int glyphY = baseline - plat::Metrics(p.dc).ascent;
            bool red = suit == 2 || suit == 3;
            int glyphX = x - SuitGlyphAdvance(p, suit) / 8;
            AddText(p, SuitInTextFont(p), red ? RED : BLACK, glyphX, glyphY, &glyph, 1, INT_MAX, -1);
            x += w;
            ++i;
            continue;
        }
        int j = i;
        while (j < p.wordLen && !p.word[j].suit)
            ++j;
        Select(p, L.font);
        AddText(p, L.font, L.colour, x, y, p.bytes + i, j - i, wordStart, link);
        x += TextWidth(p, L.font, p.bytes + i, j - i);
        i = j;
    }
}

void NewLine(Panel& p, Layout& L)
{
    L.y = L.pendingY ? L.pendingY : L.y + L.lineHeight;
    L.pendingY = 0;
    if (L.flowing && L.y >= L.flowUntil) {
        L.left = L.flowLeft;
        L.right = L.flowRight;
        L.flowing = false;
    }
    L.x = L.left;
    if (L.mode == MODE_MEASURE_BLOCK)
        L.extBottom = std::max(L.extBottom, L.y + L.lineHeight);
}

// Something of this width is placed at x: it widens what is being measured.
void Extend(Layout& L, int x0, int x1, int bottom)
{
    L.lineMaxX = std::max(L.lineMaxX, x1);
    if (L.mode == MODE_MEASURE_BLOCK) {
        L.extMinX = std::min(L.extMinX, x0);
        L.extMaxX = std::max(L.extMaxX, x1);
        L.extBottom = std::max(L.extBottom, bottom);
    }
}

void FlushWord(Panel& p, Layout& L)
{
    if (p.wordLen == 0)
        return;
    int width = MeasureWord(p, L);
    bool loneBlank = p.wordLen == 1 && p.word[0].byte == ' ' && !p.word[0].suit;
    if (loneBlank && L.x + width > L.right) {
        p.wordLen = 0;
        return;
    }
    unsigned char first = p.word[0].suit ? 0 : p.word[0].byte;
    // A word wider than the line stays on a line of its own rather than leaving one empty;
    // punctuation that a font change cut from its word (a colon after a bold term) stays at
    // the end of the line with that word.
    bool punctuation = std::strchr(".,:;!?)", first) != nullptr && first != 0;
    if (L.x + width > L.right && !punctuation && L.x > L.left)
        NewLine(p, L);
    if (L.mode == MODE_DRAW) {
        if (L.y < p.rect.bottom)
            RecordWord(p, L);
        if (L.linkAwaitsWord && L.linkIndex >= 0) {
            g_TextLinks[L.linkIndex].left = L.x;
            g_TextLinks[L.linkIndex].top = L.y;
            L.linkAwaitsWord = false;
        }
    }
    Extend(L, L.x, L.x + width, L.y + L.lineHeight);
    L.x += width;
    L.lineStart = false;
    p.wordLen = 0;
}

// ---- links ----

void CloseLink(Layout& L, int end)
{
    L.linkOpen = false;
    if (L.linkIndex < 0)
        return;
    TextLink& link = g_TextLinks[L.linkIndex];
    link.textEnd = end;
    link.right = L.x;
    link.bottom = L.y + L.lineHeight;
    // A link without text would send its followers to offsets outside it.
    if (link.textEnd < link.textStart && L.linkIndex == g_LinkCount)
        --g_LinkCount;
    L.linkIndex = -1;
}

// "^*" and a letter at L.pos: style, link open or close, link target skipped.
void ReadStyle(Panel& p, Layout& L)
{
    int caret = L.pos;
    if (caret + 2 >= p.len) {
        L.pos = p.len;
        return;
    }
    unsigned char letter = plat::AsciiUpper(p.text[caret + 2]);
    FlushWord(p, L);
    const TextPanelFonts& f = p.in->fonts;
    if (letter == 'U') {
        L.font = f.underline;
        L.style = STYLE_UNDERLINE;
    } else if (IsLinkKind(letter)) {
        if (!(L.style == STYLE_UNDERLINE && letter != LINK_GLOSSARY)) {
            L.font = f.bold;
            L.style = STYLE_BOLD;
        }
    } else if (letter == 'I') {
        L.font = f.italic;
        L.style = STYLE_ITALIC;
    } else {
        L.font = f.text;
        L.style = STYLE_NORMAL;
    }
    int textStart = caret + 3;
    if (LinkHasTarget(letter)) {
        while (textStart < p.len && p.text[textStart] != ',')
            ++textStart;
        textStart = std::min(textStart + 1, p.len);
    }
    if (IsLinkKind(letter)) {
        if (!L.linkOpen) {
            L.linkOpen = true;
            L.linkIndex = -1;
            if (L.mode == MODE_DRAW && g_LinkCount + 1 < TEXT_LINK_MAX) {
                L.linkIndex = ++g_LinkCount;
                g_TextLinks[L.linkIndex] = TextLink{L.x, L.y, L.x, L.y + L.lineHeight, letter, textStart, textStart - 1};
                L.linkAwaitsWord = true;
            }
        }
    } else if (L.linkOpen) {
        CloseLink(L, caret - 1);
    }
    L.pos = textStart;
}

// ---- pictures ----

void BlitPicture(Panel& p, plat::Bitmap b, plat::Rect to, plat::Point from)
{
    if (p.pictureDc.id == 0)
        p.pictureDc = plat::MemoryDc();
    plat::Bitmap old = plat::Use(p.pictureDc, b);
    plat::Blit(p.dc, to, p.pictureDc, from, plat::Rop::Copy);
    plat::Use(p.pictureDc, old);
}

void DrawSlotPicture(Panel& p, Layout& L, int slot)
{
    const PanelPicture& pic = p.in->pictures[slot];
    if (pic.bitmap.id == 0)
        return;
    if (L.mode == MODE_DRAW && L.y < p.rect.bottom)
        AddBlit(p, pic.bitmap, {L.x, L.y, L.x + pic.width, L.y + pic.height}, {0, 0});
    Extend(L, L.x, L.x + pic.width, L.y + pic.height);
    L.x += pic.width;
}

// "^$" and digits: the framed picture of a toolbar button, nothing when it has none.
void DrawToolbarPicture(Panel& p, Layout& L, int n)
{
    const TextPanelInputs& in = *p.in;
    int bx = in.toolbarButtonX ? in.toolbarButtonX(TOOLBAR_PICTURE_BASE + n) : -1;
    p.page->toolbarButtons.emplace_back(TOOLBAR_PICTURE_BASE + n, bx);
    if (bx < 0)
        return;
    plat::Rect frame{L.x, L.y + 1, L.x + TOOLBAR_CELL_W + 2, L.y + TOOLBAR_CELL_H + 3};
    if (L.mode == MODE_DRAW && L.y < p.rect.bottom) {
        AddOp(p, OP_FRAME, frame);
        if (in.toolbarPicture.id != 0)
            AddBlit(p, in.toolbarPicture, {frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1}, {bx, 0});
    }
    Extend(L, frame.left, frame.right, frame.bottom);
    L.x = frame.right;
}

// ---- "@" sequences ----

void ClearBelow(Panel& p, Layout& L)
{
    if (L.mode != MODE_DRAW)
        return;
    AddOp(p, OP_FILL, {L.left - 4, L.y, L.right, p.rect.bottom}, p.in->panelColour);
    for (int i = 0; i <= g_LinkCount; ++i)
        if (g_TextLinks[i].bottom > L.y)
            g_TextLinks[i].top = g_TextLinks[i].bottom + 1;
}

void DrawDoubleRule(Panel& p, Layout& L)
{
    if (L.mode == MODE_DRAW && L.y < p.rect.bottom) {
        int mid = L.y + L.lineHeight / 2;
        AddOp(p, OP_LINE, {L.x, mid - 1, L.x + RULE_LENGTH, mid - 1});
        AddOp(p, OP_LINE, {L.x, mid + 1, L.x + RULE_LENGTH, mid + 1});
    }
    Extend(L, L.x, L.x + RULE_LENGTH, L.y + L.lineHeight);
    L.x += RULE_LENGTH;
}

void ReadAt(Panel& p, Layout& L)
{
    if (L.pos + 1 >= p.len) {
        AddChar(p, L, MARK_AT, 0);
        ++L.pos;
        return;
    }
    unsigned char a = plat::AsciiUpper(p.text[L.pos + 1]);
    int suit = a == 'S' ? 1 : a == 'H' ? 2 : a == 'D' ? 3 : a == 'C' ? 4 : 0;
    if (suit) {
        AddChar(p, L, SUIT_SYMBOL_BYTE[suit], static_cast<unsigned char>(suit));
        L.pos += 2;
        return;
    }
    bool margin = a == '0' || a == '1' || a == '2' || a == '3' || a == '4' || a == '-';
    if (!margin) {
        // An "@" before anything else shows itself and drops that character: "@@" is "@".
        AddChar(p, L, MARK_AT, 0);
        L.pos += 2;
        return;
    }
    FlushWord(p, L);
    if (a == '-')
        MaybeCentre(p, L);
    L.pos += 2;
    switch (a) {
    case '0': L.left = p.rect.left + LEFT_MARGIN; break;
    case '1': L.right = p.rect.right - RIGHT_MARGIN; break;
    case '2': if (L.x < L.right) L.left = L.x; break;
    case '3': if (L.x > L.left) L.right = L.x; break;
    case '4': ClearBelow(p, L); break;
    default: DrawDoubleRule(p, L); break;
    }
}

// ---- "^" sequences ----

void ApplyEscape(Panel& p, Layout& L, int code)
{
    const TextPanelInputs& in = *p.in;
    if (code <= ESC_FONT_SLOT_LAST)
        UseFontSlot(p, L, code);
    else if (code == ESC_FONT_CURRENT)
        UseFontSlot(p, L, in.currentFontSlot);
    else if (code <= ESC_COLOUR_LAST)
        L.colour = SlotColour(p, code - ESC_COLOUR_FIRST, BLACK);
    else if (code == ESC_COLOUR_CURRENT)
        L.colour = SlotColour(p, in.currentColourSlot, BLACK);
    else if (code <= ESC_BACK_LAST)
        L.back = SlotColour(p, code - ESC_BACK_FIRST, WHITE);
    else
        L.back = WHITE;
}

void PlaceDiagram(Panel& p, Layout& L, bool hand)
{
    // Measured here, drawn by every paint. A diagram whose line starts below the panel is
    // not drawn, as words there are not; it is drawn after all should it reach up into it.
    PanelDiagram d;
    d.hand = hand;
    d.place = DiagramPlace{L.x, L.y, false, L.inBlock, L.colour, L.back};
    DiagramExtent e;
    if (hand) {
        L.pos = ParseHandDiagram(p.text, p.len, L.pos, d.hands);
        e = LayoutHandDiagram(p.dc, *p.in, d.place, d.hands);
        L.extHasHand = L.extHasHand || L.mode == MODE_MEASURE_BLOCK;
    } else {
        L.pos = ParseAuctionDiagram(p.text, p.len, L.pos, d.auction);
        e = LayoutAuctionDiagram(p.dc, *p.in, d.place, d.auction);
        L.extHasAuction = L.extHasAuction || L.mode == MODE_MEASURE_BLOCK;
        p.page->storedAuction = p.page->storedAuction || d.auction.stored;
    }
    if (L.mode == MODE_DRAW && (L.y < p.rect.bottom || e.top < p.rect.bottom)) {
        d.place.draw = true;
        PanelOp& op = AddOp(p, OP_DIAGRAM, {e.left, e.top, e.right, e.bottom});
        op.object = static_cast<std::uint32_t>(p.page->diagrams.size());
        p.page->diagrams.push_back(d);
    }
    p.selected = 0;   // the diagram selected fonts of its own
    if (L.mode == MODE_MEASURE_BLOCK && L.extMinX == INT_MAX && !L.extTopFromDiagram) {
        L.extTop = std::min(L.extTop, e.top);
        L.extTopFromDiagram = true;
    }
    Extend(L, e.left, e.right, e.bottom);
    L.x = e.right;
    L.pendingY = std::max(L.pendingY, e.bottom + 1);
    L.lineStart = false;
}

void ReadCaret(Panel& p, Layout& L)
{
    if (L.pos + 1 >= p.len) {
        L.pos = p.len;
        return;
    }
    unsigned char a = p.text[L.pos + 1];
    if (a == '*') {
        ReadStyle(p, L);
        return;
    }
    FlushWord(p, L);
    if (a < ESC_CODE_LIMIT) {
        ApplyEscape(p, L, a);
        L.pos += 2;
        return;
    }
    if (a == '@' || a == '!' || a == '$' || (a >= '0' && a <= '9'))
        MaybeCentre(p, L);
    if (a == '@' || a == '!') {
        PlaceDiagram(p, L, a == '@');
        return;
    }
    L.pos += 2;
    if (a == '-') {
        L.centring = !L.centring;
        if (L.centring && L.x == L.left)
            L.lineStart = true;
    } else if (a >= '0' && a <= '9') {
        DrawSlotPicture(p, L, a - '0');
    } else if (a == '$') {
        int n = 0;
        bool digits = false;
        while (L.pos < p.len && p.text[L.pos] >= '0' && p.text[L.pos] <= '9') {
            n = std::min(n * 10 + (p.text[L.pos] - '0'), 100000);
            digits = true;
            ++L.pos;
        }
        if (digits)
            DrawToolbarPicture(p, L, n);
    } else {
        L.x = p.rect.left + (plat::AsciiUpper(a) - 'A') * Width(p.rect) / TAB_COLUMNS;
    }
}

// ---- "#" and "~" ----

void ReadStep(Panel& p, Layout& L)
{
    if (L.pos + 1 >= p.len || p.text[L.pos + 1] == MARK_STEP) {
        AddChar(p, L, MARK_STEP, 0);
        L.pos += L.pos + 1 >= p.len ? 1 : 2;
        return;
    }
    int c = p.text[L.pos + 1];
    double step = (c - '0') * double(p.in->tableHeight - p.rect.top) / STEP_DIVISOR;
    L.y = static_cast<int>(L.y + step);
    L.pos += 2;
}

void ReadRow(Panel& p, Layout& L)
{
    unsigned char c = L.pos + 1 < p.len ? p.text[L.pos + 1] : 0;
    if (c < 'A' || c > 'Z') {
        AddChar(p, L, MARK_ROW, 0);
        ++L.pos;
        return;
    }
    int row = c - 'A';
    int rowHeight = Height(p.rect) / TAB_COLUMNS;
    if (p.in->movieStep == 1 && p.in->bookChapterPicture && c <= 'F')
        rowHeight = (p.in->tableHeight - p.rect.top) / TAB_COLUMNS;
    L.y = p.rect.top + row * rowHeight;
    L.x = L.left;
    if (p.wordLen == 0)
        L.lineStart = true;
    L.pos += 2;
}

// ---- blocks ----

void DrawShadow(Panel& p, plat::Rect r, int d)
{
    plat::Brush b = plat::NewBrush(SHADOW);
    plat::Brush old = plat::Use(p.dc, b);
    plat::Point top[4] = {{r.left, r.top}, {r.left + d, r.top - d}, {r.right - 1 + d, r.top - d}, {r.right - 1, r.top}};
    plat::Point side[4] = {{r.right - 1, r.bottom - 1}, {r.right - 1 + d, r.bottom - 1 - d},
                           {r.right - 1 + d, r.top - d}, {r.right - 1, r.top}};
    plat::DrawPolygon(p.dc, top, 4);
    plat::DrawPolygon(p.dc, side, 4);
    plat::Use(p.dc, old);
    plat::Delete(b);
}

void RecordBlockBox(Panel& p, const Layout& at, const Layout& measured)
{
    const TextPanelInputs& in = *p.in;
    if (!(at.y < p.rect.bottom && measured.extBottom > 0))
        return;
    int minX = measured.extMinX, maxX = measured.extMaxX;
    if (minX > maxX)
        minX = maxX = at.x;
    plat::Rect r;
    r.left = minX - 3;
    r.top = measured.extTop;
    if (r.top == 0 || r.top == 1)
        r.top = -1;
    r.right = std::min(p.rect.right - 3, maxX + 3);
    r.bottom = std::min(p.rect.bottom + 1, measured.extBottom + 5);
    if (measured.extHasAuction) {
        r.left = minX;
        r.right -= 3;
    }
    if (in.boxEdgeDepth > 0)
        AddOp(p, OP_SHADOW, r).corner = in.boxEdgeDepth;
    bool diagram = measured.extHasHand || measured.extHasAuction;
    if (in.bookChapterPicture && !(diagram && !in.flatStyle)) {
        plat::Rect f = r;
        if (in.movieStep == 1)
            f.top += 2;
        AddOp(p, OP_FILL, f, at.back);
    } else {
        AddOp(p, OP_ROUND_RECT, r, at.back).corner = BOX_CORNER;
    }
    if (measured.extHasAuction)
        AddOp(p, OP_ROUND_RECT, {r.left, r.top, r.right, r.top + AUCTION_BAND_HEIGHT},
              in.flatStyle ? AUCTION_BAND_FLAT : AUCTION_BAND)
            .corner = BOX_CORNER;
}

// "{" at the start of a word outside a block, at L.pos.
void OpenBlock(Panel& p, Layout& L)
{
    if (L.mode == MODE_MEASURE_LINE) {
        L.inBlock = true;
        L.blockOpenedInLine = true;
        ++L.pos;
        return;
    }
    Layout saved = L;
    L.mode = MODE_MEASURE_BLOCK;
    L.inBlock = true;
    L.extMinX = INT_MAX;
    L.extMaxX = INT_MIN;
    L.extTop = L.y;
    L.extBottom = L.y + L.lineHeight;
    L.extHasHand = L.extHasAuction = L.extTopFromDiagram = false;
    ++L.pos;
    RunText(p, L, STOP_BLOCK);
    Layout measured = L;
    L = saved;
    if (L.mode == MODE_DRAW)
        RecordBlockBox(p, L, measured);
    L.inBlock = true;
    L.blockStartY = L.y;
    L.blockExtent = plat::Rect{measured.extMinX, measured.extTop, measured.extMaxX, measured.extBottom};
    ++L.pos;
}

// After a block of a bare deal the text goes on beside it, on the side with more room,
// from the block's first line; where the side is too narrow it goes on below the block.
void FlowBesideBlock(Panel& p, Layout& L)
{
    plat::Rect b = L.blockExtent;
    if (b.left > b.right)
        return;
    int width = Width(p.rect);
    int below = b.bottom + 1;
    int left = L.left, right = L.right;
    if ((b.left + b.right) / 2 > p.rect.left + width / 2) {
        if (b.left < p.rect.left + width / 4) {
            L.y = below;
            L.x = L.left;
            return;
        }
        right = b.left - 5;
    } else {
        if (b.right + 5 > p.rect.left + width * 8 / 10) {
            L.y = below;
            L.x = L.left;
            return;
        }
        left = b.right + 5;
    }
    if (!L.flowing) {
        L.flowLeft = L.left;
        L.flowRight = L.right;
    }
    L.flowing = true;
    L.flowUntil = below;
    L.left = left;
    L.right = right;
    L.y = L.blockStartY;
    L.x = L.left;
    L.pendingY = 0;
}

// "}" at L.pos; returns true when the pass that reads it ends here.
bool CloseBlock(Panel& p, Layout& L, Stop stop)
{
    FlushWord(p, L);
    if (!L.inBlock) {
        ++L.pos;
        return false;
    }
    if (L.mode == MODE_MEASURE_LINE) {
        if (!L.blockOpenedInLine)
            return true;
        L.inBlock = false;
        L.blockOpenedInLine = false;
        ++L.pos;
        return false;
    }
    if (stop == STOP_BLOCK)
        return true;
    L.inBlock = false;
    ++L.pos;
    if (p.in->dealOnly && L.mode == MODE_DRAW)
        FlowBesideBlock(p, L);
    return false;
}

// ---- centred lines ----

// Measures the line that starts at L.pos and moves x so that it is drawn centred.
void CentreLine(Panel& p, Layout& L)
{
    Layout saved = L;
    L.mode = MODE_MEASURE_LINE;
    L.lineMaxX = L.x;
    L.blockOpenedInLine = false;
    RunText(p, L, STOP_LINE);
    int largest = L.lineMaxX;
    L = saved;
    L.x = L.left + (L.right - largest) / 2;
    L.lineStart = false;
}

void LineBreak(Panel& p, Layout& L)
{
    ++L.pos;
    if (L.pos < p.len && p.text[L.pos] == MARK_LF)
        ++L.pos;
    NewLine(p, L);
    L.lineStart = true;
}

void RunText(Panel& p, Layout& L, Stop stop)
{
    while (L.pos < p.len) {
        unsigned char b = p.text[L.pos];
        switch (b) {
        case MARK_CR:
            FlushWord(p, L);
            if (L.mode == MODE_MEASURE_LINE)
                return;
            LineBreak(p, L);
            break;
        case ' ':
            AddChar(p, L, b, 0);
            ++L.pos;
            FlushWord(p, L);
            break;
        case MARK_BREAK:
            FlushWord(p, L);
            ++L.pos;
            break;
        case MARK_BLOCK_CLOSE:
            if (CloseBlock(p, L, stop))
                return;
            break;
        case MARK_BLOCK_OPEN:
            if (p.wordLen == 0 && !L.inBlock) {
                OpenBlock(p, L);
            } else {
                AddChar(p, L, b, 0);
                ++L.pos;
            }
            break;
        case MARK_AT: ReadAt(p, L); break;
        case MARK_CARET: ReadCaret(p, L); break;
        case MARK_STEP: ReadStep(p, L); break;
        case MARK_ROW: ReadRow(p, L); break;
        default:
            AddChar(p, L, b, 0);
            ++L.pos;
            break;
        }
    }
    FlushWord(p, L);
}

// ---- the page around the text ----

void DrawBoardPicture(Panel& p)
{
    const TextPanelInputs& in = *p.in;
    const PanelPicture& pic = in.boardPicture;
    if (pic.bitmap.id == 0 || in.problem)
        return;
    int w = pic.width, h = pic.height;
    if (in.dealOnly) {
        w = w * p.in->tableHeight / 480;
        h = h * p.in->tableHeight / 480;
        if (!in.fullTextPage) {
            w /= 2;
            h /= 2;
        }
    }
    double yy = p.rect.top + (Height(p.rect) / 26.0) * in.boardRow;
    if (yy + h > p.rect.bottom)
        yy = p.rect.bottom - h;
    int y = static_cast<int>(yy);
    if (y < 0)
        y /= 2;
    if (y == 0)
        y = 1;
    int x = static_cast<int>(p.rect.right / 26.0 * in.boardColumn);
    if (x == 0)
        x = 1;
    BlitPicture(p, pic.bitmap, {x, y, x + w, y + h}, {0, 0});
}

void DrawTopPicture(Panel& p)
{
    const PanelPicture& pic = p.in->topPicture;
    if (!p.in->showTopPicture || pic.bitmap.id == 0)
        return;
    BlitPicture(p, pic.bitmap, {0, 0, pic.width, pic.height}, {0, 0});
    plat::MovePen(p.dc, {0, 0});
    plat::DrawLineTo(p.dc, {pic.width, 0});
    plat::MovePen(p.dc, {0, 0});
    plat::DrawLineTo(p.dc, {0, pic.height});
}

// The title box of a full text page: the page name, split at a blank near its middle when
// it is too wide, not drawn when it still does not fit.
void DrawTitleBox(Panel& p)
{
    const TextPanelInputs& in = *p.in;
    if (!in.pageName || !in.pageName[0] || in.fonts.title.id == 0)
        return;
    int h = p.h;
    std::string_view name(in.pageName);
    int n = static_cast<int>(name.size());
    int W = p.rect.right / 10 + TextWidth(p, in.fonts.title, name.data(), n);
    int top = p.rect.top + h;
    int bottom = static_cast<int>(p.rect.top + 3.4 * h);
    int split = -1;
    if (W > Width(p.rect) - 20) {
        for (int i = std::max(0, n / 2 - 1); i < n; ++i)
            if (name[i] == ' ') {
                split = i;
                break;
            }
        if (split < 0)
            return;
        int a = TextWidth(p, in.fonts.title, name.data(), split);
        int b = TextWidth(p, in.fonts.title, name.data() + split + 1, n - split - 1);
        W = p.rect.right / 10 + std::max(a, b);
        if (W > Width(p.rect) - 20)
            return;
        bottom += 2 * h;
    } else {
        top = p.rect.top + 2 * h;
        bottom = static_cast<int>(p.rect.top + 4.4 * h);
    }
    int left = p.rect.left + (Width(p.rect) - W) / 2;
    plat::Rect box{left, top, std::min(left + W, p.rect.right - 10), bottom};
    if (in.boxEdgeDepth > 0)
        DrawShadow(p, box, in.boxEdgeDepth);
    plat::Brush b = plat::NewBrush(in.titleBoxColour);
    plat::Brush old = plat::Use(p.dc, b);
    plat::DrawRect(p.dc, box);
    plat::Use(p.dc, old);
    plat::Delete(b);
    Select(p, in.fonts.title);
    int lift = h / 10 + 1;
    for (int pass = 0; pass < 2; ++pass) {
        plat::SetTextColour(p.dc, pass == 0 ? BLACK : WHITE);
        plat::Rect r = box;
        if (pass == 1) {
            r.left -= lift;
            r.right -= lift;
            r.top -= lift;
            r.bottom -= lift;
        }
        if (split >= 0) {
            r.top += static_cast<int>(0.05 * h);
            plat::Rect r2 = r;
            plat::TextInBox(p.dc, name.substr(0, split), r, plat::TEXT_CENTRE | plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
            plat::TextInBox(p.dc, name.substr(split + 1), r2,
                            plat::TEXT_CENTRE | plat::TEXT_BOTTOM | plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
        } else {
            r.top -= static_cast<int>(0.05 * h);
            plat::TextInBox(p.dc, name, r, plat::TEXT_CENTRE | plat::TEXT_WORD_BREAK | plat::TEXT_NO_PREFIX);
        }
    }
}

// The entry's title over the chapter picture, in the fonts of p1: the first part in font A,
// the rest in font B right after it, on the second line's y.
void DrawTitleLine(Panel& p)
{
    const auto& t = p.in->titleLine;
    if (t.fontA.id == 0 || !t.title)
        return;
    std::string_view title(t.title);
    int n = static_cast<int>(title.size());
    int split = t.splitCount > 0 ? std::min(t.splitCount, n) : n;
    plat::Rect r{t.x, t.y, p.in->chapterPicture.width, p.in->chapterPicture.height};
    plat::SetTextColour(p.dc, t.colour);
    Select(p, t.fontA);
    plat::TextInBox(p.dc, title.substr(0, split), r, plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
    if (split >= n || t.fontB.id == 0)
        return;
    plat::Rect r2{t.x + TextWidth(p, t.fontA, title.data(), split), t.yB, r.right, r.bottom};
    Select(p, t.fontB);
    plat::TextInBox(p.dc, title.substr(split), r2, plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
}

void DrawTitle(Panel& p)
{
    const TextPanelInputs& in = *p.in;
    if (!in.fullTextPage || !in.titlePage)
        return;
    if (in.chapterPicture.bitmap.id != 0) {
        BlitPicture(p, in.chapterPicture.bitmap, {0, 0, in.chapterPicture.width, in.chapterPicture.height}, {0, 0});
        DrawTitleLine(p);
        return;
    }
    DrawTitleBox(p);
}


// ---- the kept layout ----

PanelPage s_Page;

// The inputs as the layout reads them: those read only when the page is drawn (the hot and
// pressed link, the tip, the old text's end, the pictures and title around the text) are
// set to their defaults. An input not cleared here is compared, so a new one lays the text
// out again when it changes until it is named here.
TextPanelInputs LayoutInputs(const TextPanelInputs& in)
{
    const TextPanelInputs none;
    TextPanelInputs k = in;
    k.oldTextEnd = none.oldTextEnd;
    k.hotLink = none.hotLink;
    k.pressedLink = none.pressedLink;
    k.glossaryTip = none.glossaryTip;
    k.boardPicture = none.boardPicture;
    k.boardRow = none.boardRow;
    k.boardColumn = none.boardColumn;
    k.topPicture = none.topPicture;
    k.showTopPicture = none.showTopPicture;
    k.chapterPicture = none.chapterPicture;
    k.titleLine = none.titleLine;
    k.pageName = none.pageName;
    k.titlePage = none.titlePage;
    k.titleBoxColour = none.titleBoxColour;
    return k;
}

DiagramSource CurrentDiagramSource(bool auction)
{
    DiagramSource d;
    d.language = g_Language;
    std::memcpy(d.rankLetters, g_RankLetters, sizeof d.rankLetters);
    d.cardWidth = g_CardWidth;
    d.cardHeight = g_CardHeight;
    d.vulNS = g_VulNS;
    d.vulEW = g_VulEW;
    if (auction) {
        d.passCount = g_PassCount;
        d.lastRound = g_LastAuctionRound;
        d.round = g_AuctionRound;
        d.column = g_AuctionColumn;
        d.turnSeat = g_TurnSeat;
        std::memcpy(d.grid, g_AuctionGrid, sizeof d.grid);
    }
    return d;
}

// Whether the kept layout is the one the text and the inputs would make now.
bool PageFits(const PanelPage& page, const Panel& p)
{
    if (!page.valid || page.text.size() != static_cast<std::size_t>(p.len) ||
        std::memcmp(page.text.data(), p.text, page.text.size()) != 0)
        return false;
    if (page.in != LayoutInputs(*p.in) || page.source != CurrentDiagramSource(page.storedAuction))
        return false;
    for (const auto& [command, x] : page.toolbarButtons)
        if ((p.in->toolbarButtonX ? p.in->toolbarButtonX(command) : -1) != x)
            return false;
    return true;
}

// Lays the text out into page, which then holds the link table the layout wrote.
void LayOutPage(Panel& p, PanelPage& page)
{
    // A new stamp for the widths; at its wrap-around the old entries are cleared.
    if (++s_WidthStamp == 0) {
        for (WidthEntry& e : s_Widths)
            e.stamp = 0;
        s_WidthStamp = 1;
    }
    page.valid = false;
    page.ops.clear();
    page.bytes.clear();
    page.diagrams.clear();
    page.toolbarButtons.clear();
    page.storedAuction = false;
    p.page = &page;

    const TextPanelInputs& in = *p.in;
    Layout L;
    L.left = p.rect.left + LEFT_MARGIN;
    L.right = p.rect.right - RIGHT_MARGIN;
    L.x = L.left;
    L.y = p.rect.top;
    L.lineHeight = p.h;
    L.font = in.fonts.text;
    if (in.currentFontSlot >= 0 && in.currentFontSlot < 5 && in.fontSlots[in.currentFontSlot].font.id != 0)
        L.font = in.fontSlots[in.currentFontSlot].font;
    L.colour = SlotColour(p, in.currentColourSlot, BLACK);
    g_LinkCount = -1;
    RunText(p, L, STOP_END);
    if (L.linkOpen)
        CloseLink(L, p.len - 1);

    page.linkCount = g_LinkCount;
    std::copy(g_TextLinks, g_TextLinks + g_LinkCount + 1, page.links);
    page.text.assign(reinterpret_cast<const char*>(p.text), static_cast<std::size_t>(p.len));
    page.in = LayoutInputs(in);
    page.source = CurrentDiagramSource(page.storedAuction);
    // Without a Dc nothing was measured: such a layout is not kept.
    page.valid = p.dc.id != 0;
}

// Draws the page as laid out, in the order it was laid out.
void DrawPage(Panel& p, const PanelPage& page)
{
    const TextPanelInputs& in = *p.in;
    std::uint32_t selected = p.selected;
    for (const PanelOp& op : page.ops) {
        switch (op.kind) {
        case OP_TEXT: {
            plat::Colour colour = op.colour;
            if (op.wordStart < in.oldTextEnd)
                colour = GREY_OLD_TEXT;
            LinkColour(in, op.link, colour);
            if (op.object != 0 && op.object != selected) {
                plat::Use(p.dc, plat::Font{op.object});
                selected = op.object;
            }
            plat::SetTextColour(p.dc, colour);
            plat::TextAt(p.dc, {op.r.left, op.r.top},
                         plat::Bytes(page.bytes.data() + op.bytes, static_cast<std::size_t>(op.count)));
            break;
        }
        case OP_FILL: {
            plat::Brush b = plat::NewBrush(op.colour);
            plat::Fill(p.dc, op.r, b);
            plat::Delete(b);
            break;
        }
        case OP_FRAME: {
            plat::Brush old = plat::Use(p.dc, plat::StockBrush(plat::StockBrushId::Null));
            plat::DrawRect(p.dc, op.r);
            plat::Use(p.dc, old);
            break;
        }
        case OP_ROUND_RECT: {
            plat::Brush b = plat::NewBrush(op.colour);
            plat::Brush old = plat::Use(p.dc, b);
            plat::DrawRoundRect(p.dc, op.r, op.corner, op.corner);
            plat::Use(p.dc, old);
            plat::Delete(b);
            break;
        }
        case OP_SHADOW: DrawShadow(p, op.r, op.corner); break;
        case OP_LINE:
            plat::MovePen(p.dc, {op.r.left, op.r.top});
            plat::DrawLineTo(p.dc, {op.r.right, op.r.bottom});
            break;
        case OP_BLIT: BlitPicture(p, plat::Bitmap{op.object}, op.r, op.from); break;
        case OP_DIAGRAM: {
            const PanelDiagram& d = page.diagrams[op.object];
            if (d.hand)
                LayoutHandDiagram(p.dc, in, d.place, d.hands);
            else
                LayoutAuctionDiagram(p.dc, in, d.place, d.auction);
            selected = 0;   // the diagram selected fonts of its own
            break;
        }
        }
    }
}

}  // namespace

int PanelTextWidth(plat::Dc dc, plat::Font font, const char* s, int n)
{
    if (font.id != 0)
        plat::Use(dc, font);
    return plat::TextSize(dc, plat::Bytes(s, static_cast<std::size_t>(n))).width;
}

void DrawTextPanel(plat::Dc dc, const TextPanelInputs& in)
{
    g_LinkCount = -1;
    static Panel p;   // the word buffer is large; one painting runs at a time
    p = Panel{};
    p.dc = dc;
    p.in = &in;
    p.text = reinterpret_cast<const unsigned char*>(g_PanelText);
    p.len = std::clamp(g_PanelTextLength, 0, PANEL_TEXT_MAX);
    p.h = in.textHeight;
    p.rect = in.panel;

    plat::Brush panelBrush = plat::NewBrush(in.panelColour);
    plat::Brush oldBrush = plat::Use(dc, panelBrush);
    plat::DrawRect(dc, p.rect);
    plat::Use(dc, oldBrush);
    plat::Delete(panelBrush);
    if (in.quizActive)
        PaintQuizPanel(dc, p.rect);
    if (in.quizActive && !in.fullTextPage)
        return;

    plat::Font oldFont = plat::Use(dc, in.fonts.text);
    p.selected = in.fonts.text.id;
    plat::Colour oldColour = plat::SetTextColour(dc, BLACK);
    plat::BackMode oldMode = plat::SetBackMode(dc, plat::BackMode::Transparent);
    DrawBoardPicture(p);
    DrawTopPicture(p);
    DrawTitle(p);

    if (PageFits(s_Page, p)) {
        g_LinkCount = s_Page.linkCount;
        std::copy(s_Page.links, s_Page.links + s_Page.linkCount + 1, g_TextLinks);
    } else {
        // The layout measures with the fonts it selects; the font the title left selected
        // is the one the page starts in.
        std::uint32_t selected = p.selected;
        LayOutPage(p, s_Page);
        if (p.selected != selected && selected != 0)
            plat::Use(dc, plat::Font{selected});
        p.selected = selected;
    }
    DrawPage(p, s_Page);

    if (p.pictureDc.id != 0)
        plat::DeleteDc(p.pictureDc);
    plat::SetBackMode(dc, oldMode);
    plat::SetTextColour(dc, oldColour);
    if (oldFont.id != 0)
        plat::Use(dc, oldFont);
}

void ResetTextPanelState()
{
    s_Page = PanelPage{};
    for (WidthEntry& e : s_Widths)
        e = WidthEntry{};
    s_WidthStamp = 0;
}

namespace {

PanelPicture PictureOf(int slot)
{
    const PictureSlotRecord* rec = PictureOfSlot(slot);
    if (!rec || rec->bitmap.id == 0)
        return PanelPicture{};
    return PanelPicture{rec->bitmap, rec->width, rec->height};
}

PanelPicture PictureOf(plat::Bitmap b)
{
    plat::BitmapInfo info = plat::Info(b);
    return PanelPicture{b, info.width, info.height};
}

constexpr int SLOT_BOARD_PICTURE = 0;
constexpr int SLOT_PANEL_PICTURES = 2000;
constexpr int SLOT_CHAPTER_PICTURE = 10001;
constexpr int SLOT_TOP_PICTURE = 10003;

// The markup states the tag executor and the page runner keep.
void GatherScriptState(TextPanelInputs& in)
{
    in.fullTextPage = g_FullTextPage == 1;
    if (in.fullTextPage)
        in.panel.top = 0;
    for (int s = 0; s < FONT_SLOTS && s < 5; ++s)
        in.fontSlots[s] = PanelFontSlot{g_FontSlots[s].font, g_FontSlots[s].height};
    in.currentFontSlot = g_CurrentFontSlot;
    for (int s = 0; s < COLOUR_SLOTS && s < 10; ++s)
        in.colourSlots[s] = PanelColourSlot{
            plat::Rgb(g_ColourSlots[s].red, g_ColourSlots[s].green, g_ColourSlots[s].blue), true};
    in.currentColourSlot = g_CurrentColour;
    for (int s = 0; s < PICTURE_SLOTS && s < 10; ++s) {
        in.pictures[s] = PictureOf(SLOT_PANEL_PICTURES + s);
        if (in.pictures[s].bitmap.id == 0 && g_PictureSlotBitmap[s].id != 0)
            in.pictures[s] = PictureOf(g_PictureSlotBitmap[s]);
    }
    in.panelColour = plat::Rgb((g_PanelBrush >> 16) & 0xFF, (g_PanelBrush >> 8) & 0xFF, g_PanelBrush & 0xFF);
    in.oldTextEnd = g_OldTextEnd;
    in.movieStep = g_MovieStep;
    in.dealOnly = g_DealOnly == 1;
    in.boxEdgeDepth = std::clamp(g_BoxEdgeDepth, 0, BOX_EDGE_DEPTH_MAX);
    in.flatStyle = g_FlatStyle == 1;
    in.auctionVulColours = g_AuctionVulColours == 1;
    in.diagramDealer = g_DiagramDealerShown ? g_DiagramDealer : 0;
    in.showVulnerability = g_VulNotGiven != 1;
    for (int seat = 0; seat < 5; ++seat)
        for (int suit = 0; suit < 5; ++suit)
            in.suitColourSlot[seat][suit] = g_SuitColourMark[seat][suit];
    in.cardPictures = g_CardPictureForce == 1 || (g_CardPictureForce == 0 && g_CardPictures == 1);
    in.shownHand = g_ShownHand;
    in.boardPicture = PictureOf(SLOT_BOARD_PICTURE);
    in.boardRow = g_LayoutHb;
    in.boardColumn = g_LayoutWb;
    in.topPicture = PictureOf(SLOT_TOP_PICTURE);
    in.showTopPicture = g_TopPicture == 1;
    if (g_BookOpen == 1)
        in.chapterPicture = PictureOf(SLOT_CHAPTER_PICTURE);
    in.bookChapterPicture = in.chapterPicture.bitmap.id != 0;
    in.pageName = g_MovieName;
    // tu keeps -1 both before any tu and after an explicit "off", so a named page has its
    // title whenever tu has not said "on" either way.
    in.titlePage = g_TitlePage == 1 || g_MovieName[0] != 0;
    in.titleBoxColour = plat::Rgb((g_BoxColour >> 16) & 0xFF, (g_BoxColour >> 8) & 0xFF, g_BoxColour & 0xFF);
    in.titleLine.fontA = g_TitleLine.fontA;
    in.titleLine.fontB = g_TitleLine.fontB;
    in.titleLine.colour = plat::Rgb(g_TitleLine.red, g_TitleLine.green, g_TitleLine.blue);
    in.titleLine.x = g_TitleLine.x;
    in.titleLine.y = g_TitleLine.y;
    in.titleLine.yB = g_TitleLine.yB;
    in.titleLine.splitCount = g_TitleLine.countA;
    if (g_BookEntry >= 0 && g_BookEntry < BOOK_ENTRY_SLOTS)
        in.titleLine.title = g_BookEntryTitle[g_BookEntry];
}

}  // namespace

void GatherTextPanelInputs(TextPanelInputs& in)
{
    in = TextPanelInputs{};
    in.panel = plat::Rect{g_ClientRect.left, g_TextPanelTop, g_ClientRect.right, g_ClientRect.bottom - g_ToolbarHeight};
    in.tableHeight = in.panel.bottom;
    in.textHeight = g_TextLineHeight - 2;
    in.fonts = TextPanelFonts{g_TextFont,    g_TextFontUnderline, g_TextFontItalic, g_TextFontBold, g_SuitSymbolFont,
                              g_TitleFont,   g_DealFont26,        g_DealFont18,     g_SymbolFont31,
                              g_SuitTextFont};
    in.fontChoice = g_FontChoice;
    in.cardPictures = g_CardPictures == 1;
    in.movieDocument = g_DocMode == DOC_MOVIE;
    in.problem = g_DocMode == DOC_PROBLEM;
    in.toolbarPicture = g_ToolbarPicture;
    in.toolbarButtonX = GetToolbarButtonX;
    in.hotLink = g_HotLink;
    in.pressedLink = g_PressedLink;
    in.glossaryTip = g_HotspotGlossaryIndex;
    in.quizActive = g_QuizActive == 1;
    GatherScriptState(in);
}

void PaintTextPanel(int mode, plat::Dc memoryDc, plat::Dc windowDc, int start)
{
    TextPanelInputs in;
    GatherTextPanelInputs(in);
    DrawTextPanel(memoryDc, in);
}

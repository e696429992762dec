// The book contents screen. The pages are measured by the same walk that draws them, so the
// page tables always match what is shown; every page and every column takes at least one
// entry, which is what makes the pagination end for any picture size or title width.

#include "window/contents_painter.h"

#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "window/contents_screen.h"
#include "window/table_layout.h"
#include "window/window_state.h"
#include "window/table_colours.h"

#include "platform/canvas.h"
#include "platform/font.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

plat::Font g_BookListFont;

// Picture slots of the book: the cover is the main picture, the contents picture 10000.
constexpr int COVER_SLOT = 0;
constexpr int CONTENTS_PICTURE_SLOT = 10000;
constexpr int COVER_TOP = 3;
constexpr int LIST_MARGIN = 20;          // the list rectangle's left and right inset
constexpr int LIST_BOTTOM_GAP = 6;       // from the list's bottom to the window's
constexpr int COLUMN_INSET = 10;         // first column's frame from the list's left edge
constexpr int COLUMN_PADDING = 10;       // a column is its widest title + this
constexpr int TEXT_INSET = 5;            // a title from its column's frame
constexpr int ROW_TEXT_HEIGHT = 21;      // the lit rectangle of a plain row: 20 + 1
constexpr int MIN_ROWS = 18;             // a short book still reserves this many rows
constexpr int STYLED_EXTRA_DEPTH = 3;    // a styled row's lit rectangle is this much deeper
constexpr int LIT_CORNER = 8;
constexpr int ARROW_SIZE = 60;
constexpr int ARROW_TOP = 10;
constexpr int ARROW_RIGHT_GAP = 10;      // the rightmost square ends 10 left of the window's edge
constexpr int ARROW_STEP = 70;           // the previous square's shift when a next square exists
constexpr int ARROW_TIP_INSET = 4;
// The two label lines under a square: the first ends at the middle line, the second starts
// there; the labels' area reaches this far past the square on each side.
constexpr int ARROW_LABEL_TOP = 60;
constexpr int ARROW_LABEL_MIDDLE = 90;
constexpr int ARROW_LABEL_BOTTOM = 120;
constexpr int ARROW_LABEL_MARGIN = 10;
// The font record's fields as a bk tag's layout block leaves them.
constexpr std::uint8_t LIST_FONT_OUT_PRECISION = 7;
constexpr std::uint8_t LIST_FONT_CLIP_PRECISION = 2;
constexpr std::uint8_t LIST_FONT_QUALITY = 2;

constexpr plat::Colour CONTENTS_BACK = plat::Rgb(0, 255, 255);
constexpr plat::Colour STYLED_BACK = plat::Rgb(0, 0, 0);
constexpr plat::Colour CURRENT_ENTRY_GREY = plat::Rgb(191, 191, 191);
constexpr plat::Colour WHITE = plat::Rgb(255, 255, 255);
constexpr plat::Colour BLACK = plat::Rgb(0, 0, 0);

static plat::Colour StyleColour(const int rgb[3])
{
    return plat::Rgb(rgb[0] & 255, rgb[1] & 255, rgb[2] & 255);
}

void RemakeBookListFont()
{
    DeleteBookListFont();
    if (!g_ContentsStyle.styled)
        return;
    g_LogFont = plat::FontSpec{};
    g_LogFont.outPrecision = LIST_FONT_OUT_PRECISION;
    g_LogFont.clipPrecision = LIST_FONT_CLIP_PRECISION;
    g_LogFont.quality = LIST_FONT_QUALITY;
    g_LogFont.charset = g_Language == LANG_POLISH ? plat::CHARSET_EASTEUROPE : plat::CHARSET_ANSI;
    g_LogFont.height = g_ContentsStyle.fontHeight;
    g_LogFont.weight = g_ContentsStyle.fontWeight;
    std::memcpy(g_LogFont.face, g_ContentsStyle.fontFace, sizeof g_LogFont.face);
    g_LogFont.face[plat::FONT_FACE_SIZE - 1] = 0;
    g_BookListFont = plat::MakeFont(g_LogFont);
}

void DeleteBookListFont()
{
    if (g_BookListFont.id)
        plat::Delete(g_BookListFont);
    g_BookListFont = {};
}

// ---- pictures and the list area ----

static const PictureSlotRecord* SlotPicture(int slot)
{
    const PictureSlotRecord* rec = PictureOfSlot(slot);
    return rec && rec->bitmap.id ? rec : nullptr;
}

static void CopyPicture(plat::Dc dc, const PictureSlotRecord& pic, int x, int y)
{
    plat::Dc src = plat::MemoryDc();
    plat::Bitmap old = plat::Use(src, pic.bitmap);
    plat::Blit(dc, {x, y, x + pic.width, y + pic.height}, src, {0, 0}, plat::Rop::Copy);
    plat::Use(src, old);
    plat::DeleteDc(src);
}

// Draws the background and the pictures; returns the bottom of the pictures.
static int DrawBackground(plat::Dc dc, int W, int H, bool& framed)
{
    plat::Brush back = plat::NewBrush(g_ContentsStyle.styled ? STYLED_BACK : CONTENTS_BACK);
    plat::Fill(dc, {0, 0, W, H}, back);
    plat::Delete(back);
    const PictureSlotRecord* contents = SlotPicture(CONTENTS_PICTURE_SLOT);
    const PictureSlotRecord* cover = SlotPicture(COVER_SLOT);
    framed = contents == nullptr;
    int top = COVER_TOP;
    if (contents) {
        top = (H - contents->height) / 2;
        CopyPicture(dc, *contents, (W - contents->width) / 2, top);
    } else if (cover) {
        CopyPicture(dc, *cover, (W - cover->width) / 2, COVER_TOP);
    }
    return top + (cover ? cover->height : 0);
}

// ---- the walk over one page ----

struct PageWalk {
    plat::Dc dc;
    int W = 0, H = 0;
    int rows = 1;             // rows per column
    int pitch = CONTENTS_ROW_PITCH;
    int rowHeight = ROW_TEXT_HEIGHT;
    bool styled = false;
    bool framed = true;
    bool draw = false;
};

static int TitleWidth(plat::Dc dc, int entry)
{
    return plat::TextSize(dc, g_BookEntryTitle[entry]).width;
}

static void DrawRow(const PageWalk& w, int entry, int x, int top)
{
    const ContentsStyle& s = g_ContentsStyle;
    bool hover = g_HoverListEntry == entry, pressed = g_PressedListEntry == entry;
    bool current = g_BookEntry == entry;
    plat::Colour text = w.styled ? StyleColour(s.textColour) : (current ? CURRENT_ENTRY_GREY : BLACK);
    if (hover || pressed) {
        int bottom = top + w.rowHeight + (w.styled ? STYLED_EXTRA_DEPTH : 0);
        plat::Rect lit{x - TEXT_INSET, top, x + TEXT_INSET + TitleWidth(w.dc, entry), bottom};
        plat::Brush brush{};
        bool own = false;
        if (w.styled) {
            brush = plat::NewBrush(StyleColour(hover && pressed ? s.pressBack : s.hoverBack));
            own = true;
            text = StyleColour(hover && pressed ? s.pressText : s.hoverText);
        } else if (hover && pressed) {
            brush = TableBrush(COLOR_AUCTION);
            text = current ? CURRENT_ENTRY_GREY : BLACK;
        } else {
            brush = plat::StockBrush(plat::StockBrushId::LightGrey);
            text = current ? WHITE : BLACK;
        }
        plat::Brush oldBrush = plat::Use(w.dc, brush);
        plat::Pen oldPen = plat::Use(w.dc, plat::StockPen(plat::StockPenId::Null));
        plat::DrawRoundRect(w.dc, lit, LIT_CORNER, LIT_CORNER);
        plat::Use(w.dc, oldPen);
        plat::Use(w.dc, oldBrush);
        if (own)
            plat::Delete(brush);
    }
    plat::SetTextColour(w.dc, text);
    plat::TextAt(w.dc, {x + TEXT_INSET, top - 1}, g_BookEntryTitle[entry]);
}

static void DrawFrame(const PageWalk& w, int x, int width, int bottom)
{
    plat::Brush oldBrush = plat::Use(w.dc, plat::StockBrush(plat::StockBrushId::White));
    plat::Pen oldPen = plat::Use(w.dc, plat::StockPen(plat::StockPenId::Black));
    plat::DrawRect(w.dc, {x, g_ContentsLayout.list.top, x + width, bottom});
    plat::Use(w.dc, oldPen);
    plat::Use(w.dc, oldBrush);
}

// Lays out (and with w.draw draws) the page starting at entry first; returns its last entry.
static int WalkPage(const PageWalk& w, int first)
{
    ContentsLayout& l = g_ContentsLayout;
    const int count = g_BookEntryCount;
    const int listLeft = w.styled ? g_ContentsStyle.left : l.list.left;
    const int maxColumns = w.styled ? 1 : CONTENTS_MAX_COLUMNS;
    int entry = first, last = first, x = listLeft + COLUMN_INSET, prevRight = 0;
    l.lastColumn = -1;
    for (int k = 0; k < maxColumns && entry < count; ++k) {
        int n = std::min(w.rows, count - entry);
        int width = 0;
        for (int i = entry; i < entry + n; ++i)
            width = std::max(width, TitleWidth(w.dc, i));
        width += COLUMN_PADDING;
        if (k > 0)
            x = prevRight + COLUMN_INSET;
        if (count <= w.rows && !w.styled)
            x = std::max((w.W - width) / 2, listLeft + COLUMN_INSET);
        if (k > 0 && x + width > l.list.right)
            break;
        if (k == 1)
            x = w.W - width - LIST_MARGIN;
        // A first column wider than the list keeps its place; its titles run past the frame.
        int bottom = entry + n >= count ? l.list.top + n * w.pitch : l.list.bottom;
        // A book with its own layout draws its titles straight on its own ground.
        if (w.draw && w.framed && !w.styled)
            DrawFrame(w, x, width, std::min(bottom, l.list.bottom));
        l.columnLeft[k] = x;
        l.columnRight[k] = x + width;
        l.columnFirst[k] = entry;
        l.lastColumn = k;
        for (int i = 0; i < n && w.draw; ++i)
            DrawRow(w, entry + i, x, l.list.top + i * w.pitch);
        entry += n;
        last = entry - 1;
        prevRight = x + width;
    }
    return last;
}

static void Repaginate(const PageWalk& w)
{
    int shown = g_ListPage;
    g_ListPage = 0;
    g_ListLastPage = 0;
    g_ListPageFirst[0] = 0;
    for (;;) {
        int last = WalkPage(w, g_ListPageFirst[g_ListLastPage]);
        g_ListPageLast[g_ListLastPage] = last;
        if (last + 1 >= g_BookEntryCount || g_ListLastPage + 1 >= CONTENTS_MAX_PAGES)
            break;
        g_ListPageFirst[++g_ListLastPage] = last + 1;
    }
    g_ListPage = std::clamp(shown, 0, g_ListLastPage);
    g_Repaginate = 0;
}

// ---- page arrows ----

struct ArrowWords {
    const char* previous[2];
    const char* next[2];
    int previousShift;   // the previous label's area starts this much further left
    int nextLeftShift;   // the next label's area starts this much further right
    int nextRightShift;  // and ends this much further right
};

static ArrowWords ArrowWordsFor(int language)
{
    switch (language) {
    case LANG_DANISH: return {{"Foreg\xE5" "ende", "side"}, {"N\xE6ste", "side"}, 20, 0, 0};
    case LANG_DUTCH: return {{"Vorige", "bladzijde"}, {"Volgende", "bladzijde"}, 0, 0, 0};
    case LANG_FRENCH: return {{"Donnes", "pr\xE9" "c\xE9" "dentes"}, {"Donnes", "suivantes"}, 15, 0, 15};
    case LANG_GERMAN: return {{"Vorige", "Seite"}, {"N\xE4" "chste", "Seite"}, 0, 0, 0};
    case LANG_ITALIAN: return {{"Pagina", "precedente"}, {"Pagina", "successiva"}, 15, 15, 25};
    case LANG_SPANISH: return {{"P\xE1gina", "anterior"}, {"Pr\xF3xima", "p\xE1gina"}, 15, 0, 15};
    case LANG_NORWEGIAN: return {{"Forrige", "side"}, {"Neste", "side"}, 0, 0, 0};
    case LANG_SWEDISH: return {{"F\xF6rra", "sidan"}, {"N\xE4sta", "sida"}, 0, 0, 0};
    default: return {{"Previous", "page"}, {"Next", "page"}, 0, 0, 0};
    }
}

static void DrawArrow(plat::Dc dc, int which, plat::Rect r, const char* const words[2], int left, int right)
{
    plat::Use(dc, plat::StockBrush(plat::StockBrushId::White));
    plat::Use(dc, plat::StockPen(plat::StockPenId::Black));
    plat::DrawRoundRect(dc, r, LIT_CORNER, LIT_CORNER);
    int mid = (r.top + r.bottom) / 2, t = ARROW_TIP_INSET;
    plat::Point tri[3];
    if (which == 0) {
        tri[0] = {r.right - t, r.top + t};
        tri[1] = {r.left + t, mid};
        tri[2] = {r.right - t, r.bottom - t};
    } else {
        tri[0] = {r.left + t, r.top + t};
        tri[1] = {r.right - t, mid};
        tri[2] = {r.left + t, r.bottom - t};
    }
    bool hover = g_HoverListArrow == which, pressed = g_PressedListArrow == which;
    plat::Brush fill = hover && pressed ? TableBrush(COLOR_AUCTION)
                       : hover || pressed ? plat::StockBrush(plat::StockBrushId::LightGrey)
                                          : plat::StockBrush(plat::StockBrushId::Black);
    plat::Use(dc, fill);
    plat::DrawPolygon(dc, tri, 3);
    g_ListArrowRects[which] = r;
    plat::Font old = plat::Use(dc, g_DealFont14);
    plat::SetTextColour(dc, BLACK);
    plat::Rect upper{left, ARROW_LABEL_TOP, right, ARROW_LABEL_MIDDLE};
    plat::TextInBox(dc, words[0], upper, plat::TEXT_CENTRE | plat::TEXT_BOTTOM | plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
    plat::Rect lower{left, ARROW_LABEL_MIDDLE, right, ARROW_LABEL_BOTTOM};
    plat::TextInBox(dc, words[1], lower, plat::TEXT_CENTRE | plat::TEXT_TOP | plat::TEXT_SINGLE_LINE | plat::TEXT_NO_PREFIX);
    plat::Use(dc, old);
}

static void DrawPageArrows(plat::Dc dc, int W)
{
    g_ListArrowRects[0] = {};
    g_ListArrowRects[1] = {};
    ArrowWords words = ArrowWordsFor(g_Language);
    plat::Brush oldBrush = plat::Use(dc, plat::StockBrush(plat::StockBrushId::White));
    plat::Pen oldPen = plat::Use(dc, plat::StockPen(plat::StockPenId::Black));
    bool hasNext = g_ListPage < g_ListLastPage;
    plat::Rect rightmost{W - ARROW_RIGHT_GAP - ARROW_SIZE, ARROW_TOP, W - ARROW_RIGHT_GAP, ARROW_TOP + ARROW_SIZE};
    if (g_ListPage > 0) {
        plat::Rect r = rightmost;
        if (hasNext) {
            r.left -= ARROW_STEP;
            r.right -= ARROW_STEP;
        }
        DrawArrow(dc, 0, r, words.previous, r.left - ARROW_LABEL_MARGIN - words.previousShift,
                  r.right + ARROW_LABEL_MARGIN);
    }
    if (hasNext)
        DrawArrow(dc, 1, rightmost, words.next, rightmost.left - ARROW_LABEL_MARGIN + words.nextLeftShift,
                  rightmost.right + ARROW_LABEL_MARGIN + words.nextRightShift);
    plat::Use(dc, oldPen);
    plat::Use(dc, oldBrush);
}

// ---- the paint ----

void PaintContentsScreen(plat::Dc dc)
{
    const ContentsStyle& s = g_ContentsStyle;
    PageWalk w;
    w.dc = dc;
    w.W = TableWidth();
    w.H = TableHeight();
    w.styled = s.styled != 0;
    int pictureBottom = DrawBackground(dc, w.W, w.H, w.framed);
    ContentsLayout& l = g_ContentsLayout;
    // At least one row a column, or a picture that leaves no room would stop the pages.
    int fit = (w.H - LIST_BOTTOM_GAP - pictureBottom) / CONTENTS_ROW_PITCH;
    w.rows = std::max(1, std::min(std::max(g_BookEntryCount, MIN_ROWS), fit));
    l.list = {LIST_MARGIN, 0, w.W - LIST_MARGIN, w.H - LIST_BOTTOM_GAP};
    l.list.top = l.list.bottom - w.rows * CONTENTS_ROW_PITCH;
    if (w.styled) {
        // The book's own rows: as many as fit below its list top, one column a page.
        l.list.left = s.left;
        l.list.top = s.top;
        w.rowHeight = std::max(1, s.rowHeight);
        w.pitch = w.rowHeight + std::max(0, s.gap);
        w.rows = std::max(1, (w.H - LIST_BOTTOM_GAP - s.top) / w.pitch);
        l.styledLeft = s.left;
        l.styledTop = s.top;
        l.styledHeight = w.rowHeight;
        l.styledGap = w.pitch - w.rowHeight;
    }
    plat::Font font = w.styled && g_BookListFont.id ? g_BookListFont : g_DealFont20;
    plat::Font oldFont = plat::Use(dc, font);
    plat::BackMode oldMode = plat::SetBackMode(dc, plat::BackMode::Transparent);
    if (g_Repaginate || g_ListPage > g_ListLastPage)
        Repaginate(w);
    g_ListPage = std::clamp(g_ListPage, 0, std::min(g_ListLastPage, CONTENTS_MAX_PAGES - 1));
    w.draw = true;
    int first = g_ListPage == 0 ? 0 : g_ListPageFirst[g_ListPage];
    int last = WalkPage(w, first);
    g_ListPageLast[g_ListPage] = last;
    if (g_ListPage + 1 < CONTENTS_MAX_PAGES)
        g_ListPageFirst[g_ListPage + 1] = last + 1;
    plat::Use(dc, oldFont);
    DrawPageArrows(dc, w.W);
    plat::SetBackMode(dc, oldMode);
}

void ResetContentsPainterState()
{
    g_BookListFont = plat::Font{};
}

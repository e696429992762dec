// The contents screen's state changes and its hit test. The painter records the layout in
// g_ContentsLayout; the hit test reads only that record.

#include "window/contents_screen.h"

#include "window/deal_window.h"

#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "lessons/links.h"
#include "model/document_opener.h"
#include "model/model_state.h"
#include "window/contents_painter.h"
#include "window/toolbar.h"
#include "window/window_state.h"

#include "platform/toolbar.h"
#include "platform/window.h"

#include "platform/canvas.h"
#include <cstring>

ContentsLayout g_ContentsLayout;
int g_ListPage;
int g_ListLastPage;
int g_ListPageFirst[CONTENTS_MAX_PAGES];
int g_ListPageLast[CONTENTS_MAX_PAGES];

// Buttons the contents screen offers disabled (a state also shows a hidden button).
static const int CONTENTS_BUTTONS[] = {1143, 1076, 1081, 1077, 1078, 1032};

void EnterStartScreen()
{
    ClearHotspot();
    if (g_hContinueButton.id && !g_BookContentsFlag) {
        plat::Destroy(g_hContinueButton);
        g_hContinueButton = {};
    }
    g_LinkCount = -1;
    ForceCardPictures(0);
    for (int command : CONTENTS_BUTTONS)
        plat::SetToolButtonState(g_hToolbar, command, 0);
    g_ListPage = 0;
    for (int p = 0; p <= g_ListLastPage && p < CONTENTS_MAX_PAGES; ++p) {
        if (g_BookEntry >= g_ListPageFirst[p] && g_BookEntry <= g_ListPageLast[p]) {
            g_ListPage = p;
            break;
        }
    }
}

void PageContents(int step)
{
    int last = g_ListLastPage < CONTENTS_MAX_PAGES ? g_ListLastPage : CONTENTS_MAX_PAGES - 1;
    int page = step == 0 ? 0 : step == 2 ? last : g_ListPage + step;
    g_ListPage = page < 0 ? 0 : (page > last ? last : page);
    InvalidateDealWnd(1);
}

void LeaveStartScreen()
{
    ClearHotspot();
    g_LinkCount = -1;
    g_BoardMarkIndex = 0;
    g_StopAutoPlay = 0;
    ForceCardPictures(0);
    plat::SetToolButtonState(g_hToolbar, 1076, plat::TOOL_ENABLED);
    if (!g_FullTextPage) {
        plat::SetToolButtonState(g_hToolbar, 1081, plat::TOOL_ENABLED);
        plat::SetToolButtonState(g_hToolbar, 1032, plat::TOOL_ENABLED);
    }
    if (g_DocMode == DOC_PROBLEM && !g_BookOpen)
        plat::SetToolButtonState(g_hToolbar, 1024, 0);
    // The main picture holds the cover, which only the contents screen shows (it loads it
    // again each time); left there, the text panel would draw it as the entry's picture.
    if (PictureSlotRecord* cover = PictureOfSlot(0); cover && cover->bitmap.id) {
        plat::Delete(cover->bitmap);
        *cover = PictureSlotRecord{};
        g_PictureName[0] = 0;
    }
}

int HitTestDealList(int x, int y)
{
    const ContentsLayout& l = g_ContentsLayout;
    if (g_ContentsStyle.styled) {
        // One column a page: the rows of the page shown, from its first entry.
        int top = l.styledTop;
        int last = g_ListPage >= 0 && g_ListPage < CONTENTS_MAX_PAGES ? g_ListPageLast[g_ListPage] : -1;
        for (int i = l.columnFirst[0]; i <= last && i < g_BookEntryCount; ++i) {
            if (y >= top && y < top + l.styledHeight && x >= l.styledLeft)
                return i;
            top += l.styledHeight + l.styledGap;
        }
        return -1;
    }
    if (!plat::Contains(l.list, {x, y}))
        return -1;
    int row = (y - l.list.top) / CONTENTS_ROW_PITCH;
    for (int c = 0; c <= l.lastColumn && c < CONTENTS_MAX_COLUMNS; ++c) {
        if (x >= l.columnLeft[c] && x <= l.columnRight[c]) {
            int entry = row + l.columnFirst[c];
            bool inColumn = c == l.lastColumn || entry < l.columnFirst[c + 1];
            return inColumn && entry < g_BookEntryCount ? entry : -1;
        }
    }
    return -1;
}

void SelectListItemStyle(plat::Dc dc, int style)
{
    if (style < 0 || style > 5)
        style = 0;
    const plat::Brush brushes[6] = {
        plat::StockBrush(plat::StockBrushId::LightGrey), plat::StockBrush(plat::StockBrushId::White),
        g_GreenBrush, g_BlueBrush, g_RedBrush, plat::StockBrush(plat::StockBrushId::Black),
    };
    bool whiteText = style == 3 || style == 5;
    plat::Use(dc, brushes[style]);
    plat::SetTextColour(dc, whiteText ? plat::Rgb(255, 255, 255) : plat::Rgb(0, 0, 0));
}

void ContentsFontChangedHook()
{
    RemakeBookListFont();
}

void ResetContentsScreenState()
{
    g_ContentsLayout = ContentsLayout{};
    g_ListPage = 0;
    g_ListLastPage = 0;
    std::memset(g_ListPageFirst, 0, sizeof g_ListPageFirst);
    std::memset(g_ListPageLast, 0, sizeof g_ListPageLast);
}

#pragma once
// The book contents screen around its painting: entering it, leaving it for an entry, the
// hit test of its rows, and the style table of list entries.

#include "platform/types.h"

// Row pitch of the plain layout: a row of 20 + 1 pixels and 3 between rows.
constexpr int CONTENTS_ROW_PITCH = 24;
constexpr int CONTENTS_MAX_COLUMNS = 13;

// The layout the contents painter records for the hit test.
struct ContentsLayout {
    plat::Rect list;                          // the plain layout's list rectangle
    int lastColumn = -1;
    int columnLeft[CONTENTS_MAX_COLUMNS] = {};
    int columnRight[CONTENTS_MAX_COLUMNS] = {};
    int columnFirst[CONTENTS_MAX_COLUMNS] = {};
    int styledLeft = 0, styledTop = 0, styledHeight = 0, styledGap = 0;
};
extern ContentsLayout g_ContentsLayout;
extern int g_ListPage;         // the contents page shown
extern int g_ListLastPage;
// A page holds at least one entry, so a book's 500 entries never need more pages.
constexpr int CONTENTS_MAX_PAGES = 512;
extern int g_ListPageFirst[CONTENTS_MAX_PAGES];
extern int g_ListPageLast[CONTENTS_MAX_PAGES];

// Pages the contents list: -1 the page before, 1 the page after, 0 the first, 2 the last;
// then the screen is drawn again.
void PageContents(int step);
void EnterStartScreen();
void LeaveStartScreen();
// The entry under the point, -1 for none.
int HitTestDealList(int x, int y);
void SelectListItemStyle(plat::Dc dc, int style);
// The book's own contents layout changed its font.
void ContentsFontChangedHook();
// This file's globals back to their values at program start (a fresh program).
void ResetContentsScreenState();

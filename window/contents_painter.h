#include "lessons/lessons_state.h"
#pragma once
// The book contents screen: the cover or contents picture, the entry titles in framed
// columns page by page, and the page arrows. Painting records the layout that the hit test
// and the mouse code read (g_ContentsLayout, the page tables, g_ListArrowRects).

#include "platform/types.h"

// Paints the contents screen into dc, TableWidth() x TableHeight(). With g_Repaginate set it
// first measures every page (g_ListPageFirst/Last, g_ListLastPage) and clears the flag. Every
// page holds at least one entry, so the pages always end.
void PaintContentsScreen(plat::Dc dc);
// Re-creates g_BookListFont from the book's own contents layout (none without it).
void RemakeBookListFont();
void DeleteBookListFont();
// This file's globals back to their values at program start (a fresh program).
void ResetContentsPainterState();
